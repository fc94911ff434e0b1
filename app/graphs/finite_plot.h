// finite_plot.h: drawing a motion that may hold infinities or NaN (a mass
// of 0, an overflowing time step). A point with a non-finite coordinate has
// no place on a graph: segments and markers that need one are left out, so
// that what is finite is drawn and nothing runs to a pinned corner.
//
// Depends on the toolkit's scales and viewports. Internal to the graph
// presentation (time_graphs.cpp, phase_plot.cpp).
#pragma once

#include <cstdint>

#include "toolkit/plotting/settings.h"

bool PointIsFinite(const DataVector& xs, const DataVector& ys, int16_t i); // both coordinates finite
// The line from point i - 1 to point i, when both are finite.
void DrawFiniteSegment(const DataVector& xs, const DataVector& ys, int16_t i);
// DrawCurve of points 1..n in the current viewport and scale; with a
// non-finite point, only the segments between finite neighbours.
void DrawFiniteCurve(const DataVector& xs, const DataVector& ys, int16_t n);
