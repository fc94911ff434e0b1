// device_sdl.cpp: the window device. Its pacing figures: events are taken
// in at most once a millisecond at input polls (answering from our own
// queues in between) and every millisecond of a Delay; a present at most
// once a display refresh; idle polls sleep once their beat is 250 ms ahead.
// The rules themselves are the generic layer's (pacing.cpp). A sleep that
// waits for input waits on the event queue (or the terminal), so that input
// ends it at once; a Delay's pause sleeps on the clock, to the microsecond.
//
// While no window is shown (before start-up, after a start-up failure, in
// text mode) keys come from the terminal, a line at a time; at the end of
// standard input every wait for a key gets Enter, so none can hang.
//
// Depends on device.h, window.h, window_session.h, events.h, end_signals.h,
// surface.h, input.h, os.h (the terminal key), gif_record.h, SDL2 (through
// them).
#include "device.h"
#include "platform/gif_record.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "platform/surface.h"
#include "platform/window/mouse_changes.h"
#include "platform/window/window_session.h"

#include "platform/input.h"
#include "platform/os/os.h"

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int64_t PumpIntervalMicros = 1000; // events taken in at most this often from polls
constexpr int64_t RefreshMicros = 16667;     // at most one present a 60 Hz display refresh
constexpr int64_t DelaySliceMicros = 1000;   // events handled this often during a Delay
// Each wake-up from a sleep costs far more than a polling pass, so idle
// polls sleep only once the beat is this far ahead: the passes keep their
// average rate in short bursts with few, long sleeps (input ends them, and
// a blink drawn in a burst is shown at its own beat).
constexpr int64_t IdleSleepAheadMicros = 250000;

static bool PictureLost = false;   // the window needs all of the surface again (exposed, resized)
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
    for (ssize_t i = 0; i < got; ++i) { // its ASCII: only Enter matters here
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) QueueKey(byte == '\n' ? 13 : byte);
    }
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

// Whole milliseconds, rounded up: a wait never ends before its time.
static int WaitMs(int64_t micros)
{
    return static_cast<int>(std::min<int64_t>((micros + 999) / 1000, INT32_MAX));
}

static void WaitForTerminalInput(int64_t micros)
{
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    if (TerminalEnded || poll(&input, 1, WaitMs(micros)) < 0) // no terminal: a beat's sleep at most
        std::this_thread::sleep_for(std::chrono::microseconds(std::min(micros, IdleSleepAheadMicros)));
}

void DeviceSleepUntil(int64_t clockMicros, bool waitingForInput)
{
    if (!waitingForInput) {
        std::this_thread::sleep_until(
            std::chrono::steady_clock::time_point(std::chrono::microseconds(clockMicros)));
        return;
    }
    int64_t left = clockMicros - DeviceClockMicros();
    if (!WindowShown()) {
        if (left > 0) WaitForTerminalInput(left);
        return;
    }
    if (WaitingMouseChangeMayApply()) return; // the next pump takes it in: no event would end the wait
    TickSessionRecording(); // a change of the passes before gets its frame now, not after the sleep
    // A change not yet recorded is taken at its frame gap; a still screen waits as it would.
    if (GifRecordChangeWaiting()) left = std::min<int64_t>(left, GifFrameGapMs * 1000);
    // To close the audio device in silence, to end the note.
    if (ToneDeviceOpen() || TitleNoteShowing()) left = std::min<int64_t>(left, IdleSleepAheadMicros);
    if (clockMicros == DeviceNoTimeLimit && left > IdleSleepAheadMicros)
        WaitForEvent(-1); // SDL's wait on its queue alone
    else if (left > 0)
        WaitForEvent(WaitMs(left));
}

int16_t DeviceOpenDisplay()
{
    CatchEndSignals();
    const int16_t result = OpenWindow();
    if (result == 0) SurfaceClearAll();
    return result;
}

void DeviceCloseDisplay()
{
    HideWindow();
}

bool DevicePresent(int left, int top, int right, int bottom)
{
    if (!WindowShown()) return false;
    PresentSurface(left, top, right, bottom, PictureLost);
    PictureLost = false;
    return true;
}

bool DevicePumpEvents()
{
    if (EndSignalCaught()) EndProgram(0);
    if (!WindowShown()) {
        TakeInTerminalKeys();
        return false;
    }
    HandlePendingEvents();
    if (TakeRedrawRequest()) PictureLost = true;
    return PictureLost;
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

// A recording that could not be written makes the status 4, whatever the
// program's own.
void DeviceExit(int16_t)
{
    std::fflush(stdout);
    if (SessionRecordingFailed()) std::exit(4);
}
