// The generic pacing (pacing.cpp) on a device of the test's own: the whole
// seam of device.h written here as a third device, with a clock the test
// moves (a pass's work, a sleep's end, a wake-up's latency) and a record of
// every sleep, pump and present. The figures of its pacing are the test's.
#include "device.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The test device
// ---------------------------------------------------------------------------
namespace {

struct Sleep {
    int64_t from, until, woke; // clock
    bool waitingForInput;
};

struct Present {
    int64_t at;
    int left, top, right, bottom;
};

struct TestDevice {
    DevicePacing rules;
    int64_t clock;        // microseconds
    int64_t wakeLatency;  // every sleep ends this much after its time
    int64_t keyArrivesAt; // a key that ends a sleep early; 0: none
    int64_t exposeAfter;  // a wait for input alone ends this soon with the picture lost (exposed); 0: never
    bool canShow;         // DevicePresent answers true
    bool pictureLost;     // the next pump asks for all of the surface
    long clockReads, pumps;
    std::vector<Sleep> sleeps;
    std::vector<Present> presents;
};

TestDevice Device;

} // namespace

DevicePacing DevicePacingRules()
{
    return Device.rules;
}

int64_t DeviceClockMicros()
{
    ++Device.clockReads;
    return Device.clock;
}

void DeviceSleepUntil(int64_t clockMicros, bool waitingForInput)
{
    const int64_t from = Device.clock;
    if (clockMicros == DeviceNoTimeLimit && Device.exposeAfter > 0) {
        Device.clock = from + Device.exposeAfter;
        Device.exposeAfter = 0;
        Device.pictureLost = true;
    } else if (clockMicros == DeviceNoTimeLimit) { // only input ends it: the key, else an hour
        Device.clock = Device.keyArrivesAt > from ? Device.keyArrivesAt + 1 : from + 3'600'000'000;
    } else {
        Device.clock = std::max(Device.clock, clockMicros + Device.wakeLatency);
    }
    if (Device.keyArrivesAt > from && Device.keyArrivesAt < Device.clock) {
        Device.clock = Device.keyArrivesAt;
        Device.keyArrivesAt = 0;
        QueueKey('k');
    }
    Device.sleeps.push_back({from, clockMicros, Device.clock, waitingForInput});
}

bool DevicePumpEvents()
{
    ++Device.pumps;
    const bool lost = Device.pictureLost;
    Device.pictureLost = false;
    return lost;
}

bool DevicePresent(int left, int top, int right, int bottom)
{
    if (!Device.canShow) return false;
    Device.presents.push_back({Device.clock, left, top, right, bottom});
    return true;
}

int16_t DeviceOpenDisplay()
{
    return grOk;
}
void DeviceCloseDisplay() {}
bool DeviceHasMouse()
{
    return false;
}
void DeviceShowPointer(bool) {}
bool DeviceWaitForTerminalKey()
{
    return false;
}
void DeviceTone(uint16_t) {}
DateRecord DeviceDate()
{
    return {2026, 12, 23, 3};
}
void DeviceConsoleWrite(const std::string&) {}
void DeviceShutdown() {}
void DeviceExit(int16_t) {}

