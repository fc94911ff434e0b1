// viewports.cpp: the numbered screen rectangles of the viewport table
// (settings.h) and their selection as the clipped drawing window.
//
// Depends on the graphics service, the settings and tables, RealToText and
// FatalError.
#include "toolkit/plotting/viewports.h"

#include "platform/graph.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/settings.h"

static bool IsViewportNumber(int16_t vNum)
{
    return vNum >= 0 && vNum < MaxViewports;
}

void DefineViewport(int16_t vNum, double xLow, double xHigh, double yLow, double yHigh)
{
    if (xLow == xHigh || yLow == yHigh)
        FatalError("Error in definition of bounds of viewport " + RealToText(vNum, 2, 0));
    if (!IsViewportNumber(vNum))
        FatalError("Error in viewport number " + RealToText(vNum, 2, 0) + ".  vNum must be less than 20.");
    const double maxX = GetMaxX(), maxY = GetMaxY();
    ViewportEntry& v = Viewports[vNum];
    v.left = RoundToInt16(xLow * maxX);
    v.right = RoundToInt16(xHigh * maxX);
    v.top = RoundToInt16((1 - yHigh) * maxY);
    v.bottom = RoundToInt16((1 - yLow) * maxY);
}

const ViewportEntry& CurrentViewportEntry()
{
    return Viewports[IsViewportNumber(CurrentViewport) ? CurrentViewport : 0];
}

// A number outside the table selects nothing: the drawing window and
// CurrentViewport stay as they were.
void UseViewport(int16_t vNum)
{
    if (!IsViewportNumber(vNum)) return;
    CurrentViewport = vNum;
    const ViewportEntry& v = Viewports[vNum];
    SetViewPort(v.left, v.top, v.right, v.bottom, true);
}

void ShowViewport(int16_t vNum)
{
    if (!IsViewportNumber(vNum)) return;
    UseViewport(vNum);
    const ViewportEntry& v = Viewports[vNum];
    const int16_t w = RoundToInt16(v.right - v.left), h = RoundToInt16(v.bottom - v.top);
    const PointType corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    SetFillStyle(SolidFill, ViewportColour);
    FillPoly(4, corners);
}
