// finite_plot.h: drawing a motion that may hold infinities or NaN (a mass
// of 0, an overflowing time step). Points with a non-finite coordinate are
// left out; a scale is fitted to the finite points only, so that preparing
// and animating such a motion ends in bounded time and shows what is finite.
//
// Depends on the toolkit's scales and axes. Internal to the graph
// presentation (graph_layout.cpp, time_graphs.cpp, phase_plot.cpp).
#pragma once

#include <cstdint>

#include "toolkit/settings.h"

bool PointIsFinite(const DataVector& xs, const DataVector& ys, int16_t i); // both coordinates finite
// AutoScale on points 1..n; points that are not finite are skipped and huge
// values are held to a bound that keeps the fitted range finite.
void FitScale(int16_t sNum, const DataVector& xs, const DataVector& ys, int16_t n);
// DrawCurve in the current viewport and scale; segments with a non-finite
// end are skipped.
void DrawFiniteCurve(const DataVector& xs, const DataVector& ys, int16_t n);
