// compare_graphs.cpp: the methods lab's Compare screen. Every solution
// method (Euler, RK2 and RK4) at the current time step beside the true motion, in three panels like the
// time graphs: position, the error x - x_true, and the total energy, each
// against time, grown point by point with the time delay.
//
// Depends on the model's dt and data (app/model/model.h), the runs and the
// true motion of app/model/convergence.h, the methods' names and colours
// (app/model/solution_methods.h), AnimatePoint and AnimateWithPauses
// (time_graphs.cpp), curveColours, and the toolkit's viewports, scales and
// axes.
#include "app/graphs/graphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/graphs/finite_plot.h"
#include "app/model/convergence.h"
#include "app/model/model.h"
#include "app/model/solution_methods.h"
#include "platform/graph.h"
#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Local tables
// ---------------------------------------------------------------------------
static constexpr int16_t FrameColour = 7;
static constexpr int16_t GlyphPixels = 8; // down a character of the text font
static constexpr int16_t TrueRun = 0;     // entry of compareRuns beside the method codes 1..3

static constexpr int16_t TrueMotionColourElement = 3; // of curveColours: white, as the total energy

struct ComparePanelLayout {
    double xLow, xHigh, yLow, yHigh; // screen fractions, y upwards, as panels 1..3
    const char* yName;
    const char* yUnit;
};

static const std::array<ComparePanelLayout, 3> comparePanels = {{
    {0.06, 1.00, 0.65, 0.93, "x", "m"},
    {0.06, 1.00, 0.35, 0.60, TrMark("error"), "m"},
    {0.06, 1.00, 0.05, 0.30, "E", "J"},
}};

// The runs (the true motion in entry 0), and each method's error x - x_true.
static std::array<MotionSamples, MethodCount + 1> compareRuns;
static std::array<DataVector, MethodCount + 1> compareErrors;
static DataVector noErrors; // the true motion's own error: 0, never drawn

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
// The colour of a run: the true motion's, or its method's (solution_methods.h).
static int16_t RunColour(int16_t run)
{
    return run == TrueRun ? curveColours[TrueMotionColourElement] : FindSolutionMethod(run)->colour;
}

static const DataVector& PanelData(int16_t panel, int16_t run)
{
    switch (panel - ComparePanel) {
        case 0: return compareRuns[run].positions;
        case 1: return run == TrueRun ? noErrors : compareErrors[run];
        default: return compareRuns[run].totalEnergies;
    }
}

// The true motion has no curve in the error panel.
static bool PanelShowsRun(int16_t panel, int16_t run)
{
    return !(panel == ComparePanel + 1 && run == TrueRun);
}

// Scale `panel` fitted to every curve it shows (the energy panel also to 0,
// as on the time graphs), with its axes.
static void FitPanel(int16_t panel)
{
    DataVector corners{};
    double low = INFINITY, high = -INFINITY;
    if (panel == ComparePanel + 2) low = high = 0;
    for (int16_t run = TrueRun; run <= MethodCount; ++run) {
        if (!PanelShowsRun(panel, run)) continue;
        const DataVector& ys = PanelData(panel, run);
        for (int16_t i = 1; i <= PointCount; ++i) {
            if (!std::isfinite(ys[i])) continue;
            low = std::fmin(low, ys[i]);
            high = std::fmax(high, ys[i]);
        }
    }
    const DataVector& ts = compareRuns[TrueRun].times;
    corners[1] = ts[1], corners[2] = ts[PointCount];
    DataVector values{};
    values[1] = std::isfinite(low) ? low : NAN;
    values[2] = std::isfinite(high) ? high : NAN;
    AutoScale(panel, corners, values, 2);
}

// title, then each run's name in its colour, side by side on one line
// where LabelViewport would centre it inside the panel's top. Each piece is
// drawn at its own place, so each stays a word of the screen's text. With
// `clear`, the box under the line is first painted in the panel's colour:
// drawn again after the curves, the legend reads whatever they cross.
static void LabelLegend(int16_t panel, const std::string& title, bool withTrueMotion, bool clear)
{
    struct Piece {
        std::string text;
        int16_t colour;
    };
    std::vector<Piece> pieces = {{title, FrameColour}};
    for (const SolutionMethod& solution : SolutionMethods) pieces.push_back({solution.name, solution.colour});
    if (withTrueMotion)
        pieces.push_back({TrueMotionIsExact() ? Tr("exact") : Tr("reference"), RunColour(TrueRun)});
    size_t characters = 0;
    for (const Piece& piece : pieces) characters += CharacterCount(piece.text) + (characters ? 2 : 0);
    const ViewportEntry& v = Viewports[panel];
    const int16_t lift = static_cast<int16_t>(GetMaxX() / 30); // LabelViewport's distance from the edge
    int x = (v.right - v.left) / 2 - static_cast<int>(characters) * CellWidth / 2;
    SetViewPort(v.left, v.top, v.right, v.bottom, false);
    if (clear) {
        SetFillStyle(SolidFill, ViewportColour);
        const int across = static_cast<int>(characters) * CellWidth;
        Bar(static_cast<int16_t>(x - 2), static_cast<int16_t>(lift - GlyphPixels / 2 - 2),
            static_cast<int16_t>(x + across + 1), static_cast<int16_t>(lift + GlyphPixels / 2 + 1));
    }
    SetTextJustify(LeftText, MiddleText);
    for (const Piece& piece : pieces) {
        SetColor(piece.colour);
        OutTextXY(static_cast<int16_t>(x), lift, piece.text.c_str());
        x += static_cast<int>(CharacterCount(piece.text) + 2) * CellWidth;
    }
    SetTextJustify(LeftText, TopText);
}

