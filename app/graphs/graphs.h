// graphs.h: the graph presentation. Seven panels (viewport k with scale k),
// the animated time-graph screen, the phase screen with its oscillator
// picture, and the coordinate readout on the message bar.
//
// Depends on the model's tables and settings (app/model/model.h) and on the
// plotting toolkit. Owner of the definitions:
// graph_layout.cpp (globals, layout), time_graphs.cpp, phase_plot.cpp,
// readout.cpp, compare_graphs.cpp, order_graph.cpp; finite_plot.cpp leaves
// out points that are not finite. The displays, each with its menu item,
// panels and the functions that draw it, are the rows of graph_displays.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "toolkit/plotting/settings.h"

// ---------------------------------------------------------------------------
// Display globals
// ---------------------------------------------------------------------------
constexpr int16_t GraphPanelCount = 7;    // panels 1..7; panel 7 is the oscillator picture
constexpr int16_t ReadablePanelCount = 6; // panels 1..6 have axis names and a readout
constexpr int16_t ComparePanel = 8;       // panels 8..10: the methods lab's Compare screen
constexpr int16_t OrderPanel = 11;        // panel 11: the methods lab's Order screen
constexpr int16_t HorizontalAxis = 1;     // second index of axisNames and axisUnits
constexpr int16_t VerticalAxis = 2;
constexpr char MarkerChar = 'x'; // the moving marker, drawn centred on a point

// Colour numbers, indexed 1..7 (element 0 unused): 1 position, 2 velocity and
// momentum against time, 3 total, 4 potential, 5 kinetic energy, 6 phase
// curve, 7 oscillator picture. Start-up values 10, 12, 15, 14, 13, 11, 15.
extern std::array<int16_t, GraphPanelCount + 1> curveColours;

// Axis texts (at most 80 characters) read by the readout, indexed
// [panel][HorizontalAxis or VerticalAxis], a panel of any display (panel 7
// has none); index 0 unused.
using AxisTexts = std::array<std::array<std::string, 3>, MaxViewports>;
extern AxisTexts axisNames; // e.g. panel 1: "t", "x"
extern AxisTexts axisUnits; // e.g. panel 1: "s", "m"

// ---------------------------------------------------------------------------
// Layout (graph_layout.cpp)
// ---------------------------------------------------------------------------
void SetDisplayDefaults();        // ViewportColour 0 and curveColours; once, before the model
void DefineGraphLayout();         // viewports 1..7 and the axis texts; once, after graphics start
void PrepareTimeGraphs();         // cleared screen with the three empty time panels
void PrepareTimeGraph(int16_t k); // one empty time panel, k = 1..3: frame, scale, axes, title
void PreparePhaseGraphs();        // cleared screen with the empty phase panels 4..7

// ---------------------------------------------------------------------------
// Time graphs and the animation step (time_graphs.cpp)
// ---------------------------------------------------------------------------
// One animation step of one curve at point i (2..PointCount): erase the
// marker at i, draw the segment i-1..i, draw the marker at i+1 (below the
// last point only), in colour (a colour number). panel is both the
// viewport and the scale number.
void AnimatePoint(const DataVector& xs, const DataVector& ys, int16_t panel, int16_t colour, int16_t i);
void AnimateTimeCurve(int16_t i, int16_t curve); // time curve 1..5 at point i
void AnimateTimeGraphs();          // points 2..200 of the five time curves, a pause after each; after an
                                   // Escape the rest without pauses (the same picture at once)
void DrawTimeGraphs();             // the five time curves drawn whole
void Pause(int16_t ms);            // Delay for ms milliseconds; a negative count pauses 0 ms
bool PauseUntilEscape(int16_t ms); // Pause, ended early by Escape: true then, that key taken
                                   // and the other keys left waiting
// drawPoint(i) for i = 2..PointCount, a timeDelay pause after each; after an
// Escape the rest without pauses. Both graph screens animate by it.
void AnimateWithPauses(void (*drawPoint)(int16_t i));

// ---------------------------------------------------------------------------
// Phase screen (phase_plot.cpp)
// ---------------------------------------------------------------------------
void AnimatePhaseGraphs();               // the three phase curves and the picture, a pause per point; after
                                         // an Escape the rest without pauses
void DrawPhaseGraphs();                  // the three phase curves drawn whole
void AnimateOscillator(int16_t i);       // moves the picture from point i-1 to point i
void DrawOscillator(double x, double y); // spring and block at world (x, y), current colour
void DrawSpring(double x, double y, int16_t colour); // from the picture's left edge to the block
void DrawBlock(double x, double y, int16_t colour);  // square of side 2 * blockHalfSize + 1
void DrawOscillatorFrame();                          // frame of the picture in colour 7

// ---------------------------------------------------------------------------
// The methods lab (compare_graphs.cpp, order_graph.cpp): every solution method
// beside the true motion (app/model/true_motion.h), and their order of
// accuracy. Panels 8..11 are defined when first shown; the model's tables
// are only read.
// ---------------------------------------------------------------------------
constexpr int16_t CompareGraphKind = 7; // graphKind of the Compare screen (graph_displays.h)
constexpr int16_t OrderGraphKind = 8;   // graphKind of the Order screen

void PrepareCompareGraphs(); // the runs and the true motion, then a cleared screen with panels 8..10
void AnimateCompareGraphs(); // their curves grown point by point like the time graphs
void DrawCompareGraphs();    // the curves drawn whole: true motion first, then each method
void DisplayOrderGraph();    // the measure of E(h), drawn on a cleared screen: panel 11 and its texts

// ---------------------------------------------------------------------------
// Coordinate readout (readout.cpp)
// ---------------------------------------------------------------------------
void MeasureCoordinates(); // readings on each click until a click outside the graphs
// Waits for one click and reports the first graph of the current display
// (graphKind's row of graph_displays.h) that contains the pointer; exit is
// true when none does, and at once for a kind without a display.
void ReadGraphPoint(double& X, double& Y, std::string& xName, std::string& yName, std::string& xUnit,
                    std::string& yUnit, bool& exit);
void ShowReadout(double X, double Y, const std::string& xName, const std::string& yName,
                 const std::string& xUnit, const std::string& yUnit); // one reading on the bar
