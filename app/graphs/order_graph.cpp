// order_graph.cpp: the methods lab's Order screen. log10 E against log10 h
// for each solution method, h = dt down to dt/32, with each method's fitted
// slope, its order of accuracy, in the legend.
//
// Depends on the measure of app/model/convergence.h, the methods' names
// and colours (app/model/solution_methods.h), the toolkit's viewports,
// scales, axes and number text.
#include "app/graphs/graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/graphs/finite_plot.h"
#include "app/model/convergence.h"
#include "app/model/solution_methods.h"
#include "platform/graph.h"
#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"
#include "toolkit/portable_math/portable_math.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Local tables
// ---------------------------------------------------------------------------
static constexpr int16_t FrameColour = 7;
static constexpr char PointMarker = '+';

static ConvergenceTable orderTable;
static std::array<DataVector, MethodCount + 1> logErrors; // rows 1..HalvingCount
static DataVector logSteps;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void DefineOrderPanel()
{
    DefineViewport(OrderPanel, 0.14, 0.96, 0.13, 0.86);
    axisNames[OrderPanel][HorizontalAxis] = "log10 h";
    axisNames[OrderPanel][VerticalAxis] = "log10 E";
    axisUnits[OrderPanel][HorizontalAxis] = "";
    axisUnits[OrderPanel][VerticalAxis] = "";
}

static double LogOf(double value)
{
    return value > 0 && std::isfinite(value) ? PortableLog10(value) : NAN;
}

static void ComputeOrderPoints()
{
    orderTable = LabConvergence();
    logSteps = {};
    for (int16_t row = 1; row <= HalvingCount; ++row) {
        logSteps[row] = LogOf(std::fabs(orderTable.steps[row]));
        for (int16_t code = 1; code <= MethodCount; ++code)
            logErrors[code][row] = LogOf(orderTable.errors[code][row]);
    }
}

// Scale and axes fitted to every finite point of the three methods.
static void FitOrderPanel()
{
    DataVector xs{}, ys{};
    int16_t n = 0;
    for (int16_t code = 1; code <= MethodCount; ++code)
        for (int16_t row = 1; row <= HalvingCount; ++row) {
            ++n;
            xs[n] = logSteps[row];
            ys[n] = logErrors[code][row];
        }
    AutoScale(OrderPanel, xs, ys, n);
}

static std::string SlopeText(double slope)
{
    return std::isfinite(slope) ? RealToText(slope, 4, 2) : "-";
}

struct LegendBox { // viewport pixels, edges included
    int left, top, right, bottom;
};

static bool InBox(const LegendBox& box, int x, int y)
{
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// Some pixel of the line from (x1, y1) to (x2, y2) lies in the box.
static bool LineCrosses(const LegendBox& box, int x1, int y1, int x2, int y2)
{
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int j = 0; j <= n; ++j) {
        const double along = n ? static_cast<double>(j) / n : 0.0;
        if (InBox(box, x1 + static_cast<int>(std::lround(along * (x2 - x1))),
                  y1 + static_cast<int>(std::lround(along * (y2 - y1)))))
            return true;
    }
    return false;
}

// Something of the panel is drawn in the box: a method's line or marker,
// or an axis (through 0 where the scale holds it, as DrawAxes draws it).
static bool PanelDrawsIn(const LegendBox& box)
{
    UseViewport(OrderPanel);
    UseScale(OrderPanel);
    const ScaleEntry& s = CurrentScaleEntry();
    int16_t x1, y1, x2, y2;
    WorldToPixel(s.xLow <= 0 && 0 <= s.xHigh ? 0 : s.xLow, s.yLow, x1, y1);
    WorldToPixel(s.xLow <= 0 && 0 <= s.xHigh ? 0 : s.xLow, s.yHigh, x2, y2);
    if (LineCrosses(box, x1, y1, x2, y2)) return true;
    WorldToPixel(s.xLow, s.yLow <= 0 && 0 <= s.yHigh ? 0 : s.yLow, x1, y1);
    WorldToPixel(s.xHigh, s.yLow <= 0 && 0 <= s.yHigh ? 0 : s.yLow, x2, y2);
    if (LineCrosses(box, x1, y1, x2, y2)) return true;
    const LegendBox marked = {box.left - CellWidth / 2, box.top - CellWidth / 2, box.right + CellWidth / 2,
                              box.bottom + CellWidth / 2}; // a marker's 8 x 8 around its point
    for (int16_t code = 1; code <= MethodCount; ++code)
        for (int16_t row = 1; row <= HalvingCount; ++row) {
            if (!PointIsFinite(logSteps, logErrors[code], row)) continue;
            WorldToPixel(logSteps[row], logErrors[code][row], x2, y2);
            if (InBox(marked, x2, y2)) return true;
            if (row > 1 && PointIsFinite(logSteps, logErrors[code], row - 1)) {
                WorldToPixel(logSteps[row - 1], logErrors[code][row - 1], x1, y1);
                if (LineCrosses(box, x1, y1, x2, y2)) return true;
            }
        }
    return false;
}

