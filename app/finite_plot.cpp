// finite_plot.cpp: drawing a motion that may hold infinities or NaN.
//
// Depends on toolkit/axes.h (AutoScale), toolkit/scales.h (DrawCurve,
// DrawWorldLine) and toolkit/viewports.h (UseViewport).
#include "app/finite_plot.h"

#include <algorithm>
#include <cmath>

#include "toolkit/axes.h"
#include "toolkit/scales.h"
#include "toolkit/viewports.h"

// Values beyond this are fitted as if they were this: the difference of two
// of them and their widening to whole tic spacings stay finite.
static constexpr double FittingBound = 1e300;

// Finite points of the last fit that needed one (static: 401 reals each).
static DataVector fittedXs, fittedYs;

static bool IsPlottable(double v) { return std::isfinite(v) && std::fabs(v) <= FittingBound; }

static bool AllPlottable(const DataVector& xs, const DataVector& ys, int16_t n)
{
    for (int16_t i = 1; i <= n; ++i)
        if (!IsPlottable(xs[i]) || !IsPlottable(ys[i])) return false;
    return true;
}

bool PointIsFinite(const DataVector& xs, const DataVector& ys, int16_t i)
{
    return std::isfinite(xs[i]) && std::isfinite(ys[i]);
}

void FitScale(int16_t sNum, const DataVector& xs, const DataVector& ys, int16_t n)
{
    if (AllPlottable(xs, ys, n)) {
        AutoScale(sNum, xs, ys, n);
        return;
    }
    int16_t count = 0;
    for (int16_t i = 1; i <= n; ++i) {
        if (!PointIsFinite(xs, ys, i)) continue;
        ++count;
        fittedXs[count] = std::clamp(xs[i], -FittingBound, FittingBound);
        fittedYs[count] = std::clamp(ys[i], -FittingBound, FittingBound);
    }
    if (count == 0) {            // nothing finite: an empty graph around the origin
        fittedXs[1] = 0;
        fittedYs[1] = 0;
        count = 1;
    }
    AutoScale(sNum, fittedXs, fittedYs, count);
}

void DrawFiniteCurve(const DataVector& xs, const DataVector& ys, int16_t n)
{
    bool allFinite = true;
    for (int16_t i = 1; i <= n && allFinite; ++i) allFinite = PointIsFinite(xs, ys, i);
    if (allFinite) {
        DrawCurve(xs, ys, n);
        return;
    }
    UseViewport(CurrentViewport);  // clipped to the panel, as DrawCurve draws
    for (int16_t i = 2; i <= n; ++i)
        if (PointIsFinite(xs, ys, i - 1) && PointIsFinite(xs, ys, i))
            DrawWorldLine(xs[i - 1], ys[i - 1], xs[i], ys[i]);
}
