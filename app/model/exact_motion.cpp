// exact_motion.cpp: the closed-form motion of m x'' + c x' + k x = 0, with
// c the coefficient of the law's row (damping_laws.h; see exact_motion.h).
//
// Depends on: model.h, damping_laws.h.
//
// With g = c / 2m and q = k/m - g^2 every regime has one form:
//   x(t) = e^(-g t) (x0 C(t) + (v0 + g x0) S(t))
//   v(t) = -g x(t) + e^(-g t) ((v0 + g x0) C(t) - q x0 S(t))
// where C' = -q S and S' = C, C(0) = 1, S(0) = 0: cos(w t) and sin(w t) / w
// with w = sqrt(q) when under-damped (q > 0), 1 and t when critically
// damped (q = 0), cosh(s t) and sinh(s t) / s with s = sqrt(-q) when
// over-damped (computed as OverDampedMotion says). Unlike the sum of two
// exponentials, this stays accurate near the critical case, where w or s is
// small.
#include "app/model/exact_motion.h"

#include <cmath>

#include "app/model/damping_laws.h"
#include "app/model/model.h"

// sin(z) / z, exact in the limit z = 0.
static double SinOver(double z)
{
    return z == 0.0 ? 1.0 : std::sin(z) / z;
}

// (1 - e^(-z)) / z, exact in the limit z = 0 and for small z.
static double ExpFallOver(double z)
{
    return z == 0.0 ? 1.0 : -std::expm1(-z) / z;
}

bool HasExactMotion()
{
    return CurrentDampingLaw().trueMotion == TrueMotionKind::ClosedForm;
}

// The over-damped motion, with r1 = s - g the slower root and e = e^(-2st):
//   e^(-gt) cosh(st)     = e^(r1 t) (1 + e) / 2
//   e^(-gt) sinh(st) / s = e^(r1 t) (1 - e) / 2s
// so that no factor overflows where e^(-gt) underflows (b of 1000 and
// more); the velocity's terms, written the same way, do not cancel.
static void OverDampedMotion(double t, double g, double s, double& x, double& v)
{
    // s - g loses every digit when g >> s - g; s^2 - g^2 = -k/m does not.
    const double r1 = g > 0.0 ? -(k / m) / (s + g) : s - g;
    const double grow = std::exp(r1 * t);
    const double e = std::exp(-2.0 * s * t);
    const double sinhPart = t * ExpFallOver(2.0 * s * t); // (1 - e) / 2s
    const double lift = v0 + g * x0;
    x = grow * (x0 * (1.0 + e) / 2.0 + lift * sinhPart);
    v = grow * (x0 * (r1 - (s + g) * e) / 2.0 + lift * (e + r1 * sinhPart));
}

void ExactMotion(double t, double& x, double& v)
{
    const double c = HasExactMotion() ? CurrentDampingLaw().linearCoefficient() : 0.0;
    const double g = c / (2.0 * m);
    const double q = k / m - g * g;
    if (q < 0.0) {
        OverDampedMotion(t, g, std::sqrt(-q), x, v);
        return;
    }
    double C = 1.0, S = t;
    if (q > 0.0) {
        const double w = std::sqrt(q);
        C = std::cos(w * t);
        S = t * SinOver(w * t);
    }
    const double decay = std::exp(-g * t);
    const double lift = v0 + g * x0;
    x = decay * (x0 * C + lift * S);
    v = -g * x + decay * (lift * C - q * x0 * S);
}
