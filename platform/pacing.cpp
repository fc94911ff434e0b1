// pacing.cpp: when the program sleeps and when the surface is presented,
// the same on every device; the device supplies a clock, a sleep, an event
// pump, a present and the figures of its pacing (device.h).
//
// The idle beat: each polling pass that finds nothing new yields
// IdleYieldMicroseconds, so that the passes, by which the input-screen
// cursor blinks, keep an even rate. The beat is kept by the clock, not by
// counting sleeps: it runs one yield further for each idle pass, and the
// program sleeps until it only once it is the device's sleepAheadMicros
// ahead of the clock. Each wake-up costs far more than a pass, so a device
// whose sleep is dear sleeps rarely but long, and the passes keep their
// average rate in bursts.
//
// Presents: only when the surface changed, at most once a refresh, never
// waiting for the display, and before every sleep as far as the refresh
// allows; a sleep that waits for input ends early to show a pending change
// once it may. A pause too short to hold a present presents anyway, or the
// screen would stand still through a fast animation.
//
// A change drawn by an idle pass alone (a cursor's blink: no input since the
// last sleep, no Delay since the pass before) while their beat runs ahead of
// the clock is shown when the clock reaches that beat, so that a device
// whose beat runs far ahead (few, long sleeps) still shows the blink on
// time. A change that answers input is shown at once.
//
// What the idle passes draw, as their loop says (PaceIdleDraws), changes
// that on a device that sleeps ahead: where they draw nothing, an idle pass
// presents what is pending and waits for input alone, without a time limit
// (no wake-up at all on a still screen), unless input waits unread; where
// nothing before a pass so many on (a blink, PaceIdleDrawsIn), the pass's
// yield stands for the passes before that one: it sleeps until that pass's
// beat, or until input ends it, and stands for the passes whose beats the
// clock has reached, so that the blink keeps its phase on the clock and the
// program wakes once a blink, for one pass. The replay's device sleeps
// every yield and is not changed by it.
//
// Delay: a pause that returns late (a wake-up's latency, a present at its
// end) is made up by the next pause if it follows soon, so that an
// animation keeps the pace its pauses add up to.
//
// Depends on pacing.h, device.h, input.h, surface.h.
#include "pacing.h"
#include "device.h"
#include "platform/input.h"
#include "platform/surface.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Types and globals
// ---------------------------------------------------------------------------
constexpr int64_t DelayCarryMicros = 50000;   // lateness is made up by a Delay starting this soon after
constexpr int64_t HoldLeastMicros = 2000;     // an idle change is held for its beat only this far ahead
constexpr int64_t SoonAheadMicros = 1500000;  // a beat running on to a drawing pass sleeps this far ahead
constexpr long MostPassesStoodFor = 1L << 20; // a yield stands for no more passes (about 9 minutes)

struct PacingState {
    int64_t clock;           // the last reading of the device's clock
    int64_t lastPump;        // input last taken in by a timed pump or a Delay
    int64_t idleBeat;        // where the idle yields so far have brought the beat
    int64_t lastSleep;       // clock when the last sleep ended
    int64_t lastPresent;     // clock when the last present began
    int64_t presentCost;     // how long the last present took
    int64_t delayLateness;   // how late the last Delay returned
    int64_t lastDelayReturn; // clock when the last Delay returned
    unsigned long inputSeen; // keys and mouse changes the device had given when the last sleep began
    bool idling;             // the last pacing call was an idle yield (no Delay since)
    bool changedAtYield;     // the surface had a change not yet presented at the last idle yield
    IdleDraws idleDraws;     // what the pass of the next idle yield draws by itself, as its loop said
    long drawsIn;            // as its loop said: nothing before the pass this many on; -1: not said
};

static const PacingState StartState = {
    0, INT64_MIN / 2, 0, 0, INT64_MIN / 2, 0, 0, INT64_MIN / 2, 0, false, false, IdleDraws::Unknown, -1};
static PacingState Pace = StartState;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static int64_t ReadClock()
{
    Pace.clock = DeviceClockMicros();
    return Pace.clock;
}

// whole: the device lost its picture; all of it now, refresh or not.
static void PresentIfDue(int64_t now, bool whole)
{
    if (!whole && !SurfaceChanged()) return;
    if (!whole && now - Pace.lastPresent < DevicePacingRules().refreshMicros) return;
    int left = 0, top = 0, right = SurfaceWidth - 1, bottom = SurfaceHeight - 1;
    if (!whole) SurfaceChangedBox(left, top, right, bottom);
    if (!DevicePresent(left, top, right, bottom)) return;
    SurfaceMarkShown();
    Pace.lastPresent = now;
    Pace.presentCost = ReadClock() - now;
}

