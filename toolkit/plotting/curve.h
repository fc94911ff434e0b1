// curve.h: the polyline of a curve in world units, on the current scale or
// on scale 0 fitted to the curve first.
#pragma once

#include <cstdint>

#include "toolkit/plotting/settings.h"

void DrawCurve(const DataVector& xs, const DataVector& ys, int16_t n); // polyline 1..n; scale 0 autoscales
