// graph_layout.cpp: the seven graph panels, their colours and axis texts,
// and the two empty graph screens (frames, scales, axes, titles, captions).
//
// Depends on the model's tables (app/model/model.h) and on the toolkit's settings,
// viewports, scales and axes. Owns curveColours, axisNames and axisUnits.
#include "app/graphs/graphs.h"

#include "app/model/model.h"
#include "platform/graph.h"
#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
std::array<int16_t, GraphPanelCount + 1> curveColours{};
// Without braces: clang-tidy 14 crashes on a braced global of std::string
// arrays (the same empty texts either way).
AxisTexts axisNames;
AxisTexts axisUnits;

// ---------------------------------------------------------------------------
// Local tables
// ---------------------------------------------------------------------------
static constexpr int16_t FrameColour = 7;                   // frames, axes, tic marks and labels
static constexpr int16_t EnergyExtraPoint = PointCount + 1; // a zero that pins the energy scale to 0

struct PanelLayout {
    double xLow, xHigh, yLow, yHigh; // screen fractions, y upwards
    const char* xName;
    const char* yName; // axis names (panels 1..6)
    const char* xUnit;
    const char* yUnit; // axis units (panels 1..6)
};

static const std::array<PanelLayout, GraphPanelCount + 1> panelLayouts = {{
    {0, 0, 0, 0, "", "", "", ""},
    {0.06, 1.00, 0.65, 0.93, "t", "x", "s", "m"},
    {0.06, 1.00, 0.35, 0.60, "t", "v", "s", "m/s"},
    {0.06, 1.00, 0.05, 0.30, "t", "E", "s", "J"},
    {0.10, 0.75, 0.10, 0.68, "x", "p", "m", "kg m/s"},
    {0.80, 1.00, 0.10, 0.68, "x", "t", "m", "s"},
    {0.10, 0.75, 0.73, 0.93, "t", "p", "s", "kg m/s"},
    {0.80, 1.00, 0.73, 0.93, "", "", "", ""}, // the oscillator picture: no readout
}};

// The three energy titles are drawn at one point; their blanks draw
// nothing, so they stand side by side, each in its curve's colour: the
// first at the left of 30 characters, the second in the middle, the third
// at the right (wider when the three need it).
static std::string EnergyTitle(const char* title, int16_t place)
{
    const size_t widths[] = {CharacterCount(Tr("E vs t")), CharacterCount(Tr("PE vs t")),
                             CharacterCount(Tr("KE vs t"))};
    const size_t room = std::max<size_t>(30, widths[0] + widths[1] + widths[2] + 6);
    const size_t width = CharacterCount(Tr(title));
    const size_t before = place == 0 ? 0 : place == 1 ? (room - width) / 2 : room - width;
    return std::string(before, ' ') + Tr(title) + std::string(room - before - width, ' ');
}

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void LabelInColour(int16_t colourElement, int16_t place, const char* text)
{
    SetColor(curveColours[colourElement]);
    LabelViewport(place, text);
}

static void ShowFramedPanel(int16_t panel)
{
    SetColor(FrameColour);
    ShowViewport(panel);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void SetDisplayDefaults()
{
    ViewportColour = 0;
    curveColours = {0, 10, 12, 15, 14, 13, 11, 15};
}

void DefineGraphLayout()
{
    for (int16_t panel = 1; panel <= GraphPanelCount; ++panel) {
        const PanelLayout& p = panelLayouts[panel];
        DefineViewport(panel, p.xLow, p.xHigh, p.yLow, p.yHigh);
        if (panel > ReadablePanelCount) continue;
        axisNames[panel][HorizontalAxis] = p.xName;
        axisNames[panel][VerticalAxis] = p.yName;
        axisUnits[panel][HorizontalAxis] = p.xUnit;
        axisUnits[panel][VerticalAxis] = p.yUnit;
    }
}

void PrepareTimeGraphs()
{
    ClearGraphicsScreen();
    for (int16_t panel = 1; panel <= 3; ++panel) PrepareTimeGraph(panel);
}

void PrepareTimeGraph(int16_t panel)
{
    if (panel < 1 || panel > 3) return;
    ShowFramedPanel(panel);
    totalEnergies[EnergyExtraPoint] = 0;
    switch (panel) {
        case 1:
            AutoScale(1, times, positions, PointCount);
            LabelInColour(1, LabelInside, Tr("X vs time"));
            break;
        case 2:
            AutoScale(2, times, velocities, PointCount);
            LabelInColour(2, LabelInside, Tr("V vs time"));
            break;
        default:
            AutoScale(3, times, totalEnergies, EnergyExtraPoint);
            LabelInColour(3, LabelInside, EnergyTitle(TrMark("E vs t"), 0).c_str());
            LabelInColour(4, LabelInside, EnergyTitle(TrMark("PE vs t"), 1).c_str());
            LabelInColour(5, LabelInside, EnergyTitle(TrMark("KE vs t"), 2).c_str());
            break;
    }
}

void PreparePhaseGraphs()
{
    ClearGraphicsScreen();

    ShowFramedPanel(4);
    AutoScale(4, positions, momenta, PointCount);
    LabelInColour(1, LabelBelow, Tr("Position (m)"));
    LabelInColour(2, LabelLeft, Tr(" Momentum (kg m/sec)"));
    LabelInColour(6, LabelInside, Tr("Phase Plane"));

    ShowFramedPanel(5);
    AutoScale(5, positions, times, PointCount);
    ShowViewport(6); // still in the frame colour
    AutoScale(6, times, momenta, PointCount);

    // The oscillator picture uses the phase plane's ranges.
    ShowFramedPanel(7);
    const ScaleEntry phase = Scales[4];
    DefineScale(7, phase.xLow, phase.xHigh, phase.yLow, phase.yHigh);
}
