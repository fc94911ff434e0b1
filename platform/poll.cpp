// poll.cpp: the pacing of the program's polling loops. One yield per
// polling pass keeps a waiting program near idle while the pass count (by
// which the input-screen cursor blinks) still runs at a steady rate.
//
// Depends on input.h, device.h.
#include "platform/device.h"
#include "platform/input.h"

static unsigned long YieldCount = 0;           // yields so far
static unsigned long YieldsSeenBy[2] = {0, 0}; // YieldCount at the end of each kind's last poll

void PollBegin()
{
    DevicePumpEvents();
}

void PollEnd(PollKind kind, bool foundNew)
{
    const int k = kind == PollKind::Keyboard ? 0 : 1;
    const bool otherYielded = YieldCount != YieldsSeenBy[k];
    if (!foundNew && !otherYielded) {
        DeviceIdle();
        ++YieldCount;
    }
    YieldsSeenBy[k] = YieldCount;
}

void PollReset()
{
    YieldCount = 0;
    YieldsSeenBy[0] = YieldsSeenBy[1] = 0;
}
