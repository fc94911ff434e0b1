// convergence.cpp: the runs of the three methods and the measure of their
// order of accuracy (see convergence.h).
//
// Depends on: model.h (point 1, the data and law that key the lab's results),
// solution_methods.h (the steps), true_motion.h.
#include "app/model/convergence.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "app/model/model.h"
#include "toolkit/portable_math/portable_math.h"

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

// What decides the true motion and the table: the data, the law and the
// model's point 1 (the methods' start), the reals as their bits, so that a
// NaN is the same NaN and -0 is not 0.
struct LabKey {
    std::array<uint64_t, 10> values;
    int16_t law;
    bool operator==(const LabKey&) const = default;
};

static LabKey CurrentLabKey()
{
    const std::array<double, 10> values = {
        m, k, b, dt, x0, v0, times[1], positions[1], velocities[1], accelerations[1]};
    LabKey key{{}, damping};
    // memcpy, not std::bit_cast, which the browser build's C++ library lacks
    std::memcpy(key.values.data(), values.data(), sizeof values);
    return key;
}

// A result and the key it was computed for.
template <typename Result>
struct Cached {
    Result result;
    LabKey key;
    bool valid;
};

template <typename Result, typename Compute>
static const Result& Recall(Cached<Result>& cache, Compute compute)
{
    const LabKey key = CurrentLabKey();
    if (!cache.valid || cache.key != key) {
        compute(cache.result);
        cache.key = key, cache.valid = true;
    }
    return cache.result;
}

const MotionSamples& LabTrueMotion()
{
    static Cached<MotionSamples> cache{}; // static: four tables of 402 reals each, kept off the stack
    return Recall(cache, ComputeTrueMotion);
}

const ConvergenceTable& LabConvergence()
{
    static Cached<ConvergenceTable> cache{};
    return Recall(cache, [](ConvergenceTable& table) { ConvergenceAgainst(LabTrueMotion(), table); });
}

void ComputeConvergence(ConvergenceTable& table)
{
    static MotionSamples truth; // static: four tables of 402 reals each, kept off the stack
    ComputeTrueMotion(truth);
    ConvergenceAgainst(truth, table);
}

void ConvergenceAgainst(const MotionSamples& truth, ConvergenceTable& table)
{
    static MotionSamples run; // static, as above
    table = {};
    double largest = 0; // max |x_true|: the size that rounding is measured by
    for (int16_t i = 1; i <= PointCount; ++i) largest = std::fmax(largest, std::fabs(truth.positions[i]));
    for (int16_t row = 1; row <= HalvingCount; ++row) {
        const int16_t stepsPerPoint = static_cast<int16_t>(1 << (row - 1));
        table.steps[row] = dt / stepsPerPoint;
        table.floors[row] = NoiseUlpsPerStep * DBL_EPSILON * largest * (PointCount - 1) * stepsPerPoint;
        for (int16_t code = 1; code <= MethodCount; ++code) {
            RunMethod(code, stepsPerPoint, run);
            table.errors[code][row] = LargestError(run, truth);
        }
    }
    for (int16_t code = 1; code <= MethodCount; ++code) table.slopes[code] = FittedSlope(table, code);
}

struct LineFit {
    double slope, intercept; // log10 E = intercept + slope log10 h; NaN without two points
    double residual;         // largest |log10 E - the line| of the points fitted
};

// The rows that count: E finite and above the row's floor, h finite and not 0.
static bool RowCounts(const ConvergenceTable& table, int16_t code, int16_t row)
{
    const double h = std::fabs(table.steps[row]), e = table.errors[code][row];
    return e > table.floors[row] && std::isfinite(e) && h > 0 && std::isfinite(h);
}

static LineFit FitLine(const ConvergenceTable& table, int16_t code)
{
    LineFit fit{NAN, NAN, NAN};
    if (code < 1 || code > MethodCount) return fit;
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (int16_t row = 1; row <= HalvingCount; ++row) {
        if (!RowCounts(table, code, row)) continue;
        const double x = PortableLog10(std::fabs(table.steps[row])),
                     y = PortableLog10(table.errors[code][row]);
        n += 1, sumX += x, sumY += y, sumXX += x * x, sumXY += x * y;
    }
    const double spread = n * sumXX - sumX * sumX;
    if (n < 2 || !(spread > 0)) return fit;
    fit.slope = (n * sumXY - sumX * sumY) / spread;
    fit.intercept = (sumY - fit.slope * sumX) / n;
    fit.residual = 0;
    for (int16_t row = 1; row <= HalvingCount; ++row)
        if (RowCounts(table, code, row)) {
            const double x = PortableLog10(std::fabs(table.steps[row])),
                         y = PortableLog10(table.errors[code][row]);
            fit.residual = std::fmax(fit.residual, std::fabs(y - (fit.intercept + fit.slope * x)));
        }
    return fit;
}

double FittedSlope(const ConvergenceTable& table, int16_t code)
{
    return FitLine(table, code).slope;
}

double FitResidual(const ConvergenceTable& table, int16_t code)
{
    return FitLine(table, code).residual;
}

// Some error of the method above its floor is not finite.
static bool HasErrorNotFinite(const ConvergenceTable& table, int16_t code)
{
    for (int16_t row = 1; row <= HalvingCount; ++row)
        if (!std::isfinite(table.errors[code][row])) return true;
    return false;
}

// Each method's flag where `test` holds; true when one does.
template <typename Test>
static bool FlagMethods(std::array<bool, MethodCount + 1>& methods, Test test)
{
    bool any = false;
    for (int16_t code = 1; code <= MethodCount; ++code) any |= methods[code] = test(code);
    return any;
}

OrderVerdict JudgeOrders(const ConvergenceTable& table, std::array<bool, MethodCount + 1>& methods)
{
    methods = {};
    bool moves = false; // some error or floor above 0: the true motion is not rest at 0
    for (int16_t row = 1; row <= HalvingCount; ++row) moves |= table.floors[row] > 0;
    if (m == 0 || !moves) return OrderVerdict::NoMotion;
    const auto noSlope = [&](int16_t code) { return std::isnan(FittedSlope(table, code)); };
    if (FlagMethods(methods, [&](int16_t code) { return noSlope(code) && HasErrorNotFinite(table, code); }))
        return OrderVerdict::NotFinite;
    if (FlagMethods(methods, noSlope)) return OrderVerdict::RoundingNoise;
    if (b != 0 && damping == Friction) return OrderVerdict::Friction;
    if (b != 0 && damping == Drag) return OrderVerdict::Drag;
    if (FlagMethods(methods, [&](int16_t code) { return FitResidual(table, code) > OffLineResidual; }))
        return OrderVerdict::OffLine;
    return OrderVerdict::Orders;
}
