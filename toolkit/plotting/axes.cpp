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
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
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
static constexpr int GlyphPixels = 8;      // a character of the text font at size 1, across and down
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

// A fraction on tics finer than a thousandth is written by FineTicText.
static bool WrittenAsFineTic(double value, double spacing)
{
    return spacing < 0.001 * (1 - 1e-9) && std::fabs(value) < 1;
}

std::string TicLabelText(double value, double spacing, int16_t width)
{
    if (WrittenAsFineTic(value, spacing)) return FineTicText(value, spacing);
    const std::string text = RealToText(value, width, TicDecimals(spacing));
    if (text.size() <= TicLabelLength) return text;
    // Cutting decimals keeps the value readable; cutting whole digits does not.
    if (WholePartLength(text) > TicLabelLength) return ShortExponentText(value);
    return text.substr(0, TicLabelLength);
}

// ---------------------------------------------------------------------------
// Local helpers: tic labels whole on the screen
// ---------------------------------------------------------------------------
// A label that does not fit beside the graph loses its sign or its leading
// digits off the screen's edge. It is then written in a shorter form of the
// same value, tried in this order: the zero before the point dropped
// ("-.01"), fewer decimals, the exponent form; a form is taken only where it
// also tells the label from its neighbours. Labels that fit keep their text.

static size_t LeadingBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text.size() : first;
}

static int CharacterPixels()
{
    return GlyphPixels * (MessageFontSize >= 1 && MessageFontSize <= 10 ? MessageFontSize : 1);
}

// Pixels across the characters that draw something: leading blanks do not.
static int InkWidth(const std::string& text)
{
    return static_cast<int>(text.size() - LeadingBlanks(text)) * CharacterPixels();
}

// Fixed point with the zero before the point dropped, padded to width; a
// value that rounds to zero loses its sign.
static std::string ZeroDroppedText(double value, int16_t width, int16_t decimals)
{
    std::string text = RealToText(value, 0, decimals);
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    const size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    if (text.size() < static_cast<size_t>(width)) text.insert(0, width - text.size(), ' ');
    return text;
}

// Form 0 is the label as TicLabelText writes it, 1 the zero dropped, 2 up to
// decimals + 1 one decimal fewer each, and the last the exponent form.
static int TicFormCount(double spacing)
{
    return TicDecimals(spacing) + 3;
}

static std::string TicFormText(int form, double value, double spacing, int16_t width)
{
    if (form == 0) return TicLabelText(value, spacing, width);
    if (form == TicFormCount(spacing) - 1) return FineTicText(value, spacing);
    return ZeroDroppedText(value, width, static_cast<int16_t>(TicDecimals(spacing) - (form - 1)));
}

// A neighbour beyond the largest double stands on no axis.
static bool DistinctFromNeighbours(int form, const std::string& text, double value, double spacing,
                                   int16_t width)
{
    for (const double neighbour : {value - spacing, value + spacing})
        if (std::isfinite(neighbour) && text == TicFormText(form, neighbour, spacing, width)) return false;
    return true;
}

// A label whose plain fixed-point text fits is kept as it is, at no extra
// cost; otherwise the first form that fits the room (in pixels) and tells
// the value from its neighbours, or the narrowest that does when none fits.
static std::string WholeTicText(double value, double spacing, int16_t width, int room)
{
    // The plain text is what TicLabelText gives when it fits five characters.
    const bool fixedPoint = !WrittenAsFineTic(value, spacing);
    const std::string plain = fixedPoint ? RealToText(value, width, TicDecimals(spacing)) : "";
    if (fixedPoint && plain.size() <= TicLabelLength && InkWidth(plain) <= room) return plain;
    std::string narrowest;
    for (int form = 0; form < TicFormCount(spacing); ++form) {
        const std::string text = TicFormText(form, value, spacing, width);
        if (text.size() > TicLabelLength || !DistinctFromNeighbours(form, text, value, spacing, width))
            continue;
        if (InkWidth(text) <= room) return text;
        if (narrowest.empty() || InkWidth(text) < InkWidth(narrowest)) narrowest = text;
    }
    return narrowest.empty() ? TicFormText(0, value, spacing, width) : narrowest;
}

