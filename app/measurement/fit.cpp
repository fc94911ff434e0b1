// fit.cpp: the four laws fitted to a measurement (see fit.h).
//
// Depends on: the model (app/model/), measurement.h, signal.h, Eigen, the
// decimal numbers (toolkit/decimal/).
//
// The first guess comes from the signal: the period from its centre
// crossings, the law's coefficient from how its turning points shrink
// (by a factor each time for viscous damping, by an amount for friction,
// like 1/t for drag), x0, v0 and the offset from a linear fit of the
// envelope times a cosine and a sine. Eigen's Levenberg-Marquardt (a port
// of MINPACK's lmdif, forward differences for the Jacobian) refines it.
#include "app/measurement/fit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include "app/measurement/signal.h"
#include "app/model/model.h"
#include "app/model/true_motion.h"
#include "toolkit/decimal/decimal_number.h"
#include "toolkit/portable_math/portable_math.h"

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
// What every evaluation of a law's model needs.
struct FitContext {
    const Measurement* measurement;
    double mass;
    double referenceStep; // drag's reference step (s)
    double scale;         // the data's half range, for the penalty of a motion that is not finite
    int16_t law;
    bool offset; // position data: the rest position's reading is fitted
};

// Model values and the parameters of the model (k, b, x0, v0, offset).
struct SavedModel {
    double m, k, b, x0, v0, dt;
    int16_t damping;
};

// ---------------------------------------------------------------------------
// Local helpers: the model of one law
// ---------------------------------------------------------------------------
static SavedModel SaveModel()
{
    return {m, k, b, x0, v0, dt, damping};
}

static void RestoreModel(const SavedModel& saved)
{
    m = saved.m, k = saved.k, b = saved.b, x0 = saved.x0, v0 = saved.v0, dt = saved.dt,
    damping = saved.damping;
}

static double ReferenceStepFor(double period, double span)
{
    // 512 steps a period, but at most a million over the span
    return std::max(period / 512, span / 1e6);
}

// The measured quantity of the motion with the model's current values.
static void QuantityAt(Quantity quantity, const std::vector<double>& sampleTimes, double referenceStep,
                       double offset, double* out)
{
    std::vector<double> x(sampleTimes.size()), v(sampleTimes.size());
    TrueMotionAtTimes(sampleTimes.data(), sampleTimes.size(), referenceStep, x.data(), v.data());
    for (size_t i = 0; i < sampleTimes.size(); ++i)
        out[i] = quantity == Quantity::Position   ? x[i] + offset
                 : quantity == Quantity::Velocity ? v[i]
                                                  : TotalForce(x[i], v[i], sampleTimes[i]) / m;
}

static int ParameterCount(int16_t law, bool offset)
{
    return 3 + (law != UserDefined) + offset;
}

// Parameters in the order k, b (but for the law without damping), x0, v0, offset.
static Eigen::VectorXd Pack(const LawFit& fit, bool offset)
{
    Eigen::VectorXd p(ParameterCount(fit.damping, offset));
    int i = 0;
    p[i++] = fit.k;
    if (fit.damping != UserDefined) p[i++] = fit.b;
    p[i++] = fit.x0;
    p[i++] = fit.v0;
    if (offset) p[i++] = fit.offset;
    return p;
}

static void Unpack(const Eigen::VectorXd& p, bool offset, LawFit& fit)
{
    int i = 0;
    fit.k = p[i++];
    fit.b = fit.damping != UserDefined ? p[i++] : 0;
    fit.x0 = p[i++];
    fit.v0 = p[i++];
    fit.offset = offset ? p[i] : 0;
}

static void Residuals(const FitContext& context, const LawFit& fit, double* out)
{
    const Measurement& data = *context.measurement;
    m = context.mass, k = fit.k, b = fit.b, x0 = fit.x0, v0 = fit.v0, damping = fit.damping;
    QuantityAt(data.quantity, data.times, context.referenceStep, fit.offset, out);
    for (size_t i = 0; i < data.values.size(); ++i) {
        out[i] -= data.values[i];
        if (!std::isfinite(out[i])) out[i] = 1e6 * context.scale; // steers the search away
    }
}

// Eigen's solver asks for a functor of this shape.
struct LawFunctor : Eigen::DenseFunctor<double> {
    const FitContext* context;
    LawFunctor(const FitContext& c, int inputs)
        : DenseFunctor(inputs, int(c.measurement->times.size())), context(&c)
    {
    }
    int operator()(const Eigen::VectorXd& p, Eigen::VectorXd& residuals) const
    {
        LawFit fit;
        fit.damping = context->law;
        Unpack(p, context->offset, fit);
        Residuals(*context, fit, residuals.data());
        return 0;
    }
};

static double SumOfSquares(const FitContext& context, const LawFit& fit)
{
    std::vector<double> r(context.measurement->times.size());
    Residuals(context, fit, r.data());
    double sum = 0;
    for (double value : r) sum += value * value;
    return sum;
}

