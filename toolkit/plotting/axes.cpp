// axes.cpp: automatic scaling to data, axes with tic marks and tic labels
// (their text from tic_labels.cpp), and the titles and captions placed
// around a viewport.
//
// Depends on the graphics service, the settings and tables, the scales and
// world drawing of scales.cpp, the tic labels, ShowMessage and WaitForKey.
//
// NOTE: data can hold infinities, NaN and values near the limits of a
// double. Every loop here is bounded and every bound it defines is finite
// and ordered, whatever the data.
#include "toolkit/plotting/axes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/tic_labels.h"
#include "toolkit/plotting/viewports.h"
#include "toolkit/portable_math/portable_math.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Types and constants
// ---------------------------------------------------------------------------

struct AxisFit { // one axis of an automatic scale, world units
    double low;
    double high;
    double spacing; // a power of ten: the tic spacing
};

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
    fit.spacing = PortablePow(10.0, std::floor(PortableLog10(std::fabs(value))));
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

// How the labels of one axis are written: at every stride-th tic from the
// origin, and each value without the axis's common power of ten, which its
// mark then shows once (power 0 and no mark: the values as they are).
struct AxisLabelling {
    int stride = 1;
    int power = 0;
    bool common = false; // the labels leave out 10^power
};

static constexpr int LabelStrides[] = {1, 2, 5, 10, 20, 50, 100}; // every tic, every second, fifth...

// The text of a label at value for tics `spacing` apart.
static std::string AxisLabelText(double value, double spacing, int16_t width, int room,
                                 const AxisLabelling& l)
{
    if (!l.common) return LocalDecimal(WholeTicText(value, spacing, width, room));
    // A whole spacing stays whole: 1e307 / 10^307 is 0.9999999999999999.
    double shortSpacing = WithoutPower(spacing, l.power);
    if (std::fabs(shortSpacing - std::nearbyint(shortSpacing)) <= 1e-9 * shortSpacing)
        shortSpacing = std::nearbyint(shortSpacing);
    return LocalDecimal(WholeTicText(WithoutPower(value, l.power), shortSpacing, width, room));
}

struct XLabel {
    std::string text;
    int16_t x, y;       // where it is drawn, centred and top-justified (viewport pixels)
    int inkLeft, right; // the screen columns its characters cover, leading blanks left out
};

// Centred below the tic; moved inwards just enough to end at the screen's
// edge where it would stand over it (the last tic of a graph at that edge).
static XLabel PlaceXLabel(double xt, double xTic, const ScaleEntry& s, const AxisLabelling& labelling)
{
    const ViewportEntry& v = CurrentViewportEntry();
    const int16_t width = xTic > 10 ? 4 : 3;
    XLabel label;
    label.text = AxisLabelText(xt, xTic, width, GetMaxX() + 1, labelling);
    int16_t px, py;
    WorldToPixel(xt, s.yLow, px, py);
    const int across = static_cast<int>(label.text.size()) * LabelCharacterPixels(),
              high = LabelCharacterPixels();
    const int right = v.left + px - across / 2 + across - 1, top = v.top + py + 6;
    const int shift = ShiftOntoScreen(right - LabelInkWidth(label.text) + 1, right, GetMaxX());
    label.x = RoundToInt16(px + shift);
    label.y = RoundToInt16(py + 6 + ShiftOntoScreen(top, top + high - 1, GetMaxY()));
    label.right = right + shift;
    label.inkLeft = label.right - LabelInkWidth(label.text) + 1;
    return label;
}

static void LabelXTic(double xt, double xTic, const ScaleEntry& s, const AxisLabelling& labelling, int steps)
{
    if (steps % labelling.stride != 0) return;
    SelectCurrentViewportUnclipped();
    const XLabel label = PlaceXLabel(xt, xTic, s, labelling);
    SetTextJustify(CenterText, TopText);
    OutTextXY(label.x, label.y, label.text.c_str());
    SetTextJustify(LeftText, TopText);
}

// A caption left of the viewport (LabelViewport) stands centred 2d left of
// it; the first screen column right of that caption.
static int LeftCaptionEnd(const ViewportEntry& v)
{
    const int across = LabelCharacterPixels();
    return v.left - 2 * (GetMaxX() / 30) - across / 2 + across;
}

// The first free column right of every panel that stands left of the
// viewport on rows top..bottom: a label reaching it would run into its frame.
static int LeftNeighbourEnd(const ViewportEntry& v, int top, int bottom)
{
    int end = 0;
    for (const ViewportEntry& other : Viewports)
        if (other.right > other.left && other.right < v.left && other.top <= bottom && other.bottom >= top)
            end = std::max(end, other.right + 2);
    return end;
}