// ---------------------------------------------------------------------------
// Tests
// ---------------------------------------------------------------------------
namespace {

constexpr DevicePacing WindowLike = {1000, 16000, 8000, 1000, 0};
constexpr DevicePacing BrowserLike = {0, 0, 32000, 1000000, 100000};
constexpr DevicePacing VirtualLike = {0, 0, 0, 0, 0};

class Pacing : public testing::Test {
protected:
    void Start(DevicePacing rules)
    {
        Device = {rules, 1'000'000'000, 0, 0, 0, true, false, 0, 0, {}, {}};
        KeyQueueClear();
        PollReset();
        int16_t driver = Detect, mode = 0;
        InitGraph(driver, mode, "");
        ASSERT_EQ(GraphResult(), grOk);
    }

    // Polling passes that find nothing, each taking workMicros of the program's own time.
    void IdlePasses(int count, int64_t workMicros)
    {
        for (int i = 0; i < count; ++i) {
            Device.clock += workMicros;
            EXPECT_FALSE(KeyPressed());
        }
    }

    static void DrawCell(int colour)
    {
        SetFillStyle(SolidFill, colour);
        Bar(100, 100, 107, 115);
    }
};

// The beat is kept by the clock: whatever the device's threshold, 2000
// idle passes take about 1 s (the input screen's cursor blinks every 1000),
// in fewer and longer sleeps the higher the threshold.
TEST_F(Pacing, IdlePassesKeepTheirRateWhateverTheSleepThreshold)
{
    struct Case {
        const char* device;
        DevicePacing rules;
        size_t mostSleeps;
    };
    const Case cases[] = {
        {"virtual", VirtualLike, 2000}, {"window", WindowLike, 130}, {"browser", BrowserLike, 33}};
    for (const Case& c : cases) {
        Start(c.rules);
        Device.wakeLatency = c.rules.sleepAheadMicros > 0 ? 200 : 0;
        const int64_t start = Device.clock;
        IdlePasses(2000, 5);
        const int64_t elapsed = Device.clock - start;
        // A virtual clock adds the passes' work to their yields; a real one
        // runs the work while the beat is ahead.
        EXPECT_NEAR(elapsed, 1'000'000, c.rules.sleepAheadMicros + 2000 * 5 + 1000) << c.device;
        EXPECT_LE(Device.sleeps.size(), c.mostSleeps) << c.device;
        EXPECT_GE(Device.sleeps.size(), c.mostSleeps * 9 / 10) << c.device;
        for (const Sleep& s : Device.sleeps) EXPECT_TRUE(s.waitingForInput) << c.device;
    }
}

// A device whose clock is dear (the browser's) has it read only when the
// beat could be ahead, not at every idle pass.
TEST_F(Pacing, AnUntimedPumpReadsTheClockOnlyWhenTheBeatCouldBeAhead)
{
    Start(BrowserLike);
    const long before = Device.clockReads;
    IdlePasses(6400, 1);
    EXPECT_GE(Device.pumps, 6400);
    EXPECT_LT(Device.clockReads - before, 6400 / 20);
}

// A virtual clock is moved by the yields alone: 0.5 ms an idle pass, the
// pauses exactly, whatever was drawn.
TEST_F(Pacing, AVirtualClockAdvancesByTheYieldsAndPausesExactly)
{
    Start(VirtualLike);
    const int64_t start = Device.clock;
    IdlePasses(3, 0);
    DrawCell(4);
    Delay(0);
    Delay(7);
    IdlePasses(1, 0);
    EXPECT_EQ(Device.clock - start, 3 * 500 + 7000 + 500);
    EXPECT_EQ(Device.pumps, 4);          // input polls only: a Delay of such a device takes in nothing itself
    ASSERT_EQ(Device.sleeps.size(), 6u); // Delay(0) sleeps too, so its device may take in a pause's input
    EXPECT_FALSE(Device.sleeps[3].waitingForInput);
    EXPECT_FALSE(Device.sleeps[4].waitingForInput);
}

// Passes too slow for the beat ever to get ahead never sleep, unless the
// device asks for a turn every so often (a browser page would freeze). The
// turn comes at the first clock reading after that time, and the clock is
// read at least once the beat has run the sleep threshold on.
TEST_F(Pacing, SlowPassesSleepOnlyOnADeviceThatAsksForABusyYield)
{
    Start(WindowLike);
    IdlePasses(500, 2000);
    EXPECT_TRUE(Device.sleeps.empty());

    Start(BrowserLike);
    DrawCell(4);
    IdlePasses(500, 2000); // 1 s
    const int64_t passesBetweenReadings = BrowserLike.sleepAheadMicros / 500;
    ASSERT_GE(Device.sleeps.size(), 5u);
    int64_t last = Device.sleeps.front().woke;
    for (size_t i = 1; i < Device.sleeps.size(); ++i) {
        EXPECT_GE(Device.sleeps[i].from - last, BrowserLike.busyYieldMicros);
        EXPECT_LE(Device.sleeps[i].from - last, BrowserLike.busyYieldMicros + passesBetweenReadings * 2000);
        last = Device.sleeps[i].woke;
    }
    ASSERT_FALSE(Device.presents.empty()); // the drawing was shown at the first turn
    EXPECT_LE(Device.presents.front().at, Device.sleeps.front().from);
}

// At most one present a refresh while the program draws and polls; what
// is drawn just after a present is still shown about a refresh later,
// though the program then sleeps waiting for input.
TEST_F(Pacing, PresentsAreAtMostOneARefreshAndPendingChangesShowBeforeALongWait)
{
    Start({1000, 16000, 40000, 1000, 0});
    for (int i = 0; i < 200; ++i) { // 200 ms of drawing, polling every 1 ms
        DrawCell(i % 2 ? 4 : 1);
        Device.clock += 1000;
        KeyPressed();
    }
    ASSERT_GE(Device.presents.size(), 11u);
    for (size_t i = 1; i < Device.presents.size(); ++i)
        EXPECT_GE(Device.presents[i].at - Device.presents[i - 1].at, 16000);

    const int64_t lastPresent = Device.presents.back().at;
    DrawCell(14);
    const size_t shown = Device.presents.size();
    IdlePasses(400, 1); // the beat gets 40 ms ahead: the program sleeps
    ASSERT_GT(Device.presents.size(), shown);
    EXPECT_LE(Device.presents[shown].at, lastPresent + 16000 + 1000);
}

// A present refused (no window) leaves the change pending with its box;
// a pump that reports a lost picture brings all of it at once.
TEST_F(Pacing, ARefusedPresentStaysPendingAndALostPictureIsPresentedWhole)
{
    Start(WindowLike);
    IdlePasses(20, 1000);
    Device.canShow = false;
    Device.presents.clear();
    DrawCell(4);
    IdlePasses(40, 1000);
    EXPECT_TRUE(Device.presents.empty());
    Device.canShow = true;
    IdlePasses(20, 1000);
    ASSERT_EQ(Device.presents.size(), 1u);
    const Present cell = Device.presents[0];
    EXPECT_EQ(cell.left, 100);
    EXPECT_EQ(cell.top, 100);
    EXPECT_EQ(cell.right, 107);
    EXPECT_EQ(cell.bottom, 115);

    Device.pictureLost = true;
    IdlePasses(2, 1000); // within a refresh of the last present
    ASSERT_EQ(Device.presents.size(), 2u);
    EXPECT_EQ(Device.presents[1].right - Device.presents[1].left, SurfaceWidth - 1);
    EXPECT_EQ(Device.presents[1].bottom - Device.presents[1].top, SurfaceHeight - 1);
}

// Each pause wakes late; the next pause makes it up, so an animation of
// 199 pauses of 5 ms takes 995 ms and one lateness, not 199 of them.
TEST_F(Pacing, ADelayMakesUpTheLatenessOfTheOneBefore)
{
    struct Case {
        const char* device;
        DevicePacing rules;
    };
    for (const Case& c : {Case{"window", WindowLike}, Case{"browser", BrowserLike}}) {
        Start(c.rules);
        Device.wakeLatency = 300;
        const int64_t start = Device.clock;
        for (int i = 0; i < 199; ++i) {
            Device.clock += 100; // drawing one step
            Delay(5);
        }
        const int64_t elapsed = Device.clock - start;
        EXPECT_GE(elapsed, 995'000) << c.device;
        EXPECT_LE(elapsed, 995'000 + 199 * 100 + 2 * 300) << c.device;
    }
    // A pause that starts long after the last one owes it nothing: it takes
    // as long as a first one.
    Start(WindowLike);
    Device.wakeLatency = 300;
    int64_t start = Device.clock;
    Delay(5);
    const int64_t first = Device.clock - start;
    EXPECT_GT(first, 5000);
    Device.clock += 60'000;
    start = Device.clock;
    Delay(5);
    EXPECT_EQ(Device.clock - start, first);
}

// With a beat that runs far ahead (few, long sleeps), what an idle pass
// draws (a blink every 1000 passes) is shown when the clock reaches that
// pass's beat, not when the burst of passes ran; what is drawn in answer to
// a key is shown at once.
TEST_F(Pacing, AnIdlePassesDrawingIsShownAtItsBeatAndAnAnswerAtOnce)
{
    Start({1000, 16000, 250000, 1000, 0});
    const int64_t start = Device.clock;
    for (int pass = 1; pass <= 3000; ++pass) {
        Device.clock += 1;
        EXPECT_FALSE(KeyPressed());
        if (pass % 1000 == 0) DrawCell(pass / 1000 % 2 ? 4 : 1);
    }
    std::vector<int64_t> blinks; // after the first pass's, which shows InitGraph's clearing
    for (const Present& p : Device.presents)
        if (p.at > start + 1) blinks.push_back(p.at - start);
    ASSERT_GE(blinks.size(), 2u);
    EXPECT_NEAR(blinks[0], 500'000, 2000);
    EXPECT_NEAR(blinks[1], 1'000'000, 2000);

    Device.keyArrivesAt = Device.clock + 50'000;
    while (!KeyPressed()) Device.clock += 1;
    ReadKey();
    DrawCell(14);
    const int64_t answered = Device.clock;
    IdlePasses(10, 1);
    ASSERT_GE(Device.presents.size(), 3u);
    EXPECT_LE(Device.presents.back().at - answered, 100);
}

// A sleep that input ends early lets the program have its key at once,
// not when the beat would have come.
TEST_F(Pacing, ASleepEndedByInputHandsOverTheKeyAtOnce)
{
    Start(BrowserLike);
    IdlePasses(100, 1);
    Device.keyArrivesAt = Device.clock + 5000;
    const int64_t arrives = Device.keyArrivesAt;
    EXPECT_EQ(ReadKey(), 'k');
    EXPECT_LE(Device.clock, arrives + 1000);
}

} // namespace

// The input screen's blink loop as the toolkit runs it: a blink after every
// 1001 passes, counting those a yield stood for. Runs until a key or the
// clock reaches `until`; the passes run and the clock at each blink.
struct BlinkRun {
    long passesRun = 0;
    std::vector<int64_t> blinks;
};
static BlinkRun RunBlinkLoop(int64_t until)
{
    BlinkRun run;
    int passes = 0;
    PollPassesSkipped();
    while (Device.clock < until) {
        ++run.passesRun;
        ++passes;
        Device.clock += 1;
        PollIdleDrawsIn(1001 - passes);
        if (KeyPressed()) break;
        passes += static_cast<int>(PollPassesSkipped());
        if (passes > 1000) {
            SetFillStyle(SolidFill, run.blinks.size() % 2 ? 4 : 1);
            Bar(100, 100, 107, 115);
            run.blinks.push_back(Device.clock);
            passes = 0;
        }
    }
    return run;
}

// What a loop says its idle passes draw decides the sleeps of a device that
// sleeps ahead: nothing, one sleep without a time limit, ended by the key,
// what was drawn before it presented first; nothing before a blink's pass,
// one sleep a blink until that pass's beat, one pass a wake-up, the blink
// presented as it is drawn and on the beat's phase, 1001 passes of 0.5 ms;
// a key ends the sleep at once, its passes those the clock reached. The
// window and the page alike; a device that sleeps every yield (the
// replay's) keeps its yields whatever is said, and no pass is skipped.
TEST_F(Pacing, WhatTheIdlePassesDrawDecidesTheSleeps)
{
    for (const DevicePacing& rules : {WindowLike, BrowserLike}) {
        SCOPED_TRACE(rules.busyYieldMicros ? "browser" : "window");
        Start(rules);
        DrawCell(4);
        Device.keyArrivesAt = Device.clock + 5'000'000;
        const size_t presentsBefore = Device.presents.size();
        while (PollIdleDraws(IdleDraws::Nothing), !KeyPressed()) Device.clock += 1;
        ASSERT_EQ(Device.sleeps.size(), 1u);
        EXPECT_EQ(Device.sleeps[0].until, DeviceNoTimeLimit);
        EXPECT_TRUE(Device.sleeps[0].waitingForInput);
        ASSERT_EQ(Device.presents.size(), presentsBefore + 1);
        EXPECT_LE(Device.presents.back().at, Device.sleeps[0].from);
        ReadKey();
    }

    // One sleep a blink, until its pass's beat.
    for (const DevicePacing& rules : {WindowLike, BrowserLike}) {
        SCOPED_TRACE(rules.busyYieldMicros ? "browser" : "window");
        Start(rules);
        Device.wakeLatency = 100;
        const int64_t start = Device.clock;
        BlinkRun run = RunBlinkLoop(start + 1'900'000);
        ASSERT_EQ(run.blinks.size(), 4u);
        for (size_t i = 0; i < run.blinks.size(); ++i)
            EXPECT_NEAR(run.blinks[i] - start, (i + 1) * 500'500, 110) << i; // late by the wake-up only
        EXPECT_LE(run.passesRun, 8);
        EXPECT_EQ(Device.sleeps.size(), 4u);
        for (size_t i = 0; i + 1 < run.blinks.size(); ++i) { // each shown before the next sleep
            const auto shown = std::find_if(Device.presents.begin(), Device.presents.end(),
                                            [&](const Present& p) { return p.at >= run.blinks[i]; });
            ASSERT_NE(shown, Device.presents.end()) << i;
            EXPECT_LE(shown->at - run.blinks[i], 10) << i;
        }
        Start(rules);
        Device.keyArrivesAt = Device.clock + 700'000;
        const int64_t keyAt = Device.keyArrivesAt;
        run = RunBlinkLoop(Device.clock + 2'000'000);
        EXPECT_EQ(run.blinks.size(), 1u);
        EXPECT_TRUE(KeyPressed());
        EXPECT_LE(Device.clock - keyAt, 10);
        EXPECT_LE(run.passesRun, 5);
    }

    Start(VirtualLike);
    for (int pass = 0; pass < 10; ++pass) {
        if (pass % 2)
            PollIdleDraws(IdleDraws::Nothing);
        else
            PollIdleDrawsIn(1000);
        EXPECT_FALSE(KeyPressed());
        EXPECT_EQ(PollPassesSkipped(), 0);
    }
    ASSERT_EQ(Device.sleeps.size(), 10u);
    for (const Sleep& s : Device.sleeps) EXPECT_EQ(s.until - s.from, 500); // one idle yield
}

// A window exposed while the program waits for input alone ends the wait
// within a pump interval of the last pump: its lost picture is presented
// whole before the program waits again, not left to a later wake-up.
TEST_F(Pacing, APictureLostDuringAWaitForInputIsPresentedBeforeTheNextWait)
{
    Start(WindowLike);
    PollIdleDraws(IdleDraws::Nothing);
    EXPECT_FALSE(KeyPressed()); // the first wait, what InitGraph drew presented before it
    Device.presents.clear();
    Device.sleeps.clear();
    Device.exposeAfter = 100;
    for (int pass = 0; pass < 3; ++pass) {
        PollIdleDraws(IdleDraws::Nothing);
        EXPECT_FALSE(KeyPressed());
    }
    ASSERT_GE(Device.sleeps.size(), 2u);
    ASSERT_EQ(Device.presents.size(), 1u);
    EXPECT_EQ(Device.presents[0].right - Device.presents[0].left, SurfaceWidth - 1);
    EXPECT_LT(Device.presents[0].at, Device.sleeps[1].from + 1);
}

// A loop that says it draws nothing but reads only the mouse (the readout
// looks for its keys without taking the others) leaves a key waiting: no
// reason to wait for input, yet no spin either; the beat keeps its pace,
// 1000 passes about 0.5 s, on the window and the page alike.
TEST_F(Pacing, AKeyLeftUnreadByALoopThatDrawsNothingKeepsTheBeat)
{
    for (const DevicePacing& rules : {WindowLike, BrowserLike}) {
        SCOPED_TRACE(rules.busyYieldMicros ? "browser" : "window");
        Start(rules);
        QueueKey('x');
        const int64_t start = Device.clock;
        for (int pass = 0; pass < 1000; ++pass) {
            Device.clock += 1;
            PollIdleDraws(IdleDraws::Nothing);
            uint16_t buttons = 0, x = 0, y = 0;
            MouseReadState(buttons, x, y);
        }
        EXPECT_NEAR(Device.clock - start, 500'000, rules.sleepAheadMicros + 2000);
        for (const Sleep& s : Device.sleeps) EXPECT_NE(s.until, DeviceNoTimeLimit);
    }
}
