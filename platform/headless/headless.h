// headless.h: the headless device. No window and no sound: a virtual clock,
// input from a script, and a log of what happens on the outside. Used by
// the tests and the replay tool; only a program linked with
// pendravik_platform_headless may call these.
//
// Script, one action a line; blank lines and lines starting with # are
// ignored; after the arguments of every action, type included, " #" starts
// a comment ("key #" is the key #; a text holding " #" is typed with "key
// Space" and "key #"). A line holds no NUL byte and at most 65536 bytes; a
// script file at most 16 MB:
//   key K            one key: a printable character, or Enter Esc Tab ShiftTab
//                    Backspace Space Up Down Left Right Home End PgUp PgDn Ins
//                    Del F1..F10, in any case, Escape and Return also
//   type TEXT        each character of TEXT (the rest after one blank, up to a
//                    comment) as a key
//   move X Y         pointer to screen pixel (X, Y), 0..639, 0..479
//   press / release  left button down / up
//   click X Y        move, press and release
//   wait MS          MS milliseconds of virtual time pass without input, MS at
//                    most 86400000 (one day)
//   shot FILE        the screen now, as a 640 x 480 palette PNG; a failure is
//                    reported (HeadlessReportOutputFailure) and the run goes on
//   record FILE      from now on the screen is recorded as an animated GIF
//                    (gif_record.h), on the virtual clock; written at
//                    "record stop", at the next record or at the end of the
//                    run; a file that cannot be written fails as a shot does
//   time             log "time N", N virtual milliseconds since the start
//   nomouse          no mouse driver answers (only before every other action)
//   date Y M D       the date GetDate answers (only before every other action;
//                    default 21 December 2026)
// An action is applied at an input poll (KeyPressed, ReadKey, MouseReadState),
// keys and waits also at a Delay, once all earlier input has been taken:
// the key queue is empty and every change of the mouse has been seen by a
// read of its state. A mouse action (move, press, release) also waits for
// 20 ms of virtual time after the read that took the mouse action before
// it, the pace of a hand. When the program then waits 10 s of virtual time
// for input that never comes (the script is used up, or the program does
// not take what it was given), the run ends with status 3 and a line on
// standard error.
//
// Log lines: "sound N", "nosound", "time N", "exit N", console text, and
// whatever HeadlessLogLine adds.
//
// Depends on nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using ScriptActionHandler = std::function<void(const std::string& rest)>;

void HeadlessReset(); // fresh device: clock 0, no script, no extra actions, empty queues,
                      // blank screen, default date, mouse present, log to stdout
void RegisterScriptAction(const std::string& name,
                          ScriptActionHandler handler); // before loading; gets the arguments
// without the comment and the blanks around them, runs when the action is applied
bool LoadScriptText(const std::string& text, std::string& error); // replaces the script; false and
    // "line N: why" when refused (nothing changes then)
bool LoadScriptFile(const std::string& path, std::string& error); // the same from a file

const char* HeadlessScriptActionsHelp(); // one line per action of the device, for a usage text
std::string HeadlessKeyNames();          // the names "key" takes besides single characters, blank-separated
                                         // (any case; Escape and Return also)

void HeadlessReportOutputFailure(const std::string& why); // the output file of the action being
    // applied was not written: "headless: line N: why" on standard error, N remembered
std::vector<int> HeadlessFailedOutputLines(); // script lines whose output failed, in order

void HeadlessLogLine(const std::string& text); // one line to the log
void HeadlessSetLogSink(std::string* sink); // log appended to *sink; nullptr: standard output (the default)
uint64_t VirtualTimeMs();                   // virtual milliseconds since the reset

void HeadlessFailInitGraph(int16_t code); // later InitGraph calls answer code; 0 lets them succeed
void HeadlessSetExitHandler(void (*handler)(int16_t exitCode)); // called at EndProgram after "exit N" is
    // logged; may throw or jump out; if it returns, the process ends
