// pacing.h: when the program sleeps and when the surface is presented, the
// same on every device (pacing.cpp). Called by the polls (poll.cpp) and by
// Delay (console.cpp). Internal to platform/.
//
// Depends on console.h for IdleDraws.
#pragma once

#include <cstdint>

#include "platform/console.h"

// A poll that finds nothing new yields this long, on the real clock or the
// virtual one; with one yield per polling pass, 1000 passes take about 0.5 s.
constexpr int64_t IdleYieldMicroseconds = 500;

void PaceInputPoll(); // at the start of every input poll: take in input when due
long PaceIdleYield(); // a polling pass found nothing new: one yield of the idle beat, or the passes
                      // it stood for beyond its own (a wait until a drawing pass, PaceIdleDrawsIn)
void PaceDelay(uint16_t milliseconds); // let that time pass, taking in input and presenting
void PaceIdleDraws(IdleDraws what);    // what the next idle yield's pass draws by itself (console.h)
void PaceIdleDrawsIn(long passes);     // nothing before the pass that many on (console.h)
void PacingReset();                    // nothing presented, slept or late yet (device reset)
