// device.h: the whole contract of a device. Each device (sdl/ the window,
// headless/ the script, web/ the browser) defines exactly these
// functions and nothing above platform/ knows which one is linked. What is
// the same on every device lives in the generic layer (pacing.cpp): when a
// poll sleeps and how long, when the surface is presented, how a Delay
// keeps its pace. A device only supplies a clock, a sleep, an event pump
// and a present, and declares the figures of its pacing.
//
// How to add a device: make a folder platform/NAME/ with one file that
// defines every function below (headless/device_headless.cpp is the
// smallest complete one) and a CMakeLists.txt that builds a library of that
// file linking pendravik_platform_generic, whose objects it then holds, and
// pendravik_platform_internal, for this header (as headless/CMakeLists.txt
// does). Its event pump feeds the key queue and the
// mouse driver through input.h; its present reads the pixels and palette
// from surface.h; a device with a terminal may answer the terminal key
// wait with OsReadTerminalKey (platform/os/os.h). docs/architecture.md has
// the whole map.
//
// Times are microseconds of the device's clock; pixels are surface pixels.
//
// Depends on console.h for DateRecord.
#pragma once

#include "platform/console.h"

#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Pacing: the device's figures, read by the generic layer at every decision
// ---------------------------------------------------------------------------
struct DevicePacing {
    int64_t pumpIntervalMicros; // input polls take in events at most this often; 0: at every poll, and
                                // the clock is not read for it (a pump that is only a flag test)
    int64_t refreshMicros;      // at most one present this often (a display refresh); 0: every change at once
    int64_t sleepAheadMicros;   // idle polls sleep only once their beat is this far ahead of the clock, and a
                                // beat this far behind starts afresh; 0: every idle poll sleeps its yield
    int64_t pauseSliceMicros;   // a Delay takes in events and may present this often; 0: a Delay is one
                                // sleep, even of 0 ms, without a pump (the sleep takes in what it likes)
    int64_t busyYieldMicros;    // polls that have not slept for this long sleep once anyway (at the next
                                // clock reading), so that a host that runs only while the program sleeps
                                // stays alive; 0: never
};
DevicePacing DevicePacingRules(); // constant for the run; called by pacing.cpp

// ---------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------
int64_t DeviceClockMicros(); // monotonic; read by pacing.cpp at timed pumps, in each Delay, and at idle
                             // polls whose beat may be ahead, so a device may make it cost something
constexpr int64_t DeviceNoTimeLimit = INT64_MAX;                  // a DeviceSleepUntil that only input ends
void DeviceSleepUntil(int64_t clockMicros, bool waitingForInput); // return once the clock reaches
    // clockMicros, or earlier when input arrives; a host that runs only while the program sleeps (a
    // browser) gets its turn even when that time has come. Called by pacing.cpp only; waitingForInput:
    // an idle poll sleeps (the program waits for input), else a Delay's pause. The surface has been
    // presented, as far as the refresh allows, just before. clockMicros is DeviceNoTimeLimit only
    // while waiting for input with nothing due on the screen: wait for input alone (a device may end
    // it earlier for its own reasons; it must never turn it into a time that overflows).

// ---------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------
int16_t DeviceOpenDisplay(); // InitGraph: show the surface; 0, or a graphics result code (graph.h)
void DeviceCloseDisplay();   // RestoreCrtMode: back to the text screen
bool DevicePresent(int left, int top, int right, int bottom); // show the surface's pixels in that box
    // (inclusive; SurfacePixels) now, never waiting for the display; called by pacing.cpp when the
    // surface changed, at most once a refresh unless the pump asked for all of it. false: nothing
    // can show it now (no window), and the change stays pending

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------
bool DevicePumpEvents(); // take in pending input (input.h queues); at input polls as often as
    // pumpIntervalMicros allows and during Delays. true: the device lost its picture (a window exposed or
    // resized) and the whole surface is presented at once
bool DeviceHasMouse();                // MouseReset: a pointing device answers
void DeviceShowPointer(bool visible); // the mouse driver's count says show or hide
bool DeviceWaitForTerminalKey();      // after a failed graphics start: one key on the terminal the
    // program runs in; false at once when it has none (nothing was waited for)

// ---------------------------------------------------------------------------
// Sound, date, console, end
// ---------------------------------------------------------------------------
void DeviceTone(uint16_t hertz);                  // square wave on; 0 turns it off
DateRecord DeviceDate();                          // today
void DeviceConsoleWrite(const std::string& text); // console text, already coloured
void DeviceShutdown();                            // EndProgram: tone off, release everything; before the exit
void DeviceExit(int16_t exitCode);                // last words before the process ends (log, flush)
