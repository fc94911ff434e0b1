// console.h: keyboard, speaker, text console, mouse driver, clock,
// environment and process end. The keyboard and the mouse are polled;
// nothing arrives by callback. Every poll keeps the window responsive.
//
// Depends on nothing; the device (the window, the headless script or the
// browser page) feeds the queues.
#pragma once

#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Keyboard: a character, or 0 followed by a scan code
// ---------------------------------------------------------------------------
bool KeyPressed();  // a character is waiting; nothing is taken
char32_t ReadKey(); // next character, its code point (any script: Ж, Ω, é), waiting for one;
                    // extended keys give 0, then the scan code;
                    // while it waits, mouse presses are dropped (mouse.cpp)
bool TakeWaitingKey(char32_t character); // without waiting: true when that key (one with a character
    // code) was among the keys waiting, its first one then taken; the others stay as they were
bool TakeWaitingExtendedKey(char scanCode); // the same for an extended key (0, then scanCode)

// Scan codes of the extended keys (second code after 0): the one list, which
// every device's key map names (the browser's, in JS, is checked against it
// by the test scan_codes).
constexpr char ScanShiftTab = 15;
constexpr char ScanF1 = 59, ScanF2 = 60, ScanF3 = 61, ScanF4 = 62, ScanF5 = 63, ScanF6 = 64, ScanF7 = 65,
               ScanF8 = 66, ScanF9 = 67, ScanF10 = 68;
constexpr char ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77, ScanEnd = 79,
               ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83;

// ---------------------------------------------------------------------------
// Clock and speaker
// ---------------------------------------------------------------------------
void Delay(uint16_t milliseconds); // returns after that time; window events are handled meanwhile
// What the idle passes of a polling loop draw by themselves, said at each
// pass before its polls: nothing (a device then waits for input alone), or
// nothing before the pass that many passes on (a blink; 0: this pass, after
// its polls), and a device may then let this pass's yield stand for the
// passes before that one, sleeping until that pass's moment on the beat;
// PollPassesSkipped says for how many more than itself the yields stood.
// Unsaid, the passes keep their beat without knowing.
enum class IdleDraws : int16_t { Unknown, Nothing };
void PollIdleDraws(IdleDraws what);
void PollIdleDrawsIn(long passes);
long PollPassesSkipped();   // passes the yields since the last call stood for beyond their own (then 0)
void Sound(uint16_t hertz); // square-wave tone on
void NoSound();             // tone off

// ---------------------------------------------------------------------------
// Text console (standard output while graphics mode is off)
// ---------------------------------------------------------------------------
void TextColor(int16_t colour);
void TextBackground(int16_t colour);          // keeps only the low three bits
void GotoXY(int16_t column, int16_t row);     // from 1; the text scrolls, so nothing moves
void WriteText(const std::string& text);      // text at the cursor
void WriteLine(const std::string& text);      // text and end of line
void WriteErrorLine(const std::string& text); // one line on standard error

// ---------------------------------------------------------------------------
// Date, environment, process end
// ---------------------------------------------------------------------------
struct DateRecord {
    uint16_t year, month, day, dayOfWeek;
};
DateRecord GetDate();                           // four-digit year, month 1-12, day 1-31, 0 = Sunday
std::string GetEnv(const char* name);           // empty when unset
[[noreturn]] void EndProgram(int16_t exitCode); // closes the device, ends the process
bool WaitForTerminalKey(); // one key on the terminal the program runs in, while no screen shows
                           // (a failed start); false at once when there is none

// ---------------------------------------------------------------------------
// Mouse driver: functions 0 to 3
// ---------------------------------------------------------------------------
int16_t MouseReset();    // 0: no driver, else non-zero; pointer counts as hidden once
void MouseShowPointer(); // 1: visible once every hide is matched; no effect while visible
void MouseHidePointer(); // 2: one more hide to match
void MouseReadState(uint16_t& buttons, uint16_t& x, uint16_t& y); // 3: screen pixels 0..639, 0..479
