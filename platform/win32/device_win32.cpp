// device_win32.cpp: the Windows device. What it does as the other window
// device does (its pacing, the wait for input, the display) is
// window_device.cpp's; here are its parts: a wait on the thread's message
// queue (MsgWaitForMultipleObjectsEx, with no time limit unless one is
// due), the pump, the tone, the pointer, the date.
//
// While no window is shown (after a start-up failure, in text mode) there
// is no key to wait for but the terminal's: every wait for a key then gets
// Enter, so none can hang.
//
// Depends on device.h, window_device.h, win32.h, window_session.h, input.h,
// os.h (the terminal key, the local time), user32.
#include "device.h"
#include "platform/input.h"
#include "platform/os/os.h"
#include "platform/win32/win32.h"
#include "platform/window/window_device.h"
#include "platform/window/window_session.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int64_t NoWindowSleepMicros = 250000; // a wait without a window sleeps at most this

// ---------------------------------------------------------------------------
// The window device's part (window_device.h)
// ---------------------------------------------------------------------------
int16_t WindowDeviceOpen()
{
    return OpenWin32Window();
}

void WindowDeviceHide()
{
    HideWin32Window();
}

bool WindowDeviceShown()
{
    return Win32WindowShown();
}

void WindowDevicePresent(int left, int top, int right, int bottom, bool whole)
{
    PresentWin32Window(left, top, right, bottom, whole);
}

void WindowDeviceWait(int timeoutMs)
{
    WaitForWin32Message(timeoutMs);
}

void WindowDeviceWaitWithoutWindow(int64_t micros)
{
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(micros, NoWindowSleepMicros)));
}

int64_t WindowDeviceToneCloseMicros()
{
    return Win32ToneCloseMicros();
}

// ---------------------------------------------------------------------------
// The device (device.h)
// ---------------------------------------------------------------------------
bool DevicePumpEvents()
{
    if (!Win32WindowShown()) {
        if (KeyQueueEmpty()) QueueKey(13);
        return false;
    }
    EndTitleNoteWhenDue();
    TickSessionRecording();
    CloseWin32ToneWhenQuiet();
    return WindowPictureLost(HandleWin32Messages());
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
