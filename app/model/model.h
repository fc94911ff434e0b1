// model.h: the oscillator model. A mass m on a spring of constant k with one
// of four damping laws, followed for PointCount points of fixed step dt.
//
// Depends on: toolkit/data_vector.h for DataVector only; nothing else of the
// toolkit or the platform.
//
// Everything here is global and lives for the whole run. The computation
// allocates nothing and keeps no state besides these tables. No value is
// validated: a mass of 0 or an overflow leaves infinities or NaN in the
// tables (IEEE arithmetic, no traps); callers that show them must cope.
//
// Files: motion.cpp (state, tables, SetDefaults, InitialConditions,
// ComputeMotion, ComputePoint), forces.cpp (force laws, PotentialEnergy),
// integration.cpp (EulerStep, Rk2Step, Rk4Step, Derivatives). Which laws
// and methods there are, and what goes with each code, is said once, by the
// tables of damping_laws.h and solution_methods.h.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/data_vector.h"

// ---------------------------------------------------------------------------
// Codes
// ---------------------------------------------------------------------------
// IntegrationMethod codes (the setting `method`), the rows of
// solution_methods.h. Any other code computes nothing: the points stay.
constexpr int16_t Euler = 1;
constexpr int16_t RK2 = 2;
constexpr int16_t RK4 = 3;

// DampingLaw codes (the setting `damping`), the rows of damping_laws.h. Any
// other code applies no damping force: the motion is that of the spring alone.
constexpr int16_t Viscous = 1;
constexpr int16_t Friction = 2;
constexpr int16_t Drag = 3;
constexpr int16_t UserDefined = 4;

// Points of the motion, in table entries 1..PointCount.
constexpr int16_t PointCount = 200;

// ---------------------------------------------------------------------------
// Parameters (data screen)
// ---------------------------------------------------------------------------
extern double m;  // mass (kg)
extern double k;  // spring constant (N/m)
extern double b;  // damping coefficient (N.s/m)
extern double dt; // time step (s)
extern double x0; // initial position (m)
extern double v0; // initial velocity (m/s)

// ---------------------------------------------------------------------------
// Settings (options screen); plain integers, any value is stored
// ---------------------------------------------------------------------------
extern int16_t method;    // IntegrationMethod code
extern int16_t damping;   // DampingLaw code
extern int16_t timeDelay; // pause after each animated point (ms)

// ---------------------------------------------------------------------------
// Display settings kept with the model
// ---------------------------------------------------------------------------
extern int16_t graphKind;     // graph set shown; 1 time graphs, 2 phase plot
extern int16_t blockHalfSize; // half side (pixels) of the mass's square in the phase animation

// The start-up values of all of the above, the one list: the globals start
// with them and SetDefaults puts them back.
struct ModelValues {
    double m, k, b, dt, x0, v0;
    int16_t method, damping, timeDelay, graphKind, blockHalfSize;
};
constexpr ModelValues StartUpValues = {.m = 2.0,
                                       .k = 0.8,
                                       .b = 0.1,
                                       .dt = 0.15,
                                       .x0 = 0.0,
                                       .v0 = 0.8,
                                       .method = RK4,
                                       .damping = Viscous,
                                       .timeDelay = 5,
                                       .graphKind = 1,
                                       .blockHalfSize = 5};

// ---------------------------------------------------------------------------
// Tables of the motion: entry i is point i, 1..PointCount. Entries above
// PointCount are unused, except totalEnergies[201], which the energy graph
// sets to 0 before scaling its axis.
// ---------------------------------------------------------------------------
extern DataVector times;             // time (s); times[1] = 0
extern DataVector positions;         // position x (m)
extern DataVector velocities;        // velocity v (m/s)
extern DataVector accelerations;     // TotalForce / m when the point was written (m/s^2)
extern DataVector momenta;           // m * v (kg m/s)
extern DataVector potentialEnergies; // k * x * x / 2 (J)
extern DataVector kineticEnergies;   // m * 0.5 * v * v (J)
extern DataVector totalEnergies;     // kinetic + potential (J)

// ---------------------------------------------------------------------------
// Motion (motion.cpp)
// ---------------------------------------------------------------------------
void SetDefaults();           // StartUpValues, then InitialConditions and ComputeMotion
void InitialConditions();     // point 1 of all eight tables from x0, v0 and the current laws
void ComputeMotion();         // points 2..PointCount in increasing order, by ComputePoint
void ComputePoint(int16_t i); // point i (2..PointCount) from point i - 1 with `method`

// ---------------------------------------------------------------------------
// Force laws (forces.cpp): pure functions of position x (m), velocity
// v (m/s) and time t (s), reading k, b and damping at every call. Forces in
// newtons; PotentialEnergy in joules. None of them uses t.
// ---------------------------------------------------------------------------
double SpringForce(double x, double v, double t);     // (-k) * x
double ViscousForce(double x, double v, double t);    // (-b) * v
double FrictionForce(double x, double v, double t);   // -b for v > 0, +b for v < 0, 0 at rest
double DragForce(double x, double v, double t);       // ((-b) * v) * sqrt(v * v)
double UserForce(double x, double v, double t);       // 0 always
double DampingForce(double x, double v, double t);    // the law chosen by `damping`; 0 for an unknown code
double TotalForce(double x, double v, double t);      // SpringForce + DampingForce
double PotentialEnergy(double x, double v, double t); // ((k * x) * x) / 2

// ---------------------------------------------------------------------------
// Integration methods (integration.cpp). In: position, velocity, time and
// stored acceleration of the previous point, and the step. Out: the new
// point, aNew = TotalForce(xNew, vNew, tNew) / m. No state between calls.
// ---------------------------------------------------------------------------
// (position, velocity) in entries 1 and 2; entry 0 is unused.
using StateVector = std::array<double, 3>;

void EulerStep(double x, double v, double t, double a, double step, double& xNew, double& vNew, double& tNew,
               double& aNew); // ignores a
void Rk2Step(double x, double v, double t, double a, double step, double& xNew, double& vNew, double& tNew,
             double& aNew); // midpoint; a gives the midpoint velocity
void Rk4Step(double x, double v, double t, double a, double step, double& xNew, double& vNew, double& tNew,
             double& aNew);                       // classical RK4; ignores a
StateVector Derivatives(StateVector y, double t); // (y[2], TotalForce(y[1], y[2], t) / m)
