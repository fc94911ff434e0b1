// exact_motion.h: the exact motion of the oscillator for the laws that have
// one in closed form, to measure how far each solution method strays from
// it as dt grows: the laws whose row in damping_laws.h is ClosedForm, a
// force -c v (under-, critically and over-damped, by the sign of
// (c/2m)^2 - k/m): viscous damping and no damping at all (the user-defined
// law, and any code without a law). The other laws have none here.
//
// Depends on: model.h (parameters), damping_laws.h (the laws' rows).
#pragma once

bool HasExactMotion(); // the current damping law has an exact motion
// Position x (m) and velocity v (m/s) at time t (s) of the motion from x0,
// v0 at time 0, with the current m, k, b and damping (b counts as the
// law's coefficient says). Meaningless when HasExactMotion() is false.
void ExactMotion(double t, double& x, double& v);
