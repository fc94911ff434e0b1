// device_sdl.cpp: the window device. What it does as the Windows device
// does (its pacing, the wait for input, the display) is window_device.cpp's;
// here are its parts: a wait on SDL's event queue, the pump, the tone, the
// pointer, the date.
//
// While no window is shown (before start-up, after a start-up failure, in
// text mode) keys come from the terminal, a line at a time; at the end of
// standard input every wait for a key gets Enter, so none can hang.
//
// Depends on device.h, window_device.h, window.h, events.h, end_signals.h,
// input.h, os.h (the terminal key), SDL2 (through them).
#include "device.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "platform/window/window_device.h"

#include "platform/input.h"
#include "platform/os/os.h"

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int64_t NoTerminalSleepMicros = 250000; // a wait without a window or a terminal sleeps at most this

static bool TerminalEnded = false; // standard input is used up

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void TakeInTerminalKeys()
{
    if (TerminalEnded) {
        if (KeyQueueEmpty()) QueueKey(13);
        return;
    }
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0 || !(input.revents & (POLLIN | POLLHUP))) return;
    char bytes[64];
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got <= 0) {
        TerminalEnded = true;
        return;
    }
    for (ssize_t i = 0; i < got; ++i) QueueKey(bytes[i] == '\n' ? 13 : bytes[i]);
}

// ---------------------------------------------------------------------------
// The window device's part (window_device.h)
// ---------------------------------------------------------------------------
int16_t WindowDeviceOpen()
{
    CatchEndSignals();
    return OpenWindow();
}

void WindowDeviceHide()
{
    HideWindow();
}

bool WindowDeviceShown()
{
    return WindowShown();
}

void WindowDevicePresent(int left, int top, int right, int bottom, bool whole)
{
    PresentSurface(left, top, right, bottom, whole);
}

void WindowDeviceWait(int timeoutMs)
{
    WaitForEvent(timeoutMs);
}

void WindowDeviceWaitWithoutWindow(int64_t micros)
{
    // Whole milliseconds rounded up, DeviceNoTimeLimit the longest wait poll takes.
    const int ms =
        static_cast<int>((std::min<int64_t>(micros, int64_t{INT32_MAX} * 1000 - 999) + 999) / 1000);
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    if (TerminalEnded || poll(&input, 1, ms) < 0) // no terminal: a beat's sleep at most
        std::this_thread::sleep_for(std::chrono::microseconds(std::min(micros, NoTerminalSleepMicros)));
}

int64_t WindowDeviceToneCloseMicros()
{
    return ToneCloseMicros();
}

// ---------------------------------------------------------------------------
// The device (device.h)
// ---------------------------------------------------------------------------
bool DevicePumpEvents()
{
    if (EndSignalCaught()) EndProgram(0);
    if (!WindowShown()) {
        TakeInTerminalKeys();
        return false;
    }
    HandlePendingEvents();
    return WindowPictureLost(TakeRedrawRequest());
}

// An end signal ends this wait too, and then the program.
bool DeviceWaitForTerminalKey()
{
    EndSignalsInterruptReads(true);
    const bool waited = OsReadTerminalKey(EndSignalCaught);
    EndSignalsInterruptReads(false);
    if (EndSignalCaught()) EndProgram(0);
    return waited;
}

void DeviceShutdown()
{
    SetTone(0);
    CloseWindow();
}

void DeviceTone(uint16_t hertz)
{
    SetTone(hertz);
}
void DeviceShowPointer(bool visible)
{
    ShowSystemPointer(visible);
}

DateRecord DeviceDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_wday)};
}
