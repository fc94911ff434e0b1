// device_headless.cpp: the headless device. No window and no sound; a
// virtual clock that Delay and idle polls advance at once; input from the
// script; a log of the speaker, the clock and the program's end.
//
// Depends on device.h, headless.h, script.h, device_clock.h, input.h,
// graph_state.h, surface.h.
#include "platform/device.h"
#include "platform/graph.h"
#include "platform/graph_state.h"
#include "platform/headless/device_clock.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/surface.h"

#include <cstdio>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
static uint64_t VirtualMicros = 0;             // since the reset
static std::string* LogSink = nullptr;         // nullptr: standard output
static int16_t InitGraphAnswer = grOk;         // test hook
static void (*ExitHandler)(int16_t) = nullptr; // test hook

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void LogText(const std::string& text)
{
    if (LogSink) {
        *LogSink += text;
        return;
    }
    std::fputs(text.c_str(), stdout);
}

// ---------------------------------------------------------------------------
// The device (device.h)
// ---------------------------------------------------------------------------
int16_t DeviceOpenDisplay()
{
    return InitGraphAnswer;
}
void DeviceCloseDisplay() {}
void DeviceShutdown() {}
void DevicePumpEvents()
{
    ApplyDueScriptActions();
}

void DeviceIdle()
{
    VirtualMicros += IdleYieldMicroseconds;
    ScriptNoteIdle(IdleYieldMicroseconds);
}

void DeviceDelay(uint16_t ms)
{
    VirtualMicros += ms * uint64_t{1000};
    ApplyDueScriptKeys();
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
DateRecord DeviceDate()
{
    return ScriptDate();
}
void DeviceConsoleWrite(const std::string& text)
{
    LogText(text);
}

void DeviceExit(int16_t exitCode)
{
    HeadlessLogLine("exit " + std::to_string(exitCode));
    std::fflush(stdout);
    if (ExitHandler) ExitHandler(exitCode);
}

uint64_t VirtualTimeMicros()
{
    return VirtualMicros;
}

// ---------------------------------------------------------------------------
// Public functions (headless.h)
// ---------------------------------------------------------------------------
void HeadlessReset()
{
    VirtualMicros = 0;
    LogSink = nullptr;
    InitGraphAnswer = grOk;
    ExitHandler = nullptr;
    ScriptClear();
    KeyQueueClear();
    MouseDriverClear();
    PollReset();
    ResetGraphicsState();
    SurfaceClearAll();
}

void HeadlessLogLine(const std::string& text)
{
    LogText(text + "\n");
}
void HeadlessSetLogSink(std::string* sink)
{
    LogSink = sink;
}
uint64_t VirtualTimeMs()
{
    return VirtualMicros / 1000;
}
void HeadlessFailInitGraph(int16_t code)
{
    InitGraphAnswer = code;
}
void HeadlessSetExitHandler(void (*handler)(int16_t))
{
    ExitHandler = handler;
}
