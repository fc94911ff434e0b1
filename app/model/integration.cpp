// integration.cpp: one fixed time step of the motion by each of the three
// solution methods. Every operation is done in the order written below, so
// the tables are bit-identical on every machine (built without contraction).
//
// Depends on: model.h (m and TotalForce).
#include "app/model/model.h"

void EulerStep(double x, double v, double t, double, double step, double& xNew, double& vNew, double& tNew,
               double& aNew)
{
    xNew = x + step * v;
    vNew = v + (step * TotalForce(x, v, t)) / m; // force at the old state
    tNew = t + step;
    aNew = TotalForce(xNew, vNew, tNew) / m;
}

// Midpoint form; the midpoint velocity uses the stored acceleration a of the
// previous point, even when it no longer matches the current laws.
void Rk2Step(double x, double v, double t, double a, double step, double& xNew, double& vNew, double& tNew,
             double& aNew)
{
    const double tMid = t + step * 0.5;
    const double xMid = x + (v * 0.5) * step;
    const double vMid = v + (a * 0.5) * step;
    const double aMid = TotalForce(xMid, vMid, tMid) / m;
    tNew = t + step;
    xNew = x + vMid * step;
    vNew = v + aMid * step;
    aNew = TotalForce(xNew, vNew, tNew) / m;
}

StateVector Derivatives(StateVector y, double t)
{
    return {0.0, y[2], TotalForce(y[1], y[2], t) / m};
}

// step times the derivatives at (y1, y2, t).
static StateVector Increment(double y1, double y2, double t, double step)
{
    const StateVector d = Derivatives({0.0, y1, y2}, t);
    return {0.0, step * d[1], step * d[2]};
}

void Rk4Step(double x, double v, double t, double, double step, double& xNew, double& vNew, double& tNew,
             double& aNew)
{
    const double tHalf = t + step / 2.0;
    const StateVector y = {0.0, x, v};
    const StateVector k1 = Increment(y[1], y[2], t, step);
    const StateVector k2 = Increment(y[1] + k1[1] / 2.0, y[2] + k1[2] / 2.0, tHalf, step);
    const StateVector k3 = Increment(y[1] + k2[1] / 2.0, y[2] + k2[2] / 2.0, tHalf, step);
    const double tEnd = t + step;
    const StateVector k4 = Increment(y[1] + k3[1], y[2] + k3[2], tEnd, step);
    // Each increment divided before it is added, left to right.
    xNew = x + k1[1] / 6.0 + k2[1] / 3.0 + k3[1] / 3.0 + k4[1] / 6.0;
    vNew = v + k1[2] / 6.0 + k2[2] / 3.0 + k3[2] / 3.0 + k4[2] / 6.0;
    tNew = tEnd;
    aNew = TotalForce(xNew, vNew, tNew) / m;
}