static unsigned long InputSoFar()
{
    return KeysQueuedSoFar() + MouseChangesSoFar();
}

// The pending change was drawn by the idle pass since the last yield, with
// no input since the last sleep, and their beat is ahead of the clock: its
// moment is the beat.
static bool HeldForBeat(int64_t now)
{
    return DevicePacingRules().sleepAheadMicros > 0 && Pace.idling && !Pace.changedAtYield &&
           Pace.idleBeat - now >= HoldLeastMicros && InputSoFar() == Pace.inputSeen;
}

static void SleepUntil(int64_t until, bool waitingForInput)
{
    Pace.inputSeen = InputSoFar();
    DeviceSleepUntil(until, waitingForInput);
    Pace.lastSleep = ReadClock();
}

// A host that runs only while the program sleeps (a browser) would freeze
// through a loop whose passes are too slow for the beat ever to get ahead.
static void YieldIfBusy(int64_t now, bool waitingForInput)
{
    const int64_t busyYield = DevicePacingRules().busyYieldMicros;
    if (busyYield == 0 || now - Pace.lastSleep < busyYield) return;
    PresentIfDue(now, false);
    SleepUntil(now, waitingForInput);
}

static void SleepWaitingForInput(int64_t until)
{
    PresentIfDue(Pace.clock, false);
    const int64_t due = Pace.lastPresent + DevicePacingRules().refreshMicros;
    if (SurfaceChanged() && due > Pace.clock && due < until) {
        SleepUntil(due, true);
        if (Pace.clock < due) return; // ended early: input came
        PresentIfDue(Pace.clock, false);
    }
    SleepUntil(until, true);
}

// What ended a wait for input (a key, a window exposed) is taken in by the
// next poll, even within a pump interval of the last pump: else a pass
// could wait again with no time limit while a lost picture waits unpresented.
static void TakeInputAtNextPoll()
{
    Pace.lastPump = INT64_MIN / 2;
}

// owed: lateness of the Delay before that this one could not make up.
static void NoteDelayReturn(int64_t owed, int64_t end)
{
    Pace.delayLateness = owed + std::max<int64_t>(Pace.clock - end, 0);
    Pace.lastDelayReturn = Pace.clock;
}

// ---------------------------------------------------------------------------
// Public functions (pacing.h)
// ---------------------------------------------------------------------------
void PaceInputPoll()
{
    const int64_t interval = DevicePacingRules().pumpIntervalMicros;
    if (interval == 0) {
        if (DevicePumpEvents()) PresentIfDue(ReadClock(), true);
        return;
    }
    const int64_t now = ReadClock();
    if (now - Pace.lastPump < interval) return;
    Pace.lastPump = now;
    const bool whole = DevicePumpEvents();
    if (whole || !HeldForBeat(now)) PresentIfDue(now, whole);
}

// Nothing due: what is pending is presented (or held for its beat, when
// an idle pass drew it), then only input ends the sleep.
static void WaitForInputAlone(bool changed)
{
    const int64_t now = ReadClock();
    if (changed && HeldForBeat(now)) {
        SleepUntil(Pace.idleBeat, true);
        PresentIfDue(Pace.clock, false);
        return;
    }
    Pace.idleBeat = now;
    SleepWaitingForInput(DeviceNoTimeLimit);
    Pace.idleBeat = Pace.clock;
    TakeInputAtNextPoll();
}

// Nothing drawn before the pass `passes` on: this yield brings the beat to
// that pass's, sleeping until it; the passes it stood for beyond its own are
// those whose beats the clock reached, as many as the sleep was long,
// however it ended.
static long WaitForDrawingPass(long passes)
{
    const int64_t now = ReadClock();
    // Behind by the program's own work, the beat keeps its phase; far
    // behind (the passes were not idle), it starts afresh.
    if (Pace.idleBeat < now - DevicePacingRules().sleepAheadMicros) Pace.idleBeat = now;
    const int64_t from = Pace.idleBeat;
    SleepWaitingForInput(from + (passes + 1) * IdleYieldMicroseconds);
    TakeInputAtNextPoll();
    const long reached = static_cast<long>((Pace.clock - from) / IdleYieldMicroseconds) - 1;
    const long stood = std::clamp(reached, 0L, passes);
    Pace.idleBeat = from + (stood + 1) * IdleYieldMicroseconds;
    return stood;
}

