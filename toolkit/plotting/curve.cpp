// curve.cpp: DrawCurve, the one world drawing primitive that may fit a
// scale: while scale 0 is current, every curve refits it to its own data
// and draws new axes first. Kept apart from scales.cpp so that the scale
// mapping needs nothing of the axes.
//
// Depends on the graphics service, the viewports, the scales (WorldToPixel)
// and the axes (AutoScale).
#include "toolkit/plotting/curve.h"

#include <algorithm>

#include "platform/graph.h"
#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

void DrawCurve(const DataVector& xs, const DataVector& ys, int16_t n)
{
    const ViewportEntry& v = CurrentViewportEntry();
    SetViewPort(v.left, v.top, v.right, v.bottom, true);
    if (CurrentScale == 0) AutoScale(0, xs, ys, n);
    const int last = std::min<int>(n, DataVectorSize);
    int16_t px, py;
    WorldToPixel(xs[1], ys[1], px, py);
    MoveTo(px, py);
    for (int i = 2; i <= last; ++i) {
        WorldToPixel(xs[i], ys[i], px, py);
        LineTo(px, py);
    }
}