// ---------------------------------------------------------------------------
// Local helpers: the first guess
// ---------------------------------------------------------------------------
struct Line2 {
    double intercept = 0, slope = 0;
};

static Line2 FitLine(const std::vector<double>& xs, const std::vector<double>& ys)
{
    const double xm = Mean(xs), ym = Mean(ys);
    double sxx = 0, sxy = 0;
    for (size_t i = 0; i < xs.size(); ++i)
        sxx += (xs[i] - xm) * (xs[i] - xm), sxy += (xs[i] - xm) * (ys[i] - ym);
    const double slope = sxx > 0 ? sxy / sxx : 0;
    return {ym - slope * xm, slope};
}

// The envelope of the law's decay as the turning points show it: e(t) with
// e(0) = 1, and e'(0); the coefficient b that decay means.
struct Envelope {
    int16_t law;
    double rate = 0; // viscous: ln slope; friction: slope / A0; drag: slope / intercept of 1/A
    double b = 0;
    double At(double t) const
    {
        if (law == Viscous) return PortableExp(rate * t);
        if (law == Friction) return std::max(0.0, 1 + rate * t);
        if (law == Drag) return 1 / (1 + rate * t);
        return 1;
    }
    double Slope() const { return law == Drag ? -rate : law == UserDefined ? 0 : rate; }
};

static Envelope GuessEnvelope(int16_t law, const std::vector<TurningPoint>& turns, double omega, double power,
                              double mass)
{
    Envelope envelope{law};
    if (law == UserDefined || turns.size() < 2) return envelope;
    std::vector<double> ts, ys;
    for (const TurningPoint& turn : turns) {
        const double a = turn.deviation / PortablePow(omega, power); // as a position's amplitude
        if (!(a > 0)) continue;
        ts.push_back(turn.time);
        ys.push_back(law == Viscous ? PortableLog(a) : law == Friction ? a : 1 / a);
    }
    if (ts.size() < 2) return envelope;
    const Line2 line = FitLine(ts, ys);
    const double floor = 1e-3; // a decay too small to see: a little, of the right sign
    if (law == Viscous) {
        envelope.rate = std::min(line.slope, -floor * omega);
        envelope.b = -2 * mass * envelope.rate;
    } else if (law == Friction) {
        const double a0 = line.intercept > 0 ? line.intercept : ys.front();
        const double slope = std::min(line.slope, -floor * omega * a0);
        envelope.rate = slope / a0;
        envelope.b = -slope * std::numbers::pi * mass * omega / 2;
    } else {
        const double i0 = line.intercept > 0 ? line.intercept : ys.front();
        const double slope = std::max(line.slope, floor * omega * i0);
        envelope.rate = slope / i0;
        envelope.b = slope * 3 * std::numbers::pi * mass / (4 * omega);
    }
    return envelope;
}

// x0, v0 and the offset: the data against [1,] e cos(wt), e sin(wt).
static void GuessState(const Measurement& data, const Envelope& envelope, double omega, bool offset,
                       LawFit& fit)
{
    const size_t n = data.times.size();
    const int columns = offset ? 3 : 2;
    Eigen::MatrixXd design(n, columns);
    Eigen::VectorXd y(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = data.times[i], e = envelope.At(t);
        int c = 0;
        if (offset) design(i, c++) = 1;
        design(i, c++) = e * PortableCos(omega * t);
        design(i, c) = e * PortableSin(omega * t);
        y[i] = data.values[i];
    }
    const Eigen::VectorXd solution = design.colPivHouseholderQr().solve(y);
    const double A = solution[offset ? 1 : 0], B = solution[offset ? 2 : 1], slope = envelope.Slope();
    fit.offset = offset ? solution[0] : 0;
    if (data.quantity == Quantity::Position) {
        fit.x0 = A, fit.v0 = slope * A + omega * B;
    } else if (data.quantity == Quantity::Velocity) {
        fit.v0 = A, fit.x0 = -B / omega;
    } else {
        fit.x0 = -A / (omega * omega), fit.v0 = -(slope * A + omega * B) / (omega * omega);
    }
}

static double GuessPeriod(const Measurement& data)
{
    const std::vector<double> crossings = MeanCrossings(data.times, data.values);
    if (crossings.size() < 2) return data.times.back(); // refused by the reader; a guess all the same
    return 2 * (crossings.back() - crossings.front()) / double(crossings.size() - 1);
}

static LawFit Guess(const Measurement& data, double mass, int16_t law, double period)
{
    const double omega = 2 * std::numbers::pi / period;
    const double power = data.quantity == Quantity::Position   ? 0
                         : data.quantity == Quantity::Velocity ? 1
                                                               : 2;
    const double centre = Mean(data.values);
    const std::vector<double> crossings = MeanCrossings(data.times, data.values);
    const Envelope envelope =
        GuessEnvelope(law, TurningPoints(data.times, data.values, centre, crossings), omega, power, mass);
    LawFit fit;
    fit.damping = law;
    fit.b = envelope.b;
    const double g = law == Viscous ? envelope.b / (2 * mass) : 0;
    fit.k = mass * (omega * omega + g * g);
    GuessState(data, envelope, omega, data.quantity == Quantity::Position, fit);
    return fit;
}