// The legend of each panel; the error panel names no true motion.
static void LabelLegends(bool clear)
{
    const bool exact = TrueMotionIsExact();
    const char* const titles[] = {Tr("X vs time:"),
                                  exact ? Tr("Error x - x_exact vs time:") : Tr("Error x - x_ref vs time:"),
                                  Tr("Total energy vs time:")};
    for (int16_t n = 0; n < 3; ++n)
        LabelLegend(static_cast<int16_t>(ComparePanel + n), titles[n], n != 1, clear);
}

// The true motion dotted, DotPixels on and DotPixels off along its length,
// drawn over the methods: where a method lies on it (RK2 and RK4 at the
// start-up data) both stay in sight. `walked` counts the pixels of the
// curve so far, so that the pattern runs on across segments.
static constexpr int DotPixels = 2;

static void DrawDottedSegment(const DataVector& xs, const DataVector& ys, int16_t i, int& walked)
{
    if (!PointIsFinite(xs, ys, i - 1) || !PointIsFinite(xs, ys, i)) return;
    int16_t x1, y1, x2, y2;
    WorldToPixel(xs[i - 1], ys[i - 1], x1, y1);
    WorldToPixel(xs[i], ys[i], x2, y2);
    const int dx = x2 - x1, dy = y2 - y1, n = std::max(std::abs(dx), std::abs(dy));
    for (int j = walked == 0 ? 0 : 1; j <= n; ++j) { // a segment's first pixel is the last one's end
        if ((walked++ / DotPixels) % 2 != 0) continue;
        const double along = n ? static_cast<double>(j) / n : 0.0;
        const int16_t px = static_cast<int16_t>(x1 + std::lround(along * dx));
        const int16_t py = static_cast<int16_t>(y1 + std::lround(along * dy));
        Line(px, py, px, py);
    }
}

static void DrawDottedTrueMotion(int16_t panel)
{
    UseViewport(panel);
    UseScale(panel);
    SetColor(RunColour(TrueRun));
    int walked = 0;
    for (int16_t i = 2; i <= PointCount; ++i)
        DrawDottedSegment(compareRuns[TrueRun].times, PanelData(panel, TrueRun), i, walked);
}

static void DefineComparePanels()
{
    for (int16_t n = 0; n < 3; ++n) {
        const ComparePanelLayout& p = comparePanels[n];
        const int16_t panel = static_cast<int16_t>(ComparePanel + n);
        DefineViewport(panel, p.xLow, p.xHigh, p.yLow, p.yHigh);
        axisNames[panel][HorizontalAxis] = "t";
        axisUnits[panel][HorizontalAxis] = "s";
        axisNames[panel][VerticalAxis] = Tr(p.yName); // the readout names it
        axisUnits[panel][VerticalAxis] = p.yUnit;
    }
}

static void ComputeCompareRuns()
{
    compareRuns[TrueRun] = LabTrueMotion();
    for (int16_t code = 1; code <= MethodCount; ++code) {
        RunMethod(code, 1, compareRuns[code]);
        for (int16_t i = 1; i <= PointCount; ++i)
            compareErrors[code][i] = compareRuns[code].positions[i] - compareRuns[TrueRun].positions[i];
    }
}

// The methods grow point by point; the true motion, dotted over them, is
// drawn whole at the end (DrawCompareGraphs), where no marker erases it.
static void DrawComparePoint(int16_t i)
{
    for (int16_t panel = ComparePanel; panel <= ComparePanel + 2; ++panel)
        for (int16_t run = 1; run <= MethodCount; ++run)
            if (PanelShowsRun(panel, run))
                AnimatePoint(compareRuns[run].times, PanelData(panel, run), panel, RunColour(run), i);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void PrepareCompareGraphs()
{
    DefineComparePanels();
    ComputeCompareRuns();
    ClearGraphicsScreen();
    for (int16_t n = 0; n < 3; ++n) {
        const int16_t panel = static_cast<int16_t>(ComparePanel + n);
        SetColor(FrameColour);
        ShowViewport(panel);
        FitPanel(panel);
    }
    LabelLegends(false);
}

void AnimateCompareGraphs()
{
    AnimateWithPauses(DrawComparePoint);
}

void DrawCompareGraphs()
{
    for (int16_t panel = ComparePanel; panel <= ComparePanel + 2; ++panel) {
        for (int16_t run = 1; run <= MethodCount; ++run) {
            if (!PanelShowsRun(panel, run)) continue;
            UseViewport(panel);
            SetColor(RunColour(run));
            UseScale(panel);
            DrawFiniteCurve(compareRuns[run].times, PanelData(panel, run), PointCount);
        }
        if (PanelShowsRun(panel, TrueRun)) DrawDottedTrueMotion(panel);
    }
    LabelLegends(true);
}
