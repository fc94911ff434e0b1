// headless.h: the headless device. No window and no sound: a virtual clock,
// input from a script, and a log of what happens on the outside. Used by
// the tests and the replay tool; only a program linked with
// pendravik_platform_headless may call these.
//
// Script, one action a line; blank lines and lines starting with # are
// ignored; an action's word ends at a blank or a tab; after the arguments
// of every action, type included, " #" starts a comment. A line holds no
// NUL byte and at most 65536 bytes; a script file at most 16 MB. The
// actions, their arguments and how each is read are the table ActionRows
// in script_parse.cpp (HeadlessScriptActionsHelp prints it); pendravik-replay(1)
// describes each.
//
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
                          ScriptActionHandler handler); // before loading: does the work of an action
// the program adds (tables), or of one a test adds; gets the arguments without the comment
// and the blanks around them, runs when the action is applied (an action of the set-up, as
// preset, once the whole script is loaded)
int HeadlessActionLine(); // the script line of the action whose handler runs (0 : none)
bool LoadScriptText(const std::string& text, std::string& error); // replaces the script; false and
    // "line N: why" when refused (nothing changes then)
bool LoadScriptFile(const std::string& path, std::string& error); // the same from a file

bool HeadlessScriptReadsText();                       // the script loaded has a "text" action
std::string HeadlessScriptActionsHelp();              // one line per action of a script, for a usage text
std::vector<std::string> HeadlessScriptActionWords(); // every action's word, in the order of the help
std::string HeadlessKeyNames(); // the names "key" takes besides single characters, blank-separated
                                // (any case; Escape and Return also)

void HeadlessReportOutputFailure(const std::string& why); // the output file of the action being
    // applied was not written: "headless: line N: why" on standard error, N remembered
std::vector<int> HeadlessFailedOutputLines(); // script lines whose output failed, in order

void HeadlessLogLine(const std::string& text); // one line to the log
void HeadlessSetLogSink(std::string* sink); // log appended to *sink; nullptr: standard output (the default)
uint64_t VirtualTimeMs();                   // virtual milliseconds since the reset

std::string HeadlessDriverDirectory();    // the driver directory the last InitGraph was given
void HeadlessFailInitGraph(int16_t code); // later InitGraph calls answer code; 0 lets them succeed
void HeadlessSetExitHandler(void (*handler)(int16_t exitCode)); // called at EndProgram after "exit N" is
    // logged; may throw or jump out; if it returns, the process ends