// ---------------------------------------------------------------------------
// Local helpers: one law
// ---------------------------------------------------------------------------
static LawFit FitLaw(FitContext& context, int16_t law, double period)
{
    const Measurement& data = *context.measurement;
    context.law = law;
    LawFit start = Guess(data, context.mass, law, period);
    Eigen::VectorXd p = Pack(start, context.offset);
    LawFunctor functor(context, int(p.size()));
    Eigen::NumericalDiff<LawFunctor> numeric(functor);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<LawFunctor>> solver(numeric);
    solver.setXtol(1e-13);
    solver.setFtol(1e-15);
    solver.setMaxfev(2000);
    solver.minimize(p);
    LawFit fit = start;
    Unpack(p, context.offset, fit);
    const double startSum = SumOfSquares(context, start), sum = SumOfSquares(context, fit);
    if (!(sum <= startSum)) fit = start; // never worse than the guess
    const double n = double(data.times.size()), rss = std::min(sum, startSum);
    fit.parameters = ParameterCount(law, context.offset);
    fit.rms = std::sqrt(rss / n);
    // A perfect fit would give ln 0: the smallest ratio a double holds instead.
    fit.aic = n * PortableLog(std::max(rss / n, DBL_MIN)) + 2 * fit.parameters;
    fit.evaluations = int(solver.nfev()) + int(solver.njev()) * int(p.size());
    return fit;
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void FitMeasurement(const Measurement& measurement, double mass, FitResult& result)
{
    const SavedModel saved = SaveModel();
    const auto [low, high] = std::minmax_element(measurement.values.begin(), measurement.values.end());
    const double period = GuessPeriod(measurement);
    FitContext context{&measurement,
                       mass,
                       ReferenceStepFor(period, measurement.times.back()),
                       std::max((*high - *low) / 2, DBL_MIN),
                       0,
                       measurement.quantity == Quantity::Position};
    result.best = 0;
    for (int16_t law = 1; law <= LawCount; ++law) {
        result.laws[law] = FitLaw(context, law, period);
        if (result.best == 0 || result.laws[law].aic < result.laws[result.best].aic) result.best = law;
    }
    RestoreModel(saved);
}

void FittedMotion(const LawFit& fit, double mass, const std::vector<double>& sampleTimes,
                  std::vector<double>& x, std::vector<double>& v)
{
    const SavedModel saved = SaveModel();
    m = mass, k = fit.k, b = fit.b, x0 = fit.x0, v0 = fit.v0, damping = fit.damping;
    x.assign(sampleTimes.size(), 0);
    v.assign(sampleTimes.size(), 0);
    const double period = k > 0 && mass > 0 ? 2 * std::numbers::pi * std::sqrt(mass / k) : 1;
    TrueMotionAtTimes(sampleTimes.data(), sampleTimes.size(),
                      ReferenceStepFor(period, sampleTimes.empty() ? 0 : sampleTimes.back()), x.data(),
                      v.data());
    RestoreModel(saved);
}

std::vector<double> FittedValues(const LawFit& fit, Quantity quantity, double mass,
                                 const std::vector<double>& sampleTimes)
{
    std::vector<double> x, v, out(sampleTimes.size());
    FittedMotion(fit, mass, sampleTimes, x, v);
    const SavedModel saved = SaveModel();
    m = mass, k = fit.k, b = fit.b, damping = fit.damping;
    for (size_t i = 0; i < sampleTimes.size(); ++i)
        out[i] = quantity == Quantity::Position   ? x[i] + fit.offset
                 : quantity == Quantity::Velocity ? v[i]
                                                  : TotalForce(x[i], v[i], sampleTimes[i]) / m;
    RestoreModel(saved);
    return out;
}

std::string SignificantText(double value, int digits)
{
    if (!std::isfinite(value)) return "-";
    if (value == 0) return "0";
    digits = std::clamp(digits, 1, 17);
    // Rounded by an exact power of ten, so the quotient or product is the
    // double nearest the decimal, whose shortest text it then is.
    const int shift = digits - 1 - int(std::floor(PortableLog10(std::fabs(value))));
    double rounded = value;
    if (shift > 0 && shift <= 22)
        rounded = std::round(value * PortablePow(10.0, shift)) / PortablePow(10.0, shift);
    else if (shift < 0 && shift >= -22)
        rounded = std::round(value / PortablePow(10.0, -shift)) * PortablePow(10.0, -shift);
    return ShortestDecimalText(std::isfinite(rounded) ? rounded : value);
}
