// phase_plot.cpp: the phase screen's animation and redraw, and the moving
// picture of the oscillator (a spring and a block) in panel 7.
//
// Depends on the model's tables and blockHalfSize (app/model/model.h),
// AnimatePoint and AnimateWithPauses (time_graphs.cpp), the panels and
// colours of graph_layout.cpp, the toolkit's viewports and scales, and the
// platform's drawing.
#include "app/graphs/graphs.h"

#include <cmath>

#include "app/graphs/finite_plot.h"
#include "app/model/model.h"
#include "platform/graph.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

// ---------------------------------------------------------------------------
// Local tables
// ---------------------------------------------------------------------------
static constexpr int16_t PicturePanel = 7;
static constexpr int16_t FrameColour = 7;

struct PhaseCurve {
    const DataVector* xs;
    const DataVector* ys;
    int16_t panel;         // viewport and scale
    int16_t colourElement; // element of curveColours
};

// In the order they grow at each point.
static const std::array<PhaseCurve, 3> phaseCurves = {{
    {&positions, &momenta, 4, 6},
    {&positions, &times, 5, 1},
    {&times, &momenta, 6, 2},
}};

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void UsePicturePanel()
{
    UseViewport(PicturePanel);
    UseScale(PicturePanel);
}

// The picture stands at height 0; a position that is not finite has no place.
static void DrawOscillatorAt(int16_t i)
{
    if (std::isfinite(positions[i])) DrawOscillator(positions[i], 0);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void AnimatePhaseGraphs()
{
    AnimateWithPauses([](int16_t i) {
        for (const PhaseCurve& c : phaseCurves)
            AnimatePoint(*c.xs, *c.ys, c.panel, curveColours[c.colourElement], i);
        AnimateOscillator(i);
    });
}

void DrawPhaseGraphs()
{
    for (const PhaseCurve& c : phaseCurves) {
        UseViewport(c.panel);
        SetColor(curveColours[c.colourElement]);
        UseScale(c.panel);
        DrawFiniteCurve(*c.xs, *c.ys, PointCount);
    }
}

void AnimateOscillator(int16_t i)
{
    UsePicturePanel();
    SetColor(ViewportColour); // erases the previous picture
    if (i > 1) DrawOscillatorAt(i - 1);
    DrawOscillatorFrame(); // repairs the frame where the erase touched it
    SetColor(curveColours[7]);
    DrawOscillatorAt(i);
}

void DrawOscillator(double x, double y)
{
    const int16_t colour = GetColor();
    DrawSpring(x, y, colour);
    DrawBlock(x, y, colour);
}

void DrawSpring(double x, double y, int16_t colour)
{
    UsePicturePanel();
    const ScaleEntry s = Scales[PicturePanel];
    int16_t p1, p2, py;
    WorldToPixel(s.xLow, 0, p1, py);
    WorldToPixel(s.xHigh, 0, p2, py);
    // The world width of blockHalfSize pixels; a picture without pixel
    // columns has no such width, and the spring then runs to the centre.
    double offset = 0;
    if (p2 - p1 > 0) offset = (s.xHigh - s.xLow) * blockHalfSize / (p2 - p1);
    SetColor(colour);
    DrawWorldLine(s.xLow, y, x - offset, y);
}

void DrawBlock(double x, double y, int16_t colour)
{
    UsePicturePanel();
    SetColor(colour);
    int16_t px, py;
    WorldToPixel(x, y, px, py);
    SetFillStyle(SolidFill, colour);
    const double h = blockHalfSize;
    Bar3D(RoundToInt16(px - h), RoundToInt16(py - h), RoundToInt16(px + h), RoundToInt16(py + h), 1, false);
}

void DrawOscillatorFrame()
{
    UsePicturePanel();
    SetColor(FrameColour);
    const ScaleEntry s = Scales[PicturePanel];
    DrawWorldLine(s.xLow, s.yLow, s.xLow, s.yHigh);
    DrawWorldLine(s.xLow, s.yHigh, s.xHigh, s.yHigh);
    DrawWorldLine(s.xHigh, s.yHigh, s.xHigh, s.yLow);
    DrawWorldLine(s.xHigh, s.yLow, s.xLow, s.yLow);
}