// Right of it ends 5 pixels left of the graph. Where the room between the
// screen's edge (or a caption or a panel left of the graph) and the label is too
// small, it is written shorter; moved right into that room only when no
// form fits (the glyphs' own right margin keeps it off the frame).
// The room of a y label: it ends 5 pixels left of the graph at `right`
// and may start at roomStart (screen columns).
struct YLabelRoom {
    int16_t px, py; // the tic's left end (viewport pixels)
    int right, roomStart, top;
};

static YLabelRoom RoomOfYLabel(double yt, const ScaleEntry& s)
{
    const ViewportEntry& v = CurrentViewportEntry();
    YLabelRoom room;
    WorldToPixel(s.xLow, yt, room.px, room.py);
    const int high = LabelCharacterPixels();
    room.right = v.left + room.px - 5;
    room.top = v.top + room.py - high / 2;
    room.roomStart = std::max({0, LeftCaptionEnd(v), LeftNeighbourEnd(v, room.top, room.top + high - 1)});
    return room;
}

static void LabelYTic(double yt, double yTic, const ScaleEntry& s, const AxisLabelling& labelling, int steps)
{
    if (steps % labelling.stride != 0) return;
    SelectCurrentViewportUnclipped();
    const YLabelRoom room = RoomOfYLabel(yt, s);
    const int high = LabelCharacterPixels();
    const std::string label = AxisLabelText(yt, yTic, 4, room.right + 1 - room.roomStart, labelling);
    const int left = room.right - LabelInkWidth(label) + 1;
    const int shift =
        left < room.roomStart ? room.roomStart - left : ShiftOntoScreen(left, room.right, GetMaxX());
    // A longer label (a three-digit exponent) moved right would run into the
    // frame and read as another number: none is better than a false one.
    if (label.size() > TicLabelLength && shift >= 5) return;
    SetTextJustify(RightText, MiddleText);
    OutTextXY(RoundToInt16(room.px - 5 + shift),
              RoundToInt16(room.py + ShiftOntoScreen(room.top, room.top + high - 1, GetMaxY())),
              label.c_str());
    SetTextJustify(LeftText, TopText);
}

// The common power of an axis, once, inside the graph at the axis's high
// end beside its labels, clear of the tic marks: the y axis's at the top
// left, the x axis's at the bottom right.
static void DrawPowerMark(int power, bool xAxis)
{
    SelectCurrentViewportUnclipped();
    const ViewportEntry& v = CurrentViewportEntry();
    const int w = v.right - v.left, h = v.bottom - v.top;
    const int inX = static_cast<int>(std::ceil(w * 0.02)) + 3,
              inY = static_cast<int>(std::ceil(h * 0.02)) + 3;
    const std::string mark = PowerMarkText(power);
    if (xAxis) {
        SetTextJustify(RightText, BottomText);
        OutTextXY(RoundToInt16(w - inX), RoundToInt16(h - inY), mark.c_str());
    } else {
        SetTextJustify(LeftText, TopText);
        OutTextXY(RoundToInt16(inX), RoundToInt16(inY), mark.c_str());
    }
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

// Each tic of the x axis in the order of the two passes: visit(at, steps,
// upward), steps the spacings from the origin.
template <typename Visit>
static void ForEachXTic(double xOrigin, double xTic, const ScaleEntry& s, Visit visit)
{
    int count = 0;
    for (double xt = xOrigin; xt <= s.xHigh;) {
        visit(TicAt(xOrigin, count, xTic, xt), count, true);
        if (!NextTic(xt, xTic, count)) break;
    }
    count = 0;
    for (double xt = xOrigin; xt >= s.xLow;) {
        visit(TicAt(xOrigin, -count, xTic, xt), -count, false);
        if (!NextTic(xt, -xTic, count)) break;
    }
}

// Likewise for the y axis, whose downward pass goes on from the top-most
// tic the upward pass reached.
template <typename Visit>
static void ForEachYTic(double yOrigin, double yTic, const ScaleEntry& s, Visit visit)
{
    int count = 0, steps = 0; // steps: spacings above the origin of the tic at yt
    double yt = yOrigin;
    while (yt <= s.yHigh - yTic) {
        visit(TicAt(yOrigin, steps, yTic, yt), steps, true);
        if (!NextTic(yt, yTic, count)) break;
        ++steps;
    }
    count = 0;
    while (yt >= s.yLow) {
        visit(TicAt(yOrigin, steps, yTic, yt), steps, false);
        if (!NextTic(yt, -yTic, count)) break;
        --steps;
    }
}

// A label that does not fit: longer than five characters, or wider than its room.
static bool LabelOverflows(const std::string& text, int room)
{
    return text.size() > TicLabelLength || LabelInkWidth(text) > room;
}

// An axis writes its common power of ten once where some label cannot be
// written in five characters within its room (-1e199 beside a graph): then
// every label is the short number without it (-1).
static AxisLabelling XCommonPower(double xOrigin, double xTic, const ScaleEntry& s)
{
    AxisLabelling labelling;
    ForEachXTic(xOrigin, xTic, s, [&](double at, int, bool) {
        if (LabelOverflows(PlaceXLabel(at, xTic, s, labelling).text, GetMaxX() + 1)) labelling.common = true;
    });
    if (labelling.common) labelling.power = SpacingPower(xTic);
    return labelling;
}

static AxisLabelling YCommonPower(double yOrigin, double yTic, const ScaleEntry& s)
{
    AxisLabelling labelling;
    bool overflows = false;
    ForEachYTic(yOrigin, yTic, s, [&](double at, int, bool) {
        const YLabelRoom room = RoomOfYLabel(at, s);
        const int width = room.right + 1 - room.roomStart;
        overflows = overflows || LabelOverflows(AxisLabelText(at, yTic, 4, width, labelling), width);
    });
    labelling.common = overflows;
    if (overflows) labelling.power = SpacingPower(yTic);
    return labelling;
}

// Every tic labelled where the labels stand a blank apart; otherwise every
// second, fifth, tenth... from the origin, the first stride whose labels do.
static void ThinXLabels(double xOrigin, double xTic, const ScaleEntry& s, AxisLabelling& labelling)
{
    std::vector<std::pair<int, XLabel>> labels; // by steps from the origin
    ForEachXTic(xOrigin, xTic, s, [&](double at, int steps, bool upward) {
        if (upward || steps != 0) labels.push_back({steps, PlaceXLabel(at, xTic, s, labelling)});
    });
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const int stride : LabelStrides) {
        labelling.stride = stride;
        bool apart = true;
        const XLabel* previous = nullptr;
        for (const auto& [steps, label] : labels) {
            if (steps % stride != 0) continue;
            if (previous && label.inkLeft - previous->right - 1 < LabelCharacterPixels()) apart = false;
            previous = &label;
        }
        if (apart) return;
    }
}

