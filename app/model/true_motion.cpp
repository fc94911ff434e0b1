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

#include <cmath>
#include <numbers>

#include "app/model/damping_laws.h"
#include "app/model/exact_motion.h"
#include "app/model/model.h"

// ---------------------------------------------------------------------------
// Local helpers: friction
// ---------------------------------------------------------------------------
struct HalfSwing {
    double start;    // time of its start (s)
    double x, v;     // state at the start
    double centre;   // c (m)
    double duration; // to the next turning point (s); infinite when stuck
    double sign;     // s, the sign of the velocity during the swing; 0 when stuck
};

static double AngularFrequency()
{
    return std::sqrt(k / m);
}

// The half swing that starts at (x, v) at time `start`.
static HalfSwing StartHalfSwing(double start, double x, double v)
{
    HalfSwing swing{start, x, v, x, INFINITY, 0};
    double s = v > 0 ? 1 : v < 0 ? -1 : 0;
    if (s == 0) {
        if (x == 0 || !(k * std::fabs(x) > b)) return swing; // at rest for ever
        s = x > 0 ? -1 : 1;
    }
    const double w = AngularFrequency();
    swing.sign = s;
    swing.centre = -b * s / k;
    // Phase of the swing about its centre; the velocity is next 0 at w t = phase (mod pi).
    const double phase = std::atan2(v / w, x - swing.centre);
    swing.duration = (phase > 0 ? phase : phase + std::numbers::pi) / w;
    return swing;
}

static HalfSwing NextHalfSwing(const HalfSwing& swing)
{
    const double a = swing.x - swing.centre, w = AngularFrequency();
    const double amplitude = std::sqrt(a * a + (swing.v / w) * (swing.v / w));
    return StartHalfSwing(swing.start + swing.duration, swing.centre + swing.sign * amplitude, 0);
}

static void StateInHalfSwing(const HalfSwing& swing, double t, double& x, double& v)
{
    if (swing.sign == 0) {
        x = swing.x, v = 0;
        return;
    }
    const double w = AngularFrequency(), tau = t - swing.start, a = swing.x - swing.centre;
    x = swing.centre + a * std::cos(w * tau) + swing.v / w * std::sin(w * tau);
    v = -a * w * std::sin(w * tau) + swing.v * std::cos(w * tau);
}

static bool FrictionIsExact()
{
    if (!(m > 0 && k > 0 && dt >= 0 && std::isfinite(m) && std::isfinite(k) && std::isfinite(b)))
        return false;
    const double span = (PointCount - 1) * dt;
    return span * AngularFrequency() / std::numbers::pi + 2 <= MaxHalfSwings;
}

static void ComputeFrictionMotion(MotionSamples& motion)
{
    HalfSwing swing = StartHalfSwing(0, x0, v0);
    for (int16_t i = 1; i <= PointCount; ++i) {
        const double t = (i - 1) * dt;
        // Bounded by FrictionIsExact: at most MaxHalfSwings swings in the span.
        while (swing.sign != 0 && t > swing.start + swing.duration) swing = NextHalfSwing(swing);
        double x = 0, v = 0;
        StateInHalfSwing(swing, t, x, v);
        StoreSample(motion, i, x, v);
    }
}

// ---------------------------------------------------------------------------
// Local helpers: the closed form and the reference
// ---------------------------------------------------------------------------
static void ComputeExactMotion(MotionSamples& motion)
{
    for (int16_t i = 1; i <= PointCount; ++i) {
        double x = 0, v = 0;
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
bool TrueMotionIsExact()
{
    switch (CurrentDampingLaw().trueMotion) {
        case TrueMotionKind::ClosedForm: return true;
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
    if (!TrueMotionIsExact())
        ComputeReferenceMotion(motion);
    else if (CurrentDampingLaw().trueMotion == TrueMotionKind::HalfSwings)
        ComputeFrictionMotion(motion);
    else
        ComputeExactMotion(motion);
}
