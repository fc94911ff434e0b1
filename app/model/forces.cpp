// forces.cpp: the force laws acting on the mass and the spring's potential
// energy. Pure functions of (x, v, t) that read k, b and damping at every
// call, so a change of setting takes effect with the next computation.
//
// Depends on: model.h (parameters), damping_laws.h (the law of each code).
#include <cmath>

#include "app/model/damping_laws.h"
#include "app/model/model.h"

double SpringForce(double x, double, double)
{
    return (-k) * x;
}

double ViscousForce(double, double v, double)
{
    return (-b) * v;
}

double FrictionForce(double, double v, double)
{
    if (!(std::fabs(v) > 0.0)) {
        return 0.0; // at rest (and for a NaN velocity)
    }
    return v > 0.0 ? -b : b;
}

double DragForce(double, double v, double)
{
    return ((-b) * v) * std::sqrt(v * v);
}

double UserForce(double, double, double)
{
    return 0.0;
}

double DampingForce(double x, double v, double t)
{
    return CurrentDampingLaw().force(x, v, t); // a code without a law: no damping, the spring alone
}

double TotalForce(double x, double v, double t)
{
    const double spring = SpringForce(x, v, t);
    return spring + DampingForce(x, v, t);
}

double PotentialEnergy(double x, double, double)
{
    return ((k * x) * x) / 2.0;
}
