// convergence.cpp: the runs of the three methods and the measure of their
// order of accuracy (see convergence.h).
//
// Depends on: model.h (point 1), solution_methods.h (the steps), true_motion.h.
#include "app/model/convergence.h"

#include <cmath>

#include "app/model/model.h"

void RunMethod(int16_t code, int16_t stepsPerPoint, MotionSamples& run)
{
    const SolutionMethod* chosen = FindSolutionMethod(code);
    if (!chosen || stepsPerPoint < 1) return;
    IntegrateSamples(chosen->step, stepsPerPoint, positions[1], velocities[1], times[1], accelerations[1],
                     run);
}

// The largest |x - x_true| over the 200 points; NaN once any is NaN.
static double LargestError(const MotionSamples& run, const MotionSamples& truth)
{
    double largest = 0;
    for (int16_t i = 1; i <= PointCount; ++i) {
        const double error = std::fabs(run.positions[i] - truth.positions[i]);
        if (!(error <= largest)) largest = std::isnan(largest) ? largest : error;
    }
    return largest;
}

void ComputeConvergence(ConvergenceTable& table)
{
    static MotionSamples truth, run; // static: four tables of 402 reals each, kept off the stack
    ComputeTrueMotion(truth);
    table = {};
    for (int16_t row = 1; row <= HalvingCount; ++row) {
        const int16_t stepsPerPoint = static_cast<int16_t>(1 << (row - 1));
        table.steps[row] = dt / stepsPerPoint;
        for (int16_t code = 1; code <= MethodCount; ++code) {
            RunMethod(code, stepsPerPoint, run);
            table.errors[code][row] = LargestError(run, truth);
        }
    }
    for (int16_t code = 1; code <= MethodCount; ++code) table.slopes[code] = FittedSlope(table, code);
}

double FittedSlope(const ConvergenceTable& table, int16_t code)
{
    if (code < 1 || code > MethodCount) return NAN;
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (int16_t row = 1; row <= HalvingCount; ++row) {
        const double h = std::fabs(table.steps[row]), e = table.errors[code][row];
        if (!(e > RoundingFloor) || !std::isfinite(e) || !(h > 0) || !std::isfinite(h)) continue;
        const double x = std::log10(h), y = std::log10(e);
        n += 1, sumX += x, sumY += y, sumXX += x * x, sumXY += x * y;
    }
    const double spread = n * sumXX - sumX * sumX;
    if (n < 2 || !(spread > 0)) return NAN;
    return (n * sumXY - sumX * sumY) / spread;
}
