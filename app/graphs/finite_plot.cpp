// finite_plot.cpp: drawing a motion that may hold infinities or NaN.
//
// Depends on the plotting toolkit's curve.h (DrawCurve), scales.h
// (DrawWorldLine) and viewports.h (UseViewport).
#include "app/graphs/finite_plot.h"

#include <cmath>

#include "toolkit/plotting/curve.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

bool PointIsFinite(const DataVector& xs, const DataVector& ys, int16_t i)
{
    return std::isfinite(xs[i]) && std::isfinite(ys[i]);
}

void DrawFiniteSegment(const DataVector& xs, const DataVector& ys, int16_t i)
{
    if (PointIsFinite(xs, ys, i - 1) && PointIsFinite(xs, ys, i))
        DrawWorldLine(xs[i - 1], ys[i - 1], xs[i], ys[i]);
}

void DrawFiniteCurve(const DataVector& xs, const DataVector& ys, int16_t n)
{
    bool allFinite = true;
    for (int16_t i = 1; i <= n && allFinite; ++i) allFinite = PointIsFinite(xs, ys, i);
    if (allFinite) {
        DrawCurve(xs, ys, n);
        return;
    }
    UseViewport(CurrentViewport); // clipped to the panel, as DrawCurve draws
    for (int16_t i = 2; i <= n; ++i) DrawFiniteSegment(xs, ys, i);
}
