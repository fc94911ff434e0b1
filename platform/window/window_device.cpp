// window_device.cpp: what the window devices do alike at the device seam
// (window_device.h). Their pacing figures: events are taken in at most once
// a millisecond at input polls (answering from our own queues in between)
// and every millisecond of a Delay; a present at most once a 60 Hz display
// refresh; idle polls that say nothing of what they draw sleep once their
// beat is 250 ms ahead. The rules themselves are the generic layer's
// (pacing.cpp). A sleep that waits for input waits on the window's event
// queue, so that input ends it at once; a Delay's pause sleeps on the
// clock, to the microsecond.
//
// Depends on window_device.h, device.h, window_session.h, mouse_changes.h,
// gif_record.h, surface.h.
#include "platform/window/window_device.h"
#include "device.h"
#include "platform/gif_record.h"
#include "platform/surface.h"
#include "platform/window/mouse_changes.h"
#include "platform/window/window_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int64_t PumpIntervalMicros = 1000; // events taken in at most this often from polls
constexpr int64_t RefreshMicros = 16667;     // at most one present a 60 Hz display refresh
constexpr int64_t DelaySliceMicros = 1000;   // events handled this often during a Delay
// Each wake-up from a sleep costs far more than a polling pass, so idle
// polls that say nothing of what they draw sleep only once the beat is
// this far ahead: the passes keep their average rate in short bursts with
// few, long sleeps.
constexpr int64_t IdleSleepAheadMicros = 250000;

static bool PictureLost = false; // the window needs all of the surface again (exposed, resized)

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
// Whole milliseconds, rounded up: a wait never ends before its time.
static int WaitMs(int64_t micros)
{
    return static_cast<int>((std::clamp<int64_t>(micros, 0, int64_t{INT32_MAX} * 1000 - 999) + 999) / 1000);
}

// How long until the device's own next moment (window_device.h);
// DeviceNoTimeLimit: none.
static int64_t UntilOwnMoment()
{
    int64_t until = DeviceNoTimeLimit;
    if (GifRecordChangeWaiting()) until = GifFrameGapMs * 1000; // its frame, at the gap after the last
    const int64_t note = TitleNoteLeftMicros();
    if (note >= 0) until = std::min(until, note);
    const int64_t tone = WindowDeviceToneCloseMicros();
    if (tone >= 0) until = std::min(until, tone);
    return until;
}

// ---------------------------------------------------------------------------
// Public functions (window_device.h)
// ---------------------------------------------------------------------------
bool WindowPictureLost(bool lostNow)
{
    PictureLost = PictureLost || lostNow;
    return PictureLost;
}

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
    if (!waitingForInput) {
        std::this_thread::sleep_until(
            std::chrono::steady_clock::time_point(std::chrono::microseconds(clockMicros)));
        return;
    }
    const int64_t left =
        clockMicros == DeviceNoTimeLimit ? DeviceNoTimeLimit : clockMicros - DeviceClockMicros();
    if (!WindowDeviceShown()) {
        if (left > 0) WindowDeviceWaitWithoutWindow(left);
        return;
    }
    if (WaitingMouseChangeMayApply()) return; // the next pump takes it in: no event would end the wait
    TickSessionRecording(); // a change of the passes before gets its frame now, not after the sleep
    const int64_t limit = std::min(left, UntilOwnMoment());
    if (limit == DeviceNoTimeLimit)
        WindowDeviceWait(-1);
    else if (limit > 0)
        WindowDeviceWait(WaitMs(limit));
}

int16_t DeviceOpenDisplay()
{
    const int16_t result = WindowDeviceOpen();
    if (result == 0) SurfaceClearAll();
    return result;
}

void DeviceCloseDisplay()
{
    WindowDeviceHide();
}

bool DevicePresent(int left, int top, int right, int bottom)
{
    if (!WindowDeviceShown()) return false;
    WindowDevicePresent(left, top, right, bottom, PictureLost);
    PictureLost = false;
    return true;
}

bool DeviceHasMouse()
{
    return true;
}

void DeviceConsoleWrite(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// A recording that could not be written makes the status 4, whatever the
// program's own.
void DeviceExit(int16_t)
{
    std::fflush(stdout);
    if (SessionRecordingFailed()) std::exit(4);
}
