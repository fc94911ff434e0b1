// poll.cpp: the input polls' share of the pacing. One yield per polling
// pass keeps a waiting program near idle while the pass count (by which the
// input-screen cursor blinks) still runs at a steady rate; pacing.cpp
// decides what a yield costs and when input is taken in.
//
// Depends on input.h, pacing.h.
#include "pacing.h"
#include "platform/input.h"

static unsigned long YieldCount = 0;           // yields so far
static long PassesSkipped = 0;                 // passes the yields stood for beyond their own, unread
static unsigned long YieldsSeenBy[2] = {0, 0}; // YieldCount at the end of each kind's last poll

void PollBegin()
{
    PaceInputPoll();
}

void PollEnd(PollKind kind, bool foundNew)
{
    const int k = kind == PollKind::Keyboard ? 0 : 1;
    const bool otherYielded = YieldCount != YieldsSeenBy[k];
    if (foundNew) PaceIdleDraws(IdleDraws::Unknown); // said of a pass that waits, not of what follows
    if (!foundNew && !otherYielded) {
        PassesSkipped += PaceIdleYield();
        ++YieldCount;
    }
    YieldsSeenBy[k] = YieldCount;
}

void PollIdleDraws(IdleDraws what)
{
    PaceIdleDraws(what);
}

void PollIdleDrawsIn(long passes)
{
    PaceIdleDrawsIn(passes);
}

long PollPassesSkipped()
{
    const long skipped = PassesSkipped;
    PassesSkipped = 0;
    return skipped;
}

void PollReset()
{
    YieldCount = 0;
    PassesSkipped = 0;
    YieldsSeenBy[0] = YieldsSeenBy[1] = 0;
    PacingReset();
}
