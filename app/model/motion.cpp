// motion.cpp: the model's state and the eight tables of the motion: the
// start-up values, point 1 from the initial conditions and points 2..200 by
// the chosen solution method, with momentum and energies of every point.
//
// Depends on: model.h (force laws in forces.cpp, steps in integration.cpp),
// solution_methods.h (the step of each code).
#include "app/model/model.h"
#include "app/model/solution_methods.h"

double m = StartUpValues.m;
double k = StartUpValues.k;
double b = StartUpValues.b;
double dt = StartUpValues.dt;
double x0 = StartUpValues.x0;
double v0 = StartUpValues.v0;

int16_t method = StartUpValues.method;
int16_t damping = StartUpValues.damping;
int16_t timeDelay = StartUpValues.timeDelay;

int16_t graphKind = StartUpValues.graphKind;
int16_t blockHalfSize = StartUpValues.blockHalfSize;

DataVector times{};
DataVector positions{};
DataVector velocities{};
DataVector accelerations{};
DataVector momenta{};
DataVector potentialEnergies{};
DataVector kineticEnergies{};
DataVector totalEnergies{};

// Momentum and energies of point i, with the current m and k.
static void ComputeEnergies(int16_t i)
{
    momenta[i] = m * velocities[i];
    potentialEnergies[i] = PotentialEnergy(positions[i], velocities[i], times[i]);
    kineticEnergies[i] = m * 0.5 * velocities[i] * velocities[i];
    totalEnergies[i] = kineticEnergies[i] + potentialEnergies[i];
}

void SetDefaults()
{
    const ModelValues& start = StartUpValues;
    m = start.m;
    k = start.k;
    b = start.b;
    dt = start.dt;
    x0 = start.x0;
    v0 = start.v0;
    method = start.method;
    damping = start.damping;
    timeDelay = start.timeDelay;
    graphKind = start.graphKind;
    blockHalfSize = start.blockHalfSize;
    InitialConditions();
    ComputeMotion();
}

void InitialConditions()
{
    times[1] = 0.0;
    positions[1] = x0;
    velocities[1] = v0;
    accelerations[1] = TotalForce(x0, v0, times[1]) / m;
    ComputeEnergies(1);
}

void ComputeMotion()
{
    for (int16_t i = 2; i <= PointCount; ++i) { ComputePoint(i); }
}

void ComputePoint(int16_t i)
{
    if (i < 2 || i > PointCount) {
        return; // no point to compute; keeps the tables' bounds safe
    }
    const int16_t p = static_cast<int16_t>(i - 1);
    // An unknown method: the point keeps its position, velocity, time, acceleration.
    if (const SolutionMethod* chosen = FindSolutionMethod(method))
        chosen->step(positions[p], velocities[p], times[p], accelerations[p], dt, positions[i], velocities[i],
                     times[i], accelerations[i]);
    ComputeEnergies(i);
}
