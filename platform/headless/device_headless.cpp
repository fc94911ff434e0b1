// device_headless.cpp: the headless device. No window and no sound; a
// virtual clock that every sleep advances at once to its end; input from
// the script; a log of the speaker, the clock and the program's end.
//
// Depends on device.h, headless.h, script_apply.h, clock_log.h, input.h,
// graph_state.h, surface.h, os.h (the terminal key).
#include "device.h"
#include "graph_state.h"
#include "platform/graph.h"
#include "platform/headless/clock_log.h"
#include "platform/headless/headless.h"
#include "platform/headless/script_apply.h"
#include "platform/input.h"
#include "platform/os/os.h"
#include "platform/surface.h"

#include <algorithm>
#include <cstdio>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
static int16_t InitGraphAnswer = grOk;         // test hook
static void (*ExitHandler)(int16_t) = nullptr; // test hook

// ---------------------------------------------------------------------------
// The device (device.h)
// ---------------------------------------------------------------------------
// Every idle poll sleeps its yield and a Delay is one sleep, so virtual
// time is the sum of the yields and pauses; the script's actions are
// applied at input polls, its keys and waits also at the end of a Delay.
DevicePacing DevicePacingRules()
{
    return {0, 0, 0, 0, 0};
}

int64_t DeviceClockMicros()
{
    return static_cast<int64_t>(VirtualTimeMicros());
}

// A pause (even of 0 ms) ends by taking in the script's keys and waits
// that came due meanwhile, as the window takes in the events of a Delay.
// A recording takes its frames as the clock moves on: what was drawn until
// now is what the screen shows during the sleep.
void DeviceSleepUntil(int64_t clockMicros, bool waitingForInput)
{
    ScriptTickRecording();
    const uint64_t slept = VirtualSleepUntil(static_cast<uint64_t>(std::max<int64_t>(clockMicros, 0)));
    if (waitingForInput)
        ScriptNoteIdle(slept);
    else
        ApplyDueScriptKeys();
}

int16_t DeviceOpenDisplay()
{
    return InitGraphAnswer;
}
void DeviceCloseDisplay() {}
bool DevicePresent(int, int, int, int)
{
    return true; // the surface itself is the picture (shots, tests)
}

bool DevicePumpEvents()
{
    ApplyDueScriptActions();
    return false;
}

void DeviceTone(uint16_t hertz)
{
    HeadlessLogLine(hertz ? "sound " + std::to_string(hertz) : "nosound");
}

bool DeviceHasMouse()
{
    return ScriptMousePresent();
}
void DeviceShowPointer(bool) {}
bool DeviceWaitForTerminalKey()
{
    return OsReadTerminalKey(nullptr);
}
DateRecord DeviceDate()
{
    return ScriptDate();
}
void DeviceConsoleWrite(const std::string& text)
{
    LogText(text);
}

void DeviceShutdown() {}

void DeviceExit(int16_t exitCode)
{
    ScriptFinishRecording();
    HeadlessLogLine("exit " + std::to_string(exitCode));
    std::fflush(stdout);
    if (ExitHandler) ExitHandler(exitCode);
}

// ---------------------------------------------------------------------------
// Public functions (headless.h)
// ---------------------------------------------------------------------------
void HeadlessReset()
{
    ClockLogReset();
    InitGraphAnswer = grOk;
    ExitHandler = nullptr;
    ScriptClear();
    KeyQueueClear();
    MouseDriverClear();
    PollReset();
    ResetGraphicsState();
    SurfaceClearAll();
}

std::string HeadlessDriverDirectory()
{
    return InitGraphDriverDirectory();
}
void HeadlessFailInitGraph(int16_t code)
{
    InitGraphAnswer = code;
}
void HeadlessSetExitHandler(void (*handler)(int16_t))
{
    ExitHandler = handler;
}
