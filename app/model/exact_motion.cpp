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
#include "toolkit/portable_math/portable_math.h"

// sin(z) / z, exact in the limit z = 0.
static double SinOver(double z)
{
    return z == 0.0 ? 1.0 : PortableSin(z) / z;
}

// (1 - e^(-z)) / z, exact in the limit z = 0 and for small z.
static double ExpFallOver(double z)
{
    return z == 0.0 ? 1.0 : -PortableExpm1(-z) / z;
}

// Damping rates above this have a square beyond a double.
static constexpr double LargeRate = 1e150;

bool HasExactMotion()
{
    return CurrentDampingLaw().trueMotion == TrueMotionKind::ClosedForm;
}

// The over-damped motion, with r1 = s - g the slower root, e = e^(-2st)
// and sigma = s / |g|:
//   e^(-gt) cosh(st)     = e^(r1 t) (1 + e) / 2
//   e^(-gt) sinh(st) / s = e^(r1 t) (1 - e) / 2s
// so that no factor overflows where e^(-gt) underflows (b of 1000 and
// more). g (1 - e) / 2s is written (1 - e) / 2 sigma and the terms are
// grouped by x0 and v0, so that none overflows or cancels for a damping
// whose g^2 is beyond a double (b = 1e200, m = 1e-300).
static void OverDampedMotion(double t, double g, double s, double sigma, double r1, double& x, double& v)
{
    const double fall = t > 0 ? -PortableExpm1(-2.0 * s * t) : 0.0; // 1 - e
    const double e = t > 0 ? PortableExp(-2.0 * s * t) : 1.0;
    const double grow = PortableExp(r1 * t);
    // (1 - e) / 2s, exact for small st; 0 once s itself overflows.
    const double sinhPart = std::isfinite(s) ? t * ExpFallOver(2.0 * s * t) : 0.0;
    const double gSinhPart =
        std::isfinite(s) && std::fabs(g) <= LargeRate ? g * sinhPart : std::copysign(fall / (2.0 * sigma), g);
    x = grow * (x0 * ((1.0 + e) / 2.0 + gSinhPart) + v0 * sinhPart);
    v = grow * (v0 * (e + r1 * sinhPart) + x0 * r1 * (fall / 2.0 + gSinhPart));
}

// The damping rate g = c / 2m and, where it is over-damped, s and the
// slower root r1. A g whose square is beyond a double is handled through
// r = k/m / g^2 = 4 m k / c^2, which stays a number.
static bool OverDampedRates(double c, double g, double& s, double& sigma, double& r1)
{
    if (std::fabs(g) <= LargeRate && std::isfinite(k / m)) {
        const double q = k / m - g * g;
        if (!(q < 0.0)) return false;
        s = std::sqrt(-q);
        sigma = s / std::fabs(g);
        // s - g loses every digit when g >> s - g; s^2 - g^2 = -k/m does not.
        r1 = g > 0.0 ? -(k / m) / (s + g) : s - g;
        return true;
    }
    const double r = (4.0 * m / c) * (k / c);
    if (!(r < 1.0)) return false;
    sigma = std::sqrt(1.0 - r);
    s = std::fabs(g) * sigma;
    r1 = g > 0.0 ? -2.0 * k / (c * (1.0 + sigma)) : s - g;
    return true;
}

void ExactMotion(double t, double& x, double& v)
{
    const double c = HasExactMotion() ? CurrentDampingLaw().linearCoefficient() : 0.0;
    const double g = c / (2.0 * m);
    double s = 0, sigma = 0, r1 = 0;
    if (OverDampedRates(c, g, s, sigma, r1)) {
        OverDampedMotion(t, g, s, sigma, r1, x, v);
        return;
    }
    const double q = k / m - g * g;
    double C = 1.0, S = t;
    if (q > 0.0) {
        const double w = std::sqrt(q);
        C = PortableCos(w * t);
        S = t * SinOver(w * t);
    }
    const double decay = PortableExp(-g * t);
    const double lift = v0 + g * x0;
    x = decay * (x0 * C + lift * S);
    v = -g * x + decay * (lift * C - q * x0 * S);
}
