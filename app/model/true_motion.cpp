// true_motion.cpp: the true motion of the methods lab (see true_motion.h).
//
// Depends on: model.h, damping_laws.h (each law's kind of true motion),
// exact_motion.h.
//
// Friction, m x'' = -k x - b s while the velocity has the sign s: each half
// swing is a harmonic swing about the centre c = -b s / k, from a turning
// point (or the start) to the next turning point, where it ends exactly at
// c + s R (R its amplitude about c). From rest at x the spring pulls
// towards 0; the mass moves only if k |x| exceeds b, and stays put for ever
// otherwise, as the model's law (no force at rest) lets it.
#include "app/model/true_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/model/damping_laws.h"
#include "app/model/exact_motion.h"
#include "app/model/model.h"
#include "toolkit/portable_math/portable_math.h"

// ---------------------------------------------------------------------------
// Local helpers: friction
// ---------------------------------------------------------------------------
// After the first turning point X1 every half swing starts at rest, lasts
// pi / w and ends 2 b / k nearer 0, on the other side:
//   X(n) = sign(X1) (-1)^(n - 1) (|X1| - 2 (n - 1) b / k).
// So a sample at any time is found from that closed form, without adding up
// tens of thousands of swings; the angle w t is kept in two doubles (w from
// k / m without its rounding), so that the angle within a swing stays
// exact to a few ulps after 10^5 swings.

struct TwoDouble { // hi + lo, |lo| within half an ulp of hi
    double hi, lo;
};

static TwoDouble TwoSum(double a, double c)
{
    const double s = a + c, cc = s - a;
    return {s, (a - (s - cc)) + (c - cc)};
}

// w = sqrt(k / m) in two doubles.
static TwoDouble AngularFrequency()
{
    const double q = k / m, qLow = std::fma(-q, m, k) / m;
    const double w = std::sqrt(q);
    return {w, (std::fma(-w, w, q) + qLow) / (2 * w)};
}

struct FrictionPlan {
    TwoDouble w;      // angular frequency (rad/s)
    double shift;     // b / k: the centres' distance from 0 (m)
    double shiftLow;  // b / k - shift: its rounding, which 10^5 swings multiply
    double firstTurn; // w t of the first turning point: 0 from rest, else in (0, pi]
    double centre;    // of the first (partial) swing (m)
    double first;     // X1, the first turning point (m)
    double lastSwing; // swings from rest that still move (may be infinite)
    bool stuck;       // at rest at x0 for ever
};

// The mass moves from rest at x only if the spring overcomes the friction.
static bool MovesFromRest(double x)
{
    return x != 0 && k * std::fabs(x) > b;
}

static FrictionPlan PlanFriction()
{
    FrictionPlan plan{AngularFrequency(), b / k, 0, 0, x0, x0, 0, false};
    plan.shiftLow = std::fma(-plan.shift, k, b) / k;
    if (v0 == 0) {
        plan.stuck = !MovesFromRest(x0);
    } else {
        const double s = v0 > 0 ? 1 : -1, w = plan.w.hi;
        plan.centre = -plan.shift * s;
        // Phase about the centre; the velocity is next 0 at w t = phase (mod pi).
        const double phase = PortableAtan2(v0 / w, x0 - plan.centre);
        plan.firstTurn = phase > 0 ? phase : phase + std::numbers::pi;
        plan.first = plan.centre + s * PortableHypot(x0 - plan.centre, v0 / w);
    }
    // Swing n moves while |X(n)| = |X1| - 2 (n - 1) b/k exceeds b/k.
    const double amplitude = std::fabs(plan.first);
    if (!MovesFromRest(plan.first))
        plan.lastSwing = 0;
    else if (plan.shift <= 0)
        plan.lastSwing = INFINITY;
    else {
        double n = std::ceil((amplitude - plan.shift) / (2 * plan.shift));
        while (n > 0 && !(amplitude - 2 * (n - 1) * plan.shift > plan.shift)) --n;
        while (amplitude - 2 * n * plan.shift > plan.shift) ++n;
        plan.lastSwing = n;
    }
    return plan;
}

