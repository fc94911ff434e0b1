// axes.cpp: automatic scaling to data, axes with tic marks and tic labels,
// and the titles and captions placed around a viewport.
//
// Depends on the graphics service, the settings and tables, the scales and
// world drawing of scales.cpp, ShowMessage, RealToText and WaitForKey.
//
// NOTE: data can hold infinities, NaN and values near the limits of a
// double. Every loop here is bounded and every bound it defines is finite
// and ordered, whatever the data.
#include "toolkit/plotting/axes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/graph.h"
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/viewports.h"

// ---------------------------------------------------------------------------
// Types and constants
// ---------------------------------------------------------------------------

struct AxisFit { // one axis of an automatic scale, world units
    double low;
    double high;
    double spacing; // a power of ten: the tic spacing
};

static constexpr size_t TicLabelLength = 5;
static constexpr int MaxTicsPerPass = 101; // 100 spacings hold 101 tics
static constexpr double MaxTicSpacings = 100;

// ---------------------------------------------------------------------------
// Local helpers: automatic scaling
// ---------------------------------------------------------------------------

// Smallest and largest finite value of points 1..n (only point 1 when n is
// below 2); 0 and 0 when none is finite.
static void FiniteExtent(const DataVector& values, int16_t n, double& lowest, double& highest)
{
    const int last = std::clamp<int>(n, 1, DataVectorSize);
    bool found = false;
    lowest = highest = 0;
    for (int i = 1; i <= last; ++i) {
        const double v = values[i];
        if (!std::isfinite(v)) continue;
        if (!found) {
            lowest = highest = v;
            found = true;
        }
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
}

// The power of ten that puts the range between 1 and 10 spacings (10
// included). A range that overflows starts one decade up; the spacing stays
// a normal number, so no division by it can overflow or meet zero.
static double DecadeSpacing(double lowest, double highest)
{
    double range = highest - lowest, spacing = 1;
    if (!std::isfinite(range)) {
        range = highest / 10 - lowest / 10;
        spacing = 10;
    }
    while (range > 10) {
        range = range / 10;
        spacing = spacing * 10;
    }
    while (range < 1 && range != 0 && spacing / 10 >= DBL_MIN) {
        range = range * 10;
        spacing = spacing / 10;
    }
    return spacing;
}

// Equal values beyond 2^53 that a unit cannot part: one decade of the
// value's size on either side, on whole decades.
static void WidenByMagnitude(double value, AxisFit& fit)
{
    fit.spacing = std::pow(10.0, std::floor(std::log10(std::fabs(value))));
    fit.low = fit.spacing * (std::floor(value / fit.spacing) - 1);
    fit.high = fit.spacing * (std::ceil(value / fit.spacing) + 1);
}

static AxisFit FitAxis(double lowest, double highest)
{
    AxisFit fit;
    fit.spacing = DecadeSpacing(lowest, highest);
    fit.low = fit.spacing * std::floor(lowest / fit.spacing);
    fit.high = fit.spacing * std::ceil(highest / fit.spacing);
    if (std::fabs(fit.high - fit.low) < 0.000001) {
        // Widened by one world unit, so the spacing is one unit too: one fitted
        // to a tiny range would put millions of tics on the widened one.
        fit.high = fit.high + 1;
        fit.low = fit.low - 1;
        fit.spacing = 1;
    }
    if (!(fit.low < fit.high)) WidenByMagnitude(lowest, fit);
    fit.low = std::clamp(fit.low, -DBL_MAX, DBL_MAX);
    fit.high = std::clamp(fit.high, -DBL_MAX, DBL_MAX);
    return fit;
}

static double AxisOrigin(const AxisFit& fit)
{
    return fit.low <= 0 && 0 <= fit.high ? 0 : fit.low;
}

// ---------------------------------------------------------------------------
// Local helpers: tic labels
// ---------------------------------------------------------------------------

// Decimals of a tic label by spacing; below 0.001 as many as the spacing needs.
static int16_t TicDecimals(double spacing)
{
    if (spacing >= 1) return 0;
    if (spacing >= 0.1) return 1;
    if (spacing >= 0.01) return 2;
    // The relative margin keeps a power of ten computed by divisions in its own band.
    int16_t decimals = 3;
    for (double limit = 0.001; spacing < limit * (1 - 1e-9) && decimals < 20; limit /= 10) ++decimals;
    return decimals;
}

// Shortest exponent form of at most five characters with as many digits as
// fit: 1.5e5, -2e6, 1e99. Where not even one digit fits (three-digit
// exponents) a large value keeps its order of magnitude (-e100) and a tiny
// one reads as about zero (~0).
static std::string ShortExponentText(double value)
{
    int exponent = 0;
    for (int digits = 3; digits >= 0; --digits) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*e", digits, value);
        std::string mantissa(buffer);
        const size_t e = mantissa.find('e');
        exponent = std::atoi(buffer + e + 1);
        mantissa.resize(e);
        if (mantissa.find('.') != std::string::npos) {
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        const std::string text = mantissa + "e" + std::to_string(exponent);
        if (text.size() <= TicLabelLength) return text;
    }
    if (std::fabs(value) < 1) return "~0";
    return (value < 0 ? "-e" : "e") + std::to_string(exponent);
}

// Characters before the decimal point, leading blanks left out.
static size_t WholePartLength(const std::string& text)
{
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    const size_t point = text.find('.');
    return (point == std::string::npos ? text.size() : point) - start;
}

// Below a spacing of 0.001 a fraction is written as a whole number of
// spacings with the spacing's exponent (12e-4), so that neighbouring tics
// read differently and a zero reached by repeated subtraction reads 0.
static std::string FineTicText(double value, double spacing)
{
    double count = std::nearbyint(value / spacing);
    if (count == 0) return "0";
    // The spacing is a power of ten, give or take the rounding of its divisions.
    int exponent = static_cast<int>(std::lround(std::log10(spacing)));
    while (std::fmod(count, 10) == 0 && std::fabs(count) >= 10) count /= 10, ++exponent;
    if (std::fabs(count) < 1e5) {
        const std::string text = std::to_string(static_cast<long>(count)) + "e" + std::to_string(exponent);
        if (text.size() <= TicLabelLength) return text;
    }
    return ShortExponentText(value);
}

static bool FinerThanThousandth(double spacing)
{
    return spacing < 0.001 * (1 - 1e-9);
}

std::string TicLabelText(double value, double spacing, int16_t width)
{
    if (FinerThanThousandth(spacing) && std::fabs(value) < 1) return FineTicText(value, spacing);
    const std::string text = RealToText(value, width, TicDecimals(spacing));
    if (text.size() <= TicLabelLength) return text;
    // Cutting decimals keeps the value readable; cutting whole digits does not.
    if (WholePartLength(text) > TicLabelLength) return ShortExponentText(value);
    return text.substr(0, TicLabelLength);
}

// ---------------------------------------------------------------------------
// Local helpers: axes and tics
// ---------------------------------------------------------------------------

// (high - low) * factor, from the halves of the bounds when the span overflows.
static double SpanTimes(double low, double high, double factor)
{
    const double span = high - low;
    return std::isfinite(span) ? span * factor : high * factor - low * factor;
}

// (high - low) / spacing, likewise.
static double SpacingsAcross(double low, double high, double spacing)
{
    const double span = high - low;
    return std::isfinite(span) ? span / spacing : high / spacing - low / spacing;
}

static void SelectCurrentViewportUnclipped()
{
    const ViewportEntry& v = CurrentViewportEntry();
    SetViewPort(v.left, v.top, v.right, v.bottom, false);
}

static void LabelXTic(double xt, double xTic, const ScaleEntry& s)
{
    SelectCurrentViewportUnclipped();
    const int16_t width = xTic > 10 ? 4 : 3;
    const std::string label = TicLabelText(xt, xTic, width);
    int16_t px, py;
    WorldToPixel(xt, s.yLow, px, py);
    SetTextJustify(CenterText, TopText);
    OutTextXY(px, RoundToInt16(py + 6), label.c_str());
    SetTextJustify(LeftText, TopText);
}

static void LabelYTic(double yt, double yTic, const ScaleEntry& s)
{
    SelectCurrentViewportUnclipped();
    const std::string label = TicLabelText(yt, yTic, 4);
    int16_t px, py;
    WorldToPixel(s.xLow, yt, px, py);
    SetTextJustify(RightText, MiddleText);
    OutTextXY(RoundToInt16(px - 5), py, label.c_str());
    SetTextJustify(LeftText, TopText);
}

// The next tic of a pass; false when the pass is over: the tic limit is
// reached or the spacing no longer moves the value.
static bool NextTic(double& value, double step, int& count)
{
    const double next = value + step;
    if (next == value || ++count >= MaxTicsPerPass) return false;
    value = next;
    return true;
}

static void DrawXTics(double xOrigin, double xTic, const ScaleEntry& s)
{
    const double length = SpanTimes(s.yLow, s.yHigh, 0.02);
    int count = 0;
    for (double xt = xOrigin; xt <= s.xHigh;) {
        DrawWorldLine(xt, s.yLow, xt, s.yLow + length);
        LabelXTic(xt, xTic, s);
        DrawWorldLine(xt, s.yHigh, xt, s.yHigh - length);
        if (!NextTic(xt, xTic, count)) break;
    }
    count = 0;
    for (double xt = xOrigin; xt >= s.xLow;) {
        DrawWorldLine(xt, s.yLow, xt, s.yLow + length);
        DrawWorldLine(xt, s.yHigh, xt, s.yHigh - length);
        LabelXTic(xt, xTic, s);
        if (!NextTic(xt, -xTic, count)) break;
    }
}

static void DrawYTics(double yOrigin, double yTic, const ScaleEntry& s)
{
    const double length = SpanTimes(s.xLow, s.xHigh, 0.02);
    int count = 0;
    double yt = yOrigin;
    // The downward pass goes on from the top-most tic the upward pass reached.
    while (yt <= s.yHigh - yTic) {
        DrawWorldLine(s.xLow, yt, s.xLow + length, yt);
        LabelYTic(yt, yTic, s);
        DrawWorldLine(s.xHigh, yt, s.xHigh - length, yt);
        if (!NextTic(yt, yTic, count)) break;
    }
    count = 0;
    while (yt >= s.yLow) {
        DrawWorldLine(s.xLow, yt, s.xLow + length, yt);
        DrawWorldLine(s.xHigh, yt, s.xHigh - length, yt);
        LabelYTic(yt, yTic, s);
        if (!NextTic(yt, -yTic, count)) break;
    }
}

// ---------------------------------------------------------------------------
// Public operations
// ---------------------------------------------------------------------------

void AutoScale(int16_t sNum, const DataVector& xs, const DataVector& ys, int16_t n)
{
    double xMin, xMax, yMin, yMax;
    FiniteExtent(xs, n, xMin, xMax);
    FiniteExtent(ys, n, yMin, yMax);
    const AxisFit x = FitAxis(xMin, xMax), y = FitAxis(yMin, yMax);
    DefineScale(sNum, x.low, x.high, y.low, y.high);
    DrawAxes(AxisOrigin(x), AxisOrigin(y), x.spacing, y.spacing);
}

void DrawAxes(double xOrigin, double yOrigin, double xTic, double yTic)
{
    const ScaleEntry s = CurrentScaleEntry();
    SetTextStyle(MessageFont, HorizDir, MessageFontSize);
    // A spacing of 0 draws no tics on its axis (as one below 0 or NaN) and so is not counted.
    if ((xTic != 0 && SpacingsAcross(s.xLow, s.xHigh, xTic) > MaxTicSpacings) ||
        (yTic != 0 && SpacingsAcross(s.yLow, s.yHigh, yTic) > MaxTicSpacings)) {
        ShowMessage("Error in ticSize or Scale Selection");
        WaitForKey();
        return;
    }
    DrawWorldLine(xOrigin, s.yLow, xOrigin, s.yHigh);
    DrawWorldLine(s.xLow, yOrigin, s.xHigh, yOrigin);
    if (xTic > 0) DrawXTics(xOrigin, xTic, s);
    if (yTic > 0) DrawYTics(yOrigin, yTic, s);
}

void LabelViewport(int16_t place, const std::string& text)
{
    struct Placement {
        int x, y;
        int16_t direction;
    };
    if (place < LabelLeft || place > LabelInside) return;
    const int d = GetMaxX() / 30;
    const ViewportEntry& v = CurrentViewportEntry();
    const int w = v.right - v.left, h = v.bottom - v.top;
    const Placement places[5] = {{-2 * d, h / 2, VertDir},
                                 {w + d, h / 2, VertDir},
                                 {w / 2, -d, HorizDir},
                                 {w / 2, h + d, HorizDir},
                                 {w / 2, d, HorizDir}};
    const Placement& p = places[place];
    SetViewPort(v.left, v.top, v.right, v.bottom, false);
    SetTextJustify(CenterText, MiddleText);
    SetTextStyle(MessageFont, p.direction, MessageFontSize);
    OutTextXY(RoundToInt16(p.x), RoundToInt16(p.y), text.substr(0, 80).c_str());
    SetTextJustify(LeftText, TopText);
    SetTextStyle(MessageFont, HorizDir, MessageFontSize);
}
