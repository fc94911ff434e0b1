// device_sdl.cpp: the window device. Pacing: events are taken in at most
// once a millisecond at input polls (answering from our own queues in
// between), and always during a Delay; the surface is presented only when
// it changed and at most once a display refresh, never blocking on vsync;
// idle polls follow a steady beat of 0.5 ms each, so that the polling
// passes, by which the input-screen cursor blinks, keep an even rate.
//
// While no window is shown (before start-up, after a start-up failure, in
// text mode) keys come from the terminal, a line at a time; at the end of
// standard input every wait for a key gets Enter, so none can hang.
//
// Depends on device.h, window.h, events.h, surface.h, input.h, SDL2
// (through them).
#include "platform/device.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "platform/surface.h"

#include "platform/input.h"

#include <poll.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int64_t PumpIntervalMicros = 1000; // events taken in at most this often from polls
constexpr int64_t RefreshMicros = 16000;     // at most one present a display refresh
constexpr int64_t DelaySliceMicros = 1000;   // events handled this often during a Delay
constexpr int64_t IdleCatchUpMicros = 8000;  // a beat further behind than this starts afresh
// Each wake-up from a sleep costs far more than a polling pass, so idle
// polls sleep only once the beat is this far ahead: the passes keep their
// average rate in short bursts with fewer, longer sleeps.
constexpr int64_t IdleSleepAheadMicros = 8000;

static int64_t LastPump = -PumpIntervalMicros; // microseconds, monotonic
static int64_t LastPresent = -RefreshMicros;
static int64_t IdleBeat = 0;        // when the next idle poll may return
static int64_t LastPresentCost = 0; // microseconds the last present took
// A pause that returns late (a wake-up's latency, a present at its end) is
// made up by the next pause if it follows soon, so that an animation keeps
// the pace its pauses add up to.
constexpr int64_t DelayCarryMicros = 50000;
static int64_t DelayLateness = 0; // how late the last Delay returned
static int64_t LastDelayReturn = -DelayCarryMicros - 1;
static bool TerminalEnded = false; // standard input is used up

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static int64_t NowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

static void SleepUntil(int64_t micros)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::microseconds(micros)));
}

static void PresentIfDue(int64_t now)
{
    if (!WindowShown()) return;
    const bool redraw = TakeRedrawRequest();
    if (!(SurfaceChanged() || redraw)) return;
    if (!redraw && now - LastPresent < RefreshMicros) return;
    PresentSurface(redraw);
    SurfaceMarkShown();
    LastPresent = now;
    LastPresentCost = NowMicros() - now;
}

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

// present: false when a present now would run past the caller's deadline.
static void TakeInEvents(int64_t now, bool present = true)
{
    LastPump = now;
    if (!WindowShown()) {
        TakeInTerminalKeys();
        return;
    }
    HandlePendingEvents();
    if (present) PresentIfDue(now);
}

// ---------------------------------------------------------------------------
// The device (device.h)
// ---------------------------------------------------------------------------
int16_t DeviceOpenDisplay()
{
    const int16_t result = OpenWindow();
    if (result == 0) SurfaceClearAll();
    return result;
}

void DeviceCloseDisplay()
{
    HideWindow();
}

void DeviceShutdown()
{
    SetTone(0);
    CloseWindow();
}

void DevicePumpEvents()
{
    const int64_t now = NowMicros();
    if (now - LastPump >= PumpIntervalMicros) TakeInEvents(now);
}

void DeviceIdle()
{
    const int64_t now = NowMicros();
    if (IdleBeat < now - IdleCatchUpMicros) IdleBeat = now;
    IdleBeat += IdleYieldMicroseconds;
    if (IdleBeat - now >= IdleSleepAheadMicros) SleepUntil(IdleBeat);
}

void DeviceDelay(uint16_t ms)
{
    const int64_t start = NowMicros();
    const int64_t length = int64_t{ms} * 1000;
    int64_t owed = start - LastDelayReturn <= DelayCarryMicros ? DelayLateness : 0;
    const int64_t madeUp = owed < length ? owed : length;
    owed -= madeUp;
    const int64_t end = start + length - madeUp;
    // A pause too short to hold a present presents anyway, or the screen
    // would stand still through a fast animation.
    const bool canHoldPresent = length > LastPresentCost;
    for (;;) {
        const int64_t now = NowMicros();
        TakeInEvents(now, !canHoldPresent || end - now >= LastPresentCost);
        const int64_t after = NowMicros();
        if (after >= end) {
            DelayLateness = owed + (after - end);
            LastDelayReturn = after;
            return;
        }
        SleepUntil(after + DelaySliceMicros < end ? after + DelaySliceMicros : end);
    }
}

void DeviceTone(uint16_t hertz)
{
    SetTone(hertz);
}
bool DeviceHasMouse()
{
    return true;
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

void DeviceConsoleWrite(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void DeviceExit(int16_t)
{
    std::fflush(stdout);
}
