// time_graphs.cpp: the animation step and loop shared by both graph
// screens, the pause that Escape cuts short, and the time-graph screen's
// animation and redraw.
//
// Depends on the model's tables and timeDelay (app/model/model.h), the panels
// and colours of graph_layout.cpp, the toolkit's viewports and scales, and
// the platform's Delay and TakeWaitingKey.
#include "app/graphs/graphs.h"

#include <algorithm>

#include "app/graphs/finite_plot.h"
#include "app/model/model.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

// ---------------------------------------------------------------------------
// Local tables
// ---------------------------------------------------------------------------
static constexpr int16_t TimeCurveCount = 5;
static constexpr int16_t EscapeLookMs = 50; // an Escape ends a pause within this
static constexpr char EscapeKey = 27;

struct TimeCurve {
    const DataVector* ys;  // vertical data; the horizontal data is `times`
    int16_t panel;         // viewport and scale
    int16_t colourElement; // element of curveColours
};

static const std::array<TimeCurve, TimeCurveCount + 1> timeCurves = {{
    {nullptr, 0, 0},
    {&positions, 1, 1},
    {&velocities, 2, 2},
    {&totalEnergies, 3, 3},
    {&potentialEnergies, 3, 4},
    {&kineticEnergies, 3, 5},
}};

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void MarkPoint(const DataVector& xs, const DataVector& ys, int16_t i)
{
    if (PointIsFinite(xs, ys, i)) DrawMarker(xs[i], ys[i], MarkerChar);
}

static void DrawTimeCurve(int16_t curve)
{
    const TimeCurve& c = timeCurves[curve];
    UseViewport(c.panel);
    SetColor(curveColours[c.colourElement]);
    UseScale(c.panel);
    DrawFiniteCurve(times, *c.ys, PointCount);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void AnimatePoint(const DataVector& xs, const DataVector& ys, int16_t panel, int16_t colour, int16_t i)
{
    UseViewport(panel);
    UseScale(panel);
    SetColor(ViewportColour); // erases the marker the previous step drew at i
    MarkPoint(xs, ys, i);
    SetColor(colour);
    DrawFiniteSegment(xs, ys, i);
    if (i < PointCount) MarkPoint(xs, ys, i + 1);
}

void AnimateTimeCurve(int16_t i, int16_t curve)
{
    if (curve < 1 || curve > TimeCurveCount) return;
    const TimeCurve& c = timeCurves[curve];
    AnimatePoint(times, *c.ys, c.panel, curveColours[c.colourElement], i);
}

void AnimateTimeGraphs()
{
    AnimateWithPauses([](int16_t i) {
        for (int16_t curve = 1; curve <= TimeCurveCount; ++curve) AnimateTimeCurve(i, curve);
    });
}

void DrawTimeGraphs()
{
    for (int16_t curve = 1; curve <= TimeCurveCount; ++curve) DrawTimeCurve(curve);
}

// A long delay runs a display for minutes: Escape is looked for every
// EscapeLookMs, and the pauses are cut into pieces of that length, whose
// sum is the pause.
bool PauseUntilEscape(int16_t ms)
{
    int16_t left = ms < 0 ? 0 : ms;
    do {
        const int16_t piece = std::min(left, EscapeLookMs);
        Pause(piece);
        left = static_cast<int16_t>(left - piece);
        if (TakeWaitingKey(EscapeKey)) return true;
    } while (left > 0);
    return false;
}

void AnimateWithPauses(void (*drawPoint)(int16_t i))
{
    bool finishing = false;
    for (int16_t i = 2; i <= PointCount; ++i) {
        drawPoint(i);
        if (!finishing) finishing = PauseUntilEscape(timeDelay);
    }
}

void Pause(int16_t ms)
{
    // Delay counts unsigned: a negative count would wrap to about a minute.
    // Delay is called even for 0 so that the window stays responsive.
    Delay(static_cast<uint16_t>(ms < 0 ? 0 : ms));
}
