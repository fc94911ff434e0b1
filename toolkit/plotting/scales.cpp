// scales.cpp: the numbered world scales (table in settings.h), the mapping
// of world points to pixels of the current viewport, the world line and
// marker, and the mapping of the mouse pointer back to world values.
//
// Depends on the graphics service, the text map (a marker is no word), the
// settings and tables, the viewports, FatalError and ReadPointer; nothing
// of the axes (DrawCurve, which may fit scale 0 first, is in curve.cpp).
#include "toolkit/plotting/scales.h"
#include "platform/text_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graph.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/viewports.h"

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

// A world value pinned into [low, high], the upper bound applied first; NaN
// goes to the low bound.
static double PinToRange(double value, double low, double high)
{
    if (std::isnan(value)) return low;
    if (value > high) value = high;
    if (value < low) value = low;
    return value;
}

// Pixels from the start of an axis of `extent` pixels for a world offset
// along a world span: (extent / span) * offset, in that order, while the
// factor is finite. A span that overflows or is too small for a finite
// factor is worked in halves, so no infinity meets a zero. Any result lies
// on the axis; a span of zero gives its start.
static int16_t AxisPixel(int extent, double from, double to, double low, double high)
{
    const double factor = extent / (high - low);
    double pixels = factor * (to - from);
    if (!std::isfinite(factor) || !std::isfinite(high - low))
        pixels = extent * ((to / 2 - from / 2) / (high / 2 - low / 2));
    if (std::isnan(pixels)) pixels = 0;
    pixels = std::clamp<double>(pixels, std::min(0, extent), std::max(0, extent));
    return RoundToInt16(pixels);
}

// World distance covered by `pixel` pixels of an axis of `extent` pixels
// spanning [low, high]: ((high - low) / extent) * pixel, halved where the
// span overflows.
static double AxisDistance(int pixel, int extent, double low, double high)
{
    const double factor = (high - low) / extent;
    if (std::isfinite(factor)) return factor * pixel;
    return (high / 2 - low / 2) / extent * pixel * 2;
}

// ---------------------------------------------------------------------------
// Scale table
// ---------------------------------------------------------------------------

static bool IsScaleNumber(int16_t sNum)
{
    return sNum >= 0 && sNum < MaxScales;
}

void DefineScale(int16_t sNum, double xLow, double xHigh, double yLow, double yHigh)
{
    if (xLow == xHigh || yLow == yHigh)
        FatalError("Error in definition of scale values for scale " + RealToText(sNum, 2, 0));
    if (!IsScaleNumber(sNum))
        FatalError("Error in scale number " + RealToText(sNum, 2, 0) + ".  sNum must be less than 20.");
    Scales[sNum] = {xLow, yLow, xHigh, yHigh};
    CurrentScale = sNum;
}

const ScaleEntry& CurrentScaleEntry()
{
    return Scales[IsScaleNumber(CurrentScale) ? CurrentScale : 0];
}

// A number outside the table changes nothing.
void UseScale(int16_t sNum)
{
    if (IsScaleNumber(sNum)) CurrentScale = sNum;
}

// ---------------------------------------------------------------------------
// World to pixels and the drawing primitives
// ---------------------------------------------------------------------------

void WorldToPixel(double x, double y, int16_t& px, int16_t& py)
{
    const ViewportEntry& v = CurrentViewportEntry();
    const ScaleEntry& s = CurrentScaleEntry();
    const double xc = PinToRange(x, s.xLow, s.xHigh);
    const double yc = PinToRange(y, s.yLow, s.yHigh);
    px = AxisPixel(v.right - v.left, s.xLow, xc, s.xLow, s.xHigh);
    py = AxisPixel(v.bottom - v.top, yc, s.yHigh, s.yLow, s.yHigh);
}

void DrawWorldLine(double x1, double y1, double x2, double y2)
{
    int16_t px1, py1, px2, py2;
    WorldToPixel(x1, y1, px1, py1);
    WorldToPixel(x2, y2, px2, py2);
    Line(px1, py1, px2, py2);
}

void DrawMarker(double x, double y, char ch)
{
    int16_t px, py;
    WorldToPixel(x, y, px, py);
    const char text[2] = {ch, '\0'};
    SetTextJustify(CenterText, MiddleText);
    TextMapMarks(true); // a point of a plot, no word to read out
    OutTextXY(px, py, text);
    TextMapMarks(false);
    SetTextJustify(LeftText, TopText);
}

// ---------------------------------------------------------------------------
// Pointer to world
// ---------------------------------------------------------------------------

void PointerToWorld(double& X, double& Y, int16_t vNum, int16_t sNum, bool& inside)
{
    // Without a mouse ReadPointer leaves these: a position beyond every
    // viewport edge that a 16-bit table can hold.
    uint16_t px = std::numeric_limits<uint16_t>::max(), py = px, buttons = 0;
    ReadPointer(px, py, buttons);
    if (vNum < 0 || vNum >= MaxViewports || !IsScaleNumber(sNum)) {
        X = 0;
        Y = 0;
        inside = false;
        return;
    }
    const ViewportEntry& v = Viewports[vNum];
    const ScaleEntry& s = Scales[sNum];
    // A viewport of no width or height has no factor: the low bound then.
    const int w = v.right - v.left, h = v.bottom - v.top;
    X = w == 0 ? s.xLow : AxisDistance(px - v.left, w, s.xLow, s.xHigh) + s.xLow;
    Y = h == 0 ? s.yLow : s.yHigh - AxisDistance(py - v.top, h, s.yLow, s.yHigh);
    inside = v.left <= px && px <= v.right && v.top <= py && py <= v.bottom;
}
