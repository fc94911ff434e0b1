// fuzz_support.h: what every fuzz target shares: a headless device started
// once per process with its log kept in memory, an end of the program turned
// into an exception (so a FatalError is a finding, not a silent exit), and a
// check that aborts with a readable line (libFuzzer then saves the input).
//
// Depends on the headless device and the toolkit's start-up.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "toolkit/plotting/startup.h"

struct FuzzProgramEnded {
    int16_t code;
};

// A failed property: one line on standard error, then abort for libFuzzer.
#define FUZZ_CHECK(condition, what)                                                            \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// The device with graphics on and the log in a string that is emptied now
// and then, so a long run does not grow it without end.
inline std::string& FuzzDeviceLog()
{
    static std::string log;
    return log;
}

inline void StartFuzzDevice()
{
    static bool started = false;
    if (started) {
        if (FuzzDeviceLog().size() > (1u << 20)) FuzzDeviceLog().clear();
        return;
    }
    started = true;
    HeadlessReset();
    HeadlessSetLogSink(&FuzzDeviceLog());
    HeadlessSetExitHandler([](int16_t code) { throw FuzzProgramEnded{code}; });
    StartGraphics();
}
