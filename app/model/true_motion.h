// true_motion.h: the true motion that the methods lab measures the three
// solution methods against, sampled at the 200 times (i - 1) * dt.
//
// Exact where the law's row (damping_laws.h) says how: ClosedForm, the
// closed form of exact_motion.h (viscous damping and no damping);
// HalfSwings, the piecewise motion of half swings about centres shifted by
// b/k, ending when the spring no longer overcomes the friction. Otherwise
// (Reference, as drag; half swings backwards in time, without a positive
// mass and spring, or with more of them than MaxHalfSwings) a reference:
// RK4 at dt / ReferenceSteps, sampled at the same times.
//
// Depends on: model.h (parameters, laws, Rk4Step), damping_laws.h,
// solution_methods.h (StepFunction), exact_motion.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/model/solution_methods.h"
#include "toolkit/data_vector.h"

constexpr int16_t ReferenceSteps = 256;  // reference steps per time step dt
constexpr double MaxHalfSwings = 100000; // more than this: the reference instead

// A motion at points 1..PointCount, point i at time (i - 1) * dt.
struct MotionSamples {
    DataVector times;         // (i - 1) * dt (s)
    DataVector positions;     // x (m)
    DataVector velocities;    // v (m/s)
    DataVector totalEnergies; // PotentialEnergy + m * 0.5 * v * v (J)
};

bool TrueMotionIsExact();     // exact (closed form or piecewise) rather than the reference
const char* TrueMotionName(); // "exact" or "reference", for the legends
// The true motion from x0, v0 with the current data and damping law. Bounded
// work whatever the data; a mass of 0 gives NaN, as it does to the methods.
void ComputeTrueMotion(MotionSamples& motion);
// x (m) and v (m/s) of the exact true motion at time t (s), as the lab's
// samples have them; only where TrueMotionIsExact().
void ExactTrueMotion(double t, double& x, double& v);
// The true motion at the increasing times[0..n) (s, from 0), into x and v:
// the same laws as above, the reference's steps no longer than
// referenceStep. For a fit to a measurement's samples.
void TrueMotionAtTimes(const double* times, size_t n, double referenceStep, double* x, double* v);
// Point i of samples: time, position, velocity and the total energy.
void StoreSample(MotionSamples& samples, int16_t i, double x, double v);

// samples from the state x, v, t, a as point 1, each next point after
// stepsPerPoint steps of dt / stepsPerPoint.
void IntegrateSamples(StepFunction step, int16_t stepsPerPoint, double x, double v, double t, double a,
                      MotionSamples& samples);