// How far to move the span [start, end] (screen pixels) so that it lies
// within [0, limit]; 0 when it does already.
static int ShiftOntoScreen(int start, int end, int limit)
{
    if (start < 0) return -start;
    if (end > limit) return std::max(limit - end, -start);
    return 0;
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

// Centred below the tic; moved inwards just enough to end at the screen's
// edge where it would stand over it (the last tic of a graph at that edge).
static void LabelXTic(double xt, double xTic, const ScaleEntry& s)
{
    SelectCurrentViewportUnclipped();
    const ViewportEntry& v = CurrentViewportEntry();
    const int16_t width = xTic > 10 ? 4 : 3;
    const std::string label = WholeTicText(xt, xTic, width, GetMaxX() + 1);
    int16_t px, py;
    WorldToPixel(xt, s.yLow, px, py);
    const int across = static_cast<int>(label.size()) * CharacterPixels(), high = CharacterPixels();
    const int right = v.left + px - across / 2 + across - 1, top = v.top + py + 6;
    SetTextJustify(CenterText, TopText);
    OutTextXY(RoundToInt16(px + ShiftOntoScreen(right - InkWidth(label) + 1, right, GetMaxX())),
              RoundToInt16(py + 6 + ShiftOntoScreen(top, top + high - 1, GetMaxY())), label.c_str());
    SetTextJustify(LeftText, TopText);
}

// A caption left of the viewport (LabelViewport) stands centred 2d left of
// it; the first screen column right of that caption.
static int LeftCaptionEnd(const ViewportEntry& v)
{
    const int across = CharacterPixels();
    return v.left - 2 * (GetMaxX() / 30) - across / 2 + across;
}

// Right of it ends 5 pixels left of the graph. Where the room between the
// screen's edge (or a caption left of the graph) and the label is too
// small, it is written shorter; moved right into that room only when no
// form fits (the glyphs' own right margin keeps it off the frame).
static void LabelYTic(double yt, double yTic, const ScaleEntry& s)
{
    SelectCurrentViewportUnclipped();
    const ViewportEntry& v = CurrentViewportEntry();
    int16_t px, py;
    WorldToPixel(s.xLow, yt, px, py);
    const int right = v.left + px - 5, high = CharacterPixels(), top = v.top + py - high / 2;
    const int roomStart = std::max(0, LeftCaptionEnd(v));
    const std::string label = WholeTicText(yt, yTic, 4, right + 1 - roomStart);
    const int left = right - InkWidth(label) + 1;
    const int shift = left < roomStart ? roomStart - left : ShiftOntoScreen(left, right, GetMaxX());
    SetTextJustify(RightText, MiddleText);
    OutTextXY(RoundToInt16(px - 5 + shift),
              RoundToInt16(py + ShiftOntoScreen(top, top + high - 1, GetMaxY())), label.c_str());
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

// A tic is drawn at origin + steps * spacing, not at the sum the pass has
// reached: the sum drifts by roundings, and the tic at the origin, drawn by
// both passes, would then stand on two rows, its label smeared.
static double TicAt(double origin, int steps, double spacing, double reached)
{
    const double at = origin + steps * spacing;
    return std::isfinite(at) ? at : reached;
}

static void DrawXTics(double xOrigin, double xTic, const ScaleEntry& s)
{
    const double length = SpanTimes(s.yLow, s.yHigh, 0.02);
    int count = 0;
    for (double xt = xOrigin; xt <= s.xHigh;) {
        const double at = TicAt(xOrigin, count, xTic, xt);
        DrawWorldLine(at, s.yLow, at, s.yLow + length);
        LabelXTic(at, xTic, s);
        DrawWorldLine(at, s.yHigh, at, s.yHigh - length);
        if (!NextTic(xt, xTic, count)) break;
    }
    count = 0;
    for (double xt = xOrigin; xt >= s.xLow;) {
        const double at = TicAt(xOrigin, -count, xTic, xt);
        DrawWorldLine(at, s.yLow, at, s.yLow + length);
        DrawWorldLine(at, s.yHigh, at, s.yHigh - length);
        LabelXTic(at, xTic, s);
        if (!NextTic(xt, -xTic, count)) break;
    }
}

static void DrawYTics(double yOrigin, double yTic, const ScaleEntry& s)
{
    const double length = SpanTimes(s.xLow, s.xHigh, 0.02);
    int count = 0, steps = 0; // steps: spacings above the origin of the tic at yt
    double yt = yOrigin;
    // The downward pass goes on from the top-most tic the upward pass reached.
    while (yt <= s.yHigh - yTic) {
        const double at = TicAt(yOrigin, steps, yTic, yt);
        DrawWorldLine(s.xLow, at, s.xLow + length, at);
        LabelYTic(at, yTic, s);
        DrawWorldLine(s.xHigh, at, s.xHigh - length, at);
        if (!NextTic(yt, yTic, count)) break;
        ++steps;
    }
    count = 0;
    while (yt >= s.yLow) {
        const double at = TicAt(yOrigin, steps, yTic, yt);
        DrawWorldLine(s.xLow, at, s.xLow + length, at);
        DrawWorldLine(s.xHigh, at, s.xHigh - length, at);
        LabelYTic(at, yTic, s);
        if (!NextTic(yt, -yTic, count)) break;
        --steps;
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