long PaceIdleYield()
{
    const IdleDraws draws = Pace.idleDraws;
    const long drawsIn = Pace.drawsIn;
    Pace.idleDraws = IdleDraws::Unknown, Pace.drawsIn = -1;
    const DevicePacing rules = DevicePacingRules();
    const int64_t deviceAhead = rules.sleepAheadMicros;
    const bool changed = deviceAhead > 0 && SurfaceChanged();
    const bool told = deviceAhead > 0;
    // Input the program has not read yet (the mouse is read after the keys
    // in the same pass; a loop may not read the keys at all) is no reason to
    // wait: the beat goes on as below, a busy host still gets its turn, and
    // a loop that leaves it unread does not spin.
    const bool unread = !KeyQueueEmpty() || MouseChangeUnseen();
    if (told && draws == IdleDraws::Nothing && !unread) {
        WaitForInputAlone(changed);
        Pace.idling = true, Pace.changedAtYield = false;
        return 0;
    }
    // Not while input waits unread.
    const bool soon = told && drawsIn >= 0;
    if (soon && drawsIn > 0 && !unread) {
        const long stood = WaitForDrawingPass(std::min(drawsIn, MostPassesStoodFor));
        Pace.idling = true, Pace.changedAtYield = false;
        return stood;
    }
    // Else the passes run on to the drawing pass, and what it draws is held
    // for its beat. A pass that drew nothing after input: the input was
    // answered, and what a later pass draws is the blink, held for its beat.
    const int64_t ahead = soon ? std::max(deviceAhead, SoonAheadMicros) : deviceAhead;
    if (soon && !changed) Pace.inputSeen = InputSoFar();
    // The clock never runs back: a beat not behind the last reading and, one
    // yield on, less than ahead beyond it cannot be ahead enough now either.
    if (!changed && Pace.idleBeat >= Pace.clock - ahead &&
        Pace.idleBeat + IdleYieldMicroseconds - Pace.clock < ahead) {
        Pace.idleBeat += IdleYieldMicroseconds;
        Pace.idling = true, Pace.changedAtYield = false;
        return 0;
    }
    const int64_t now = ReadClock();
    if (Pace.idleBeat < now - ahead) Pace.idleBeat = now; // too far behind: start afresh
    Pace.idleBeat += IdleYieldMicroseconds;
    const bool hold = changed && HeldForBeat(now);
    Pace.idling = true, Pace.changedAtYield = changed;
    if (hold) {
        SleepUntil(Pace.idleBeat, true); // input ends it early, and is answered at once
        PresentIfDue(Pace.clock, false);
    } else if (Pace.idleBeat - now >= ahead) {
        SleepWaitingForInput(Pace.idleBeat);
    } else {
        if (soon && changed) PresentIfDue(now, false); // an answer, before the passes run on to the blink
        YieldIfBusy(now, true);
    }
    return 0;
}

void PaceDelay(uint16_t milliseconds)
{
    Pace.idling = false;
    Pace.idleDraws = IdleDraws::Unknown, Pace.drawsIn = -1;
    const DevicePacing rules = DevicePacingRules();
    const int64_t start = ReadClock();
    const int64_t length = int64_t{milliseconds} * 1000;
    int64_t owed = start - Pace.lastDelayReturn <= DelayCarryMicros ? Pace.delayLateness : 0;
    const int64_t madeUp = std::min(owed, length);
    owed -= madeUp;
    const int64_t end = start + length - madeUp;
    const bool canHoldPresent = length > Pace.presentCost;
    if (rules.pauseSliceMicros == 0) { // one sleep, even of 0 ms
        if (!canHoldPresent || end - start >= Pace.presentCost) PresentIfDue(start, false);
        SleepUntil(end, false);
        NoteDelayReturn(owed, end);
        return;
    }
    bool slept = false;
    for (;;) {
        const int64_t now = ReadClock();
        Pace.lastPump = now;
        const bool whole = DevicePumpEvents();
        if (!canHoldPresent || end - now >= Pace.presentCost) PresentIfDue(now, whole);
        const int64_t after = ReadClock();
        if (after >= end) {
            NoteDelayReturn(owed, end);
            if (!slept) YieldIfBusy(after, false);
            return;
        }
        SleepUntil(std::min(after + rules.pauseSliceMicros, end), false);
        slept = true;
    }
}

void PaceIdleDraws(IdleDraws what)
{
    Pace.idleDraws = what, Pace.drawsIn = -1;
}

void PaceIdleDrawsIn(long passes)
{
    Pace.idleDraws = IdleDraws::Unknown, Pace.drawsIn = std::max(passes, 0L);
}

void PacingReset()
{
    Pace = StartState;
}
