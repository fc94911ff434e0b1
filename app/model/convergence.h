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
constexpr double NoiseUlpsPerStep = 2;  // rounding noise: up to this many ulps of max |x| per step
constexpr double OffLineResidual = 0.1; // log10 E this far off the fitted line: not yet asymptotic

// The method with code `code` (1..MethodCount) at h = dt / stepsPerPoint, sampled at
// the 200 times (i - 1) * dt; anything else leaves `run` as it was.
void RunMethod(int16_t code, int16_t stepsPerPoint, MotionSamples& run);

struct ConvergenceTable {
    std::array<double, HalvingCount + 1> steps; // h of row 1..HalvingCount: dt / 2^(row - 1) (s)
    // errors[code][row]: E(h), the largest |x - x_true| at the 200 times (m)
    std::array<std::array<double, HalvingCount + 1>, MethodCount + 1> errors;
    std::array<double, MethodCount + 1> slopes; // fitted order of each method; NaN without two points
    // floors[row]: errors at or below it are rounding noise, left out of the
    // fit: NoiseUlpsPerStep ulps of max |x_true| for each of the row's steps (m)
    std::array<double, HalvingCount + 1> floors;
};

// Why the slopes are, or are not, orders of accuracy.
enum class OrderVerdict : int16_t {
    Orders,        // every slope fitted from errors that lie on a line
    NoMotion,      // a mass of 0, or a mass that stays at rest: nothing to measure
    NotFinite,     // some method has no slope: its errors are not finite
    RoundingNoise, // some method has no slope: fewer than two errors above the floor
    Friction,      // the force jumps where the motion turns: about first order
    Drag,          // |v| is not smooth at rest: RK4 falls below order 4
    OffLine,       // some fitted points lie off their line: outside the asymptotic range
};

// E(h) of every method for the current data, and their fitted orders.
void ComputeConvergence(ConvergenceTable& table);
// The same against a true motion already computed for the current data.
void ConvergenceAgainst(const MotionSamples& truth, ConvergenceTable& table);
// The lab's true motion and its table for the current data, law and
// point 1 of the model, each computed once for those values: a visit of
// Compare or Order after another with the same values reuses them, and any
// change of them (compared bit for bit) computes them afresh.
const MotionSamples& LabTrueMotion();
const ConvergenceTable& LabConvergence();
// Least-squares slope of log10 E against log10 |h| over the rows whose E is
// finite and above the row's floor; NaN when fewer than two rows (or one h) count.
double FittedSlope(const ConvergenceTable& table, int16_t code);
// The largest distance, in log10 E, of those rows from the fitted line; NaN
// without a slope.
double FitResidual(const ConvergenceTable& table, int16_t code);
// The verdict on the table for the current data and law; `methods` gets
// one flag per method code that the verdict is about (NotFinite,
// RoundingNoise, OffLine).
OrderVerdict JudgeOrders(const ConvergenceTable& table, std::array<bool, MethodCount + 1>& methods);
