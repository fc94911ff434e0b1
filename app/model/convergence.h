// convergence.h: the solution methods (solution_methods.h) run side by side, and their
// order of accuracy measured against the true motion (true_motion.h).
//
// Every run calls the model's own steps (the rows' steps) from
// the model's point 1, the start ComputeMotion takes, and writes only the
// record it is given: the model's tables are never touched.
//
// Depends on: model.h, solution_methods.h, true_motion.h.
#pragma once

#include <array>
#include <cstdint>

#include "app/model/true_motion.h"

constexpr int16_t HalvingCount = 6;     // step sizes h = dt, dt/2, ..., dt/32
constexpr double RoundingFloor = 1e-13; // errors at or below this are rounding: left out of the fit

// The method with code `code` (1..MethodCount) at h = dt / stepsPerPoint, sampled at
// the 200 times (i - 1) * dt; anything else leaves `run` as it was.
void RunMethod(int16_t code, int16_t stepsPerPoint, MotionSamples& run);

struct ConvergenceTable {
    std::array<double, HalvingCount + 1> steps; // h of row 1..HalvingCount: dt / 2^(row - 1) (s)
    // errors[code][row]: E(h), the largest |x - x_true| at the 200 times (m)
    std::array<std::array<double, HalvingCount + 1>, MethodCount + 1> errors;
    std::array<double, MethodCount + 1> slopes; // fitted order of each method; NaN without two points
};

// E(h) of every method for the current data, and their fitted orders.
void ComputeConvergence(ConvergenceTable& table);
// Least-squares slope of log10 E against log10 |h| over the rows whose E is
// finite and above RoundingFloor; NaN when fewer than two rows (or one h) count.
double FittedSlope(const ConvergenceTable& table, int16_t code);