// X(n), the turning point where swing n (from 1) starts; rounded once, for
// a mass that stops near 0 after thousands of swings.
static double TurningPoint(const FrictionPlan& plan, double n)
{
    const double side = std::fmod(n - 1, 2) == 0 ? 1 : -1, twice = 2 * (n - 1);
    const double size = std::fma(-twice, plan.shift, std::fabs(plan.first)) - twice * plan.shiftLow;
    return std::copysign(1.0, plan.first) * side * size;
}

// w t - firstTurn as whole half swings done and the angle within the next.
static void AngleInSwing(const FrictionPlan& plan, double t, double& swingsDone, double& angle)
{
    const TwoDouble wt = {plan.w.hi * t, std::fma(plan.w.hi, t, -plan.w.hi * t) + plan.w.lo * t};
    const TwoDouble since = TwoSum(wt.hi, -plan.firstTurn);
    constexpr double PiLow = 1.2246467991473532e-16; // pi - std::numbers::pi
    swingsDone = std::floor(since.hi / std::numbers::pi);
    const double whole = swingsDone * std::numbers::pi;
    const double wholeLow = std::fma(swingsDone, std::numbers::pi, -whole) + swingsDone * PiLow;
    angle = (since.hi - whole) + (since.lo + wt.lo - wholeLow);
    if (angle < 0) angle += std::numbers::pi, swingsDone -= 1;
    if (angle >= std::numbers::pi) angle -= std::numbers::pi, swingsDone += 1;
}

static void FrictionMotionAt(const FrictionPlan& plan, double t, double& x, double& v)
{
    const double w = plan.w.hi;
    x = x0, v = 0;
    if (plan.stuck) return;
    if (w * t < plan.firstTurn) { // the first, partial swing, from x0 and v0
        const double a = x0 - plan.centre;
        x = plan.centre + a * PortableCos(w * t) + v0 / w * PortableSin(w * t);
        v = -a * w * PortableSin(w * t) + v0 * PortableCos(w * t);
        return;
    }
    double done = 0, angle = 0;
    AngleInSwing(plan, t, done, angle);
    const double n = std::max(done, 0.0) + 1;
    if (n > plan.lastSwing) {
        x = TurningPoint(plan, plan.lastSwing + 1);
        return;
    }
    const double from = TurningPoint(plan, n), centre = from > 0 ? plan.shift : -plan.shift;
    x = centre + (from - centre) * PortableCos(angle);
    v = -(from - centre) * w * PortableSin(angle);
}

// Exact over [0, span] unless the data forbid it or the swings are too many.
static bool FrictionIsExactOver(double span)
{
    if (!(m > 0 && k > 0 && span >= 0 && std::isfinite(m) && std::isfinite(k) && std::isfinite(b)))
        return false;
    return span * std::sqrt(k / m) / std::numbers::pi + 2 <= MaxHalfSwings;
}

static bool FrictionIsExact()
{
    return FrictionIsExactOver((PointCount - 1) * dt);
}

// ---------------------------------------------------------------------------
// Local helpers: the closed form and the reference
// ---------------------------------------------------------------------------
static void ComputeExactMotion(MotionSamples& motion)
{
    const bool halfSwings = CurrentDampingLaw().trueMotion == TrueMotionKind::HalfSwings;
    const FrictionPlan plan = halfSwings ? PlanFriction() : FrictionPlan{};
    for (int16_t i = 1; i <= PointCount; ++i) {
        double x = 0, v = 0;
        if (halfSwings)
            FrictionMotionAt(plan, (i - 1) * dt, x, v);
        else
            ExactMotion((i - 1) * dt, x, v);
        StoreSample(motion, i, x, v);
    }
}

