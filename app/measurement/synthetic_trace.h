// synthetic_trace.h: the project's own generator of measured traces, for the
// fit's tests and benchmark: a law's true motion sampled as a phone samples
// (a rate with a little jitter), with Gaussian noise of a share of the swing.
//
// Depends on: measurement.h, fit.h (the laws' true motions, as the fit sees them).
#pragma once

#include <cstdint>

#include "app/measurement/measurement.h"

struct TraceRecipe {
    int16_t law;               // damping code 1..4
    double mass, k, b, x0, v0; // the motion
    double offset;             // added to position data (m)
    Quantity quantity;
    double rate;     // samples a second
    double jitter;   // each gap is 1/rate times 1 + a uniform share in [-jitter, jitter]
    double duration; // s
    double noise;    // standard deviation as a share of the largest |value - offset|
    uint32_t seed;
};

Measurement SyntheticTrace(const TraceRecipe& recipe);
