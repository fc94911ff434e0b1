// device_win32.cpp: the Windows device. Its pacing figures are the other
// window device's: events taken in at most once a millisecond at input
// polls and every millisecond of a Delay, a present at most once a 60 Hz
// refresh, idle polls sleeping once their beat is 250 ms ahead. A sleep that
// waits for input waits on the thread's message queue
// (MsgWaitForMultipleObjectsEx), so that input ends it at once; a Delay's
// pause sleeps on the clock.
//
// While no window is shown (after a start-up failure, in text mode) there
// is no key to wait for but the terminal's: every wait for a key then gets
// Enter, so none can hang.
//
// Depends on device.h, win32.h, window_session.h, surface.h, input.h,
// gif_record.h, os.h (the terminal key, the local time), user32.
#include "device.h"
#include "platform/gif_record.h"
#include "platform/input.h"
#include "platform/os/os.h"
#include "platform/surface.h"
#include "platform/win32/win32.h"
#include "platform/window/window_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int64_t PumpIntervalMicros = 1000;
constexpr int64_t RefreshMicros = 16667;
constexpr int64_t DelaySliceMicros = 1000;
constexpr int64_t IdleSleepAheadMicros = 250000;

static bool PictureLost = false; // the window needs all of the surface again

// ---------------------------------------------------------------------------
// The device (device.h)
// ---------------------------------------------------------------------------
DevicePacing DevicePacingRules()
{
    return {PumpIntervalMicros, RefreshMicros, IdleSleepAheadMicros, DelaySliceMicros, 0};
}

int64_t DeviceClockMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void DeviceSleepUntil(int64_t clockMicros, bool waitingForInput)
{
    if (clockMicros == DeviceNoTimeLimit)
        clockMicros = DeviceClockMicros() + 250000; // a beat's wait, as before
    if (!waitingForInput || !Win32WindowShown()) {
        std::this_thread::sleep_until(
            std::chrono::steady_clock::time_point(std::chrono::microseconds(clockMicros)));
        return;
    }
    TickSessionRecording(); // a change of the passes before gets its frame now
    int64_t left = clockMicros - DeviceClockMicros();
    if (GifRecordChangeWaiting()) left = std::min<int64_t>(left, GifFrameGapMs * 1000);
    if (left > 0) WaitForWin32Message(static_cast<int>(std::min<int64_t>((left + 999) / 1000, INT32_MAX)));
}

int16_t DeviceOpenDisplay()
{
    const int16_t result = OpenWin32Window();
    if (result == 0) SurfaceClearAll();
    return result;
}

void DeviceCloseDisplay()
{
    HideWin32Window();
}

bool DevicePresent(int left, int top, int right, int bottom)
{
    if (!Win32WindowShown()) return false;
    PresentWin32Window(left, top, right, bottom, PictureLost);
    PictureLost = false;
    return true;
}

bool DevicePumpEvents()
{
    if (!Win32WindowShown()) {
        if (KeyQueueEmpty()) QueueKey(13);
        return false;
    }
    EndTitleNoteWhenDue();
    TickSessionRecording();
    CloseWin32ToneWhenQuiet();
    if (HandleWin32Messages()) PictureLost = true;
    return PictureLost;
}

bool DeviceWaitForTerminalKey()
{
    return OsReadTerminalKey(nullptr);
}

void DeviceShutdown()
{
    SetWin32Tone(0);
    CloseWin32Window();
}

void DeviceTone(uint16_t hertz)
{
    SetWin32Tone(hertz);
}

bool DeviceHasMouse()
{
    return true;
}

void DeviceShowPointer(bool visible)
{
    ShowWin32Pointer(visible);
}

DateRecord DeviceDate()
{
    const std::tm local = OsLocalTime(std::time(nullptr));
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_wday)};
}

void DeviceConsoleWrite(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// A recording that could not be written makes the status 4.
void DeviceExit(int16_t)
{
    std::fflush(stdout);
    if (SessionRecordingFailed()) std::exit(4);
}