static void ComputeReferenceMotion(MotionSamples& motion)
{
    IntegrateSamples(Rk4Step, ReferenceSteps, x0, v0, 0, TotalForce(x0, v0, 0) / m, motion);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
// The closed form can be evaluated: it starts at x0, v0. Not so with a
// mass of 0 or a k/m beyond a double (m = 1e-310), where it would give NaN
// and call that exact.
static bool ClosedFormHolds()
{
    double x = NAN, v = NAN;
    ExactMotion(0, x, v);
    return std::isfinite(x) && std::isfinite(v);
}

bool TrueMotionIsExact()
{
    switch (CurrentDampingLaw().trueMotion) {
        case TrueMotionKind::ClosedForm: return ClosedFormHolds();
        case TrueMotionKind::HalfSwings: return FrictionIsExact();
        case TrueMotionKind::Reference: return false;
    }
    return false;
}

const char* TrueMotionName()
{
    return TrueMotionIsExact() ? "exact" : "reference";
}

void StoreSample(MotionSamples& samples, int16_t i, double x, double v)
{
    const double t = (i - 1) * dt;
    samples.times[i] = t;
    samples.positions[i] = x;
    samples.velocities[i] = v;
    samples.totalEnergies[i] = m * 0.5 * v * v + PotentialEnergy(x, v, t);
}

void IntegrateSamples(StepFunction step, int16_t stepsPerPoint, double x, double v, double t, double a,
                      MotionSamples& samples)
{
    const double h = dt / stepsPerPoint;
    StoreSample(samples, 1, x, v);
    for (int16_t i = 2; i <= PointCount; ++i) {
        for (int16_t s = 0; s < stepsPerPoint; ++s) {
            const double xOld = x, vOld = v, tOld = t, aOld = a;
            step(xOld, vOld, tOld, aOld, h, x, v, t, a);
        }
        StoreSample(samples, i, x, v);
    }
}

void ComputeTrueMotion(MotionSamples& motion)
{
    if (TrueMotionIsExact())
        ComputeExactMotion(motion);
    else
        ComputeReferenceMotion(motion);
}

void ExactTrueMotion(double t, double& x, double& v)
{
    if (CurrentDampingLaw().trueMotion == TrueMotionKind::HalfSwings)
        FrictionMotionAt(PlanFriction(), t, x, v);
    else
        ExactMotion(t, x, v);
}

void TrueMotionAtTimes(const double* at, size_t n, double referenceStep, double* x, double* v)
{
    if (n == 0) return;
    const TrueMotionKind kind = CurrentDampingLaw().trueMotion;
    if (kind == TrueMotionKind::ClosedForm ||
        (kind == TrueMotionKind::HalfSwings && FrictionIsExactOver(at[n - 1]))) {
        const bool halfSwings = kind == TrueMotionKind::HalfSwings;
        const FrictionPlan plan = halfSwings ? PlanFriction() : FrictionPlan{};
        for (size_t i = 0; i < n; ++i)
            if (halfSwings)
                FrictionMotionAt(plan, at[i], x[i], v[i]);
            else
                ExactMotion(at[i], x[i], v[i]);
        return;
    }
    double xNow = x0, vNow = v0, tNow = 0, aNow = TotalForce(x0, v0, 0) / m;
    for (size_t i = 0; i < n; ++i) {
        const double gap = at[i] - tNow;
        const double steps = gap > 0 && referenceStep > 0 ? std::ceil(gap / referenceStep) : 0;
        for (double s = 0; s < steps; ++s) {
            const double xOld = xNow, vOld = vNow, tOld = tNow, aOld = aNow;
            Rk4Step(xOld, vOld, tOld, aOld, gap / steps, xNow, vNow, tNow, aNow);
        }
        tNow = at[i]; // no drift of the sum of steps
        x[i] = xNow, v[i] = vNow;
    }
}