// The same for the y axis, by rows: labels one row more than a character apart.
static void ThinYLabels(double yTic, const ScaleEntry& s, AxisLabelling& labelling)
{
    const ViewportEntry& v = CurrentViewportEntry();
    const double rows = std::fabs(yTic / SpanTimes(s.yLow, s.yHigh, 1)) * (v.bottom - v.top);
    for (const int stride : LabelStrides) {
        labelling.stride = stride;
        if (!(stride * rows < LabelCharacterPixels() + 1)) return;
    }
}

static void DrawXTics(double xOrigin, double xTic, const ScaleEntry& s)
{
    const double length = SpanTimes(s.yLow, s.yHigh, 0.02);
    SelectCurrentViewportUnclipped();
    AxisLabelling labelling = XCommonPower(xOrigin, xTic, s);
    ThinXLabels(xOrigin, xTic, s, labelling);
    ForEachXTic(xOrigin, xTic, s, [&](double at, int steps, bool upward) {
        DrawWorldLine(at, s.yLow, at, s.yLow + length);
        if (upward) LabelXTic(at, xTic, s, labelling, steps);
        DrawWorldLine(at, s.yHigh, at, s.yHigh - length);
        if (!upward) LabelXTic(at, xTic, s, labelling, steps);
    });
    if (labelling.common) DrawPowerMark(labelling.power, true);
}

static void DrawYTics(double yOrigin, double yTic, const ScaleEntry& s)
{
    const double length = SpanTimes(s.xLow, s.xHigh, 0.02);
    SelectCurrentViewportUnclipped();
    AxisLabelling labelling = YCommonPower(yOrigin, yTic, s);
    ThinYLabels(yTic, s, labelling);
    ForEachYTic(yOrigin, yTic, s, [&](double at, int steps, bool upward) {
        DrawWorldLine(s.xLow, at, s.xLow + length, at);
        if (upward) LabelYTic(at, yTic, s, labelling, steps);
        DrawWorldLine(s.xHigh, at, s.xHigh - length, at);
        if (!upward) LabelYTic(at, yTic, s, labelling, steps);
    });
    if (labelling.common) DrawPowerMark(labelling.power, false);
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
        ShowMessage(Tr("Error in ticSize or Scale Selection"));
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
    OutTextXY(RoundToInt16(p.x), RoundToInt16(p.y), FirstCharacters(text, 80).c_str());
    SetTextJustify(LeftText, TopText);
    SetTextStyle(MessageFont, HorizDir, MessageFontSize);
}
