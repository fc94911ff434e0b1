// exact_motion.cpp: the closed-form motion of m x'' + c x' + k x = 0, with
// c = b for the viscous law and 0 without damping (see exact_motion.h).
//
// Depends on: model.h.
//
// With g = c / 2m and q = k/m - g^2 every regime has one form:
//   x(t) = e^(-g t) (x0 C(t) + (v0 + g x0) S(t))
//   v(t) = -g x(t) + e^(-g t) ((v0 + g x0) C(t) - q x0 S(t))
// where C' = -q S and S' = C, C(0) = 1, S(0) = 0: cos(w t) and sin(w t) / w
// with w = sqrt(q) when under-damped (q > 0), 1 and t when critically
// damped (q = 0), cosh(s t) and sinh(s t) / s with s = sqrt(-q) when
// over-damped. Unlike the sum of two exponentials, this stays accurate near
// the critical case, where w or s is small.
#include "app/model/exact_motion.h"

#include <cmath>

#include "app/model/model.h"

// sin(z) / z and sinh(z) / z, exact in the limit z = 0.
static double SinOver(double z)
{
    return z == 0.0 ? 1.0 : std::sin(z) / z;
}

static double SinhOver(double z)
{
    return z == 0.0 ? 1.0 : std::sinh(z) / z;
}

bool HasExactMotion()
{
    return damping != Friction && damping != Drag;
}

void ExactMotion(double t, double& x, double& v)
{
    const double c = damping == Viscous ? b : 0.0;
    const double g = c / (2.0 * m);
    const double q = k / m - g * g;
    double C = 1.0, S = t;
    if (q > 0.0) {
        const double w = std::sqrt(q);
        C = std::cos(w * t);
        S = t * SinOver(w * t);
    } else if (q < 0.0) {
        const double s = std::sqrt(-q);
        C = std::cosh(s * t);
        S = t * SinhOver(s * t);
    }
    const double decay = std::exp(-g * t);
    const double lift = v0 + g * x0;
    x = decay * (x0 * C + lift * S);
    v = -g * x + decay * (lift * C - q * x0 * S);
}
