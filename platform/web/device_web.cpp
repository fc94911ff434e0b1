// device_web.cpp: the browser device. The program's loops run unchanged
// under Asyncify: a wait hands the browser its turn and ends early when a
// key or a click arrives. Input can only arrive during such a wait, so the
// queues are taken in only after one; the changed box of the surface is
// put on the canvas before each. Idle polls keep the window device's beat
// of 0.5 ms a pass and sleep once the beat is far enough ahead.
//
// Depends on device.h, browser.h, web.h, input.h, surface.h, graph.h.
#include "platform/device.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/surface.h"
#include "platform/web/browser.h"
#include "platform/web/web.h"

#include <cstdio>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
// Every wake-up costs the browser far more than a polling pass: idle polls
// sleep only once the beat is this far ahead.
constexpr double IdleSleepAheadMs = 32;
constexpr double IdleCatchUpMs = 8; // a beat further behind than this starts afresh
constexpr double BusyYieldMs = 100; // never keep the page from drawing longer than this
constexpr double DelayCarryMs = 50; // a late pause is made up by the next one this soon after
constexpr double IdleBeatMs = IdleYieldMicroseconds / 1000.0;

static bool Shown = false;       // the canvas shows the surface
static bool InputMayWait = true; // a wait ran since the queues were last taken in
static double IdleBeat = 0;      // when the next idle poll may return, ms
static double LastClockRead = 0; // the clock at the last idle poll that read it
static double LastWait = 0;      // when the last wait ended
static double DelayLateness = 0; // how late the last Delay returned, ms
static double LastDelayReturn = -DelayCarryMs - 1;
static int HeldButtons = 0; // as last handed to the mouse driver
static std::string (*DataSource)() = nullptr;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void Present()
{
    int left, top, right, bottom;
    if (!Shown || !SurfaceChangedBox(left, top, right, bottom)) return;
    pendravik_web_present(SurfacePixels(), left, top, right, bottom);
    SurfaceMarkShown();
}

static void SaveData()
{
    if (!DataSource) return;
    const std::string text = DataSource();
    pendravik_web_save_data(text.data(), static_cast<int>(text.size()));
}

// One record a pump for each change of the buttons, the next held until
// the program has read the mouse: a press and its release in one batch of
// events would otherwise cancel out before any poll saw them.
static void TakeInPointer()
{
    int x, y, buttons;
    while (pendravik_web_next_pointer(MouseChangeUnseen(), &x, &y, &buttons)) {
        MouseDeviceMoved(x, y);
        if (buttons != HeldButtons) {
            HeldButtons = buttons;
            MouseDeviceButtons(static_cast<uint16_t>(buttons));
            return;
        }
    }
}

static void TakeInInput()
{
    for (int key; (key = pendravik_web_next_key()) >= 0;) {
        if (key < 256)
            QueueKey(static_cast<char>(key));
        else
            QueueExtendedKey(static_cast<char>(key - 256));
    }
    TakeInPointer();
    if (pendravik_web_take_data_request()) SaveData();
}

static void Wait(double ms, bool idle)
{
    Present();
    pendravik_web_report_idle(idle && KeyQueueEmpty() && !MouseChangeUnseen());
    pendravik_web_wait(ms > 0 ? static_cast<int>(ms + 0.5) : 0);
    pendravik_web_report_idle(0);
    InputMayWait = true;
    LastWait = pendravik_web_now();
}

// ---------------------------------------------------------------------------
// The device (device.h)
// ---------------------------------------------------------------------------
int16_t DeviceOpenDisplay()
{
    const int result = pendravik_web_open(SurfacePalette());
    if (result != 0) return static_cast<int16_t>(result);
    Shown = true;
    SurfaceClearAll();
    return grOk;
}

void DeviceCloseDisplay()
{
    Shown = false;
    pendravik_web_close_display();
}

void DeviceShutdown()
{
    pendravik_web_tone(0);
}

void DevicePumpEvents()
{
    if (!InputMayWait) return;
    InputMayWait = false;
    TakeInInput();
}

void DeviceIdle()
{
    IdleBeat += IdleBeatMs;
    if (IdleBeat - LastClockRead < IdleSleepAheadMs) return; // cannot be ahead yet: no clock read
    const double now = pendravik_web_now();
    LastClockRead = now;
    if (IdleBeat < now - IdleCatchUpMs) IdleBeat = now;
    if (IdleBeat - now >= IdleSleepAheadMs)
        Wait(IdleBeat - now, true);
    else if (now - LastWait >= BusyYieldMs)
        Wait(0, true);
}

void DeviceDelay(uint16_t ms)
{
    const double start = pendravik_web_now();
    double owed = start - LastDelayReturn <= DelayCarryMs ? DelayLateness : 0;
    const double madeUp = owed < ms ? owed : ms;
    owed -= madeUp;
    const double end = start + ms - madeUp;
    for (double now = start; now < end; now = pendravik_web_now()) {
        Wait(end - now, false);
        DevicePumpEvents();
    }
    const double after = pendravik_web_now();
    DelayLateness = owed + (after - end > 0 ? after - end : 0);
    LastDelayReturn = after;
}

void DeviceTone(uint16_t hertz)
{
    pendravik_web_tone(hertz);
}

bool DeviceHasMouse()
{
    return true;
}

void DeviceShowPointer(bool visible)
{
    pendravik_web_show_pointer(visible);
}

DateRecord DeviceDate()
{
    uint16_t today[4];
    pendravik_web_date(today);
    return {today[0], today[1], today[2], today[3]};
}

void DeviceConsoleWrite(const std::string& text)
{
    pendravik_web_console(text.c_str());
}

void DeviceExit(int16_t exitCode)
{
    std::fflush(nullptr);
    pendravik_web_exit(exitCode);
}

// ---------------------------------------------------------------------------
// Public functions (web.h)
// ---------------------------------------------------------------------------
void WebNoteMessage(const std::string& shownText)
{
    pendravik_web_message(shownText.c_str());
}

void WebSetDataSource(std::string (*source)())
{
    DataSource = source;
}