// The legend: a heading, then a line for each method, "Euler 1.11", "RK2
// 2.00", "RK4 4.00", one under the other, each in its method's colour. In
// the lower right corner, which the rising lines mostly leave free, else
// the first other corner that no line, marker or axis reaches; where every
// corner is reached (a large dt), in the lower right on a cleared box.
static void LabelSlopes()
{
    const char* const Heading = Tr("fitted slope:");
    static constexpr int16_t Margin = 10, RowPixels = 12;
    const auto Columns = static_cast<int16_t>(CharacterCount(Heading));
    const ViewportEntry& v = Viewports[OrderPanel];
    const int w = v.right - v.left, h = v.bottom - v.top;
    const int across = Columns * CellWidth, down = (MethodCount + 1) * RowPixels;
    const int corners[4][2] = {{w - Margin - across, h - Margin - down},
                               {Margin + CellWidth, Margin + CellWidth},
                               {w - Margin - across, Margin + CellWidth},
                               {Margin + CellWidth, h - Margin - down}};
    const LegendBox lowerRight = {corners[0][0] - 3, corners[0][1] - 3, corners[0][0] + across + 2,
                                  corners[0][1] + down};
    LegendBox box = lowerRight;
    bool found = false;
    for (const auto& corner : corners) {
        box = {corner[0] - 3, corner[1] - 3, corner[0] + across + 2, corner[1] + down};
        if ((found = !PanelDrawsIn(box))) break;
    }
    UseViewport(OrderPanel);
    if (!found) {
        box = lowerRight;
        SetFillStyle(SolidFill, ViewportColour);
        Bar(static_cast<int16_t>(box.left), static_cast<int16_t>(box.top), static_cast<int16_t>(box.right),
            static_cast<int16_t>(box.bottom));
    }
    const int16_t left = static_cast<int16_t>(box.left + 3);
    int16_t y = static_cast<int16_t>(box.top + 3);
    SetTextJustify(LeftText, TopText);
    SetColor(FrameColour);
    OutTextXY(left, y, Heading);
    for (const SolutionMethod& solution : SolutionMethods) {
        y = static_cast<int16_t>(y + RowPixels);
        const std::string text =
            std::string(solution.name) + " " + SlopeText(orderTable.slopes[solution.code]);
        SetColor(solution.colour);
        OutTextXY(left, y, text.c_str());
    }
}

// The names of the flagged methods, "Euler RK2".
static std::string FlaggedNames(const std::array<bool, MethodCount + 1>& flagged)
{
    std::string names;
    for (const SolutionMethod& solution : SolutionMethods)
        if (flagged[solution.code]) names += (names.empty() ? "" : " ") + std::string(solution.name);
    return names;
}

// The line under the panel: its axis caption, then what the slopes mean,
// or why they are not orders for these data.
static std::string OrderCaption()
{
    std::array<bool, MethodCount + 1> flagged{};
    const OrderVerdict verdict = JudgeOrders(orderTable, flagged);
    const std::string names = FlaggedNames(flagged);
    std::string why;
    switch (verdict) {
        case OrderVerdict::Orders: why = Tr("slope = order: halving dt divides the error by 2^order"); break;
        case OrderVerdict::NoMotion:
            why = m == 0 ? Tr("no motion to measure: the mass is 0")
                         : Tr("no motion to measure: the mass stays at rest");
            break;
        case OrderVerdict::NotFinite: why = Fill(Tr("{1}: errors not finite: no slope"), {names}); break;
        case OrderVerdict::RoundingNoise:
            why = Fill(Tr("{1}: errors are rounding noise: no slope"), {names});
            break;
        case OrderVerdict::Friction: why = Tr("friction: the force jumps at each turn: about order 1"); break;
        case OrderVerdict::Drag: why = Tr("drag: |v| is not smooth at rest: RK4 below order 4"); break;
        case OrderVerdict::OffLine:
            why = Fill(Tr("{1}: points off a line: h not yet asymptotic"), {names});
            break;
    }
    return Tr("log10 h (s)") + std::string("    ") + why;
}

static void DrawOrderCurves()
{
    for (const SolutionMethod& solution : SolutionMethods) {
        const int16_t code = solution.code;
        UseViewport(OrderPanel);
        UseScale(OrderPanel);
        SetColor(solution.colour);
        DrawFiniteCurve(logSteps, logErrors[code], HalvingCount);
        for (int16_t row = 1; row <= HalvingCount; ++row)
            if (PointIsFinite(logSteps, logErrors[code], row))
                DrawMarker(logSteps[row], logErrors[code][row], PointMarker);
    }
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void DisplayOrderGraph()
{
    DefineOrderPanel();
    ComputeOrderPoints();
    ClearGraphicsScreen();
    SetColor(FrameColour);
    ShowViewport(OrderPanel);
    FitOrderPanel();
    SetColor(FrameColour);
    // The true motion's symbol as Compare's titles write it.
    const char* const truth = TrueMotionIsExact() ? Tr("x_exact") : Tr("x_ref");
    LabelViewport(LabelAbove,
                  Fill(Tr("Order: E = max |x - {1}| over the 200 points, h = dt .. dt/32"), {truth}));
    LabelViewport(LabelBelow, OrderCaption());
    LabelViewport(LabelLeft, "log10 E (m)");
    DrawOrderCurves();
    LabelSlopes();
}
