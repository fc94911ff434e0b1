// device_clock.h: the headless device's virtual clock. Internal.
//
// Depends on nothing.
#pragma once

#include <cstdint>

uint64_t VirtualTimeMicros(); // since the reset
