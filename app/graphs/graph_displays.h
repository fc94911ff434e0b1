// graph_displays.h: the table of the graph displays, the one place that
// says which displays there are. Everything that switches on graphKind
// reads it: the shell's graphs menu (its items and their actions, the Help
// line), its DisplayGraphs, and the coordinate readout (which panels are
// the display's graphs). A display is added by a row here and the code that
// draws it (a file of app/graphs/ declared in graphs.h).
//
// Depends on: graphs.h (the panels and the functions that draw), the
// translation's marks (toolkit/translation/).
#pragma once

#include <cstdint>
#include <iterator>

#include "app/graphs/graphs.h"
#include "app/graphs/measured.h"
#include "toolkit/translation/translation.h"

// When the graphs menu offers a display.
enum class DisplayMode : int16_t {
    Always,      // the specified program's: before "Values"
    MethodsLab,  // in the methods lab (startPreset.lab): after "Values", in the order of the rows
    Measurement, // with a measurement (measured.h): after "Values" and the lab's items
};

struct GraphDisplay {
    int16_t kind;     // graphKind, also the action of its menu item (shell.h, whose other items take 3..6)
    const char* item; // its graphs-menu label: at most 10 characters, a first letter of its own
    DisplayMode mode; // when the menu offers it
    int16_t firstPanel, lastPanel; // its graphs, for "Values": panel = viewport = scale, tried in order
    void (*prepare)();             // a cleared screen with the empty panels (or, with neither of the two
                                   // below, the whole display)
    void (*animate)();             // the curves grown point by point with the time delay (nullptr: none)
    void (*draw)();                // the curves drawn whole (nullptr: none)
    const char* help;              // what the graphs menu's Help says of it outside Always ("" : nothing)
};

inline constexpr GraphDisplay GraphDisplays[] = {
    {1, TrMark("X,V vs T"), DisplayMode::Always, 1, 3, PrepareTimeGraphs, AnimateTimeGraphs, DrawTimeGraphs,
     ""},
    {2, TrMark("Phase plot"), DisplayMode::Always, 4, 6, PreparePhaseGraphs, AnimatePhaseGraphs,
     DrawPhaseGraphs, ""},
    {CompareGraphKind, TrMark("Compare"), DisplayMode::MethodsLab, ComparePanel, ComparePanel + 2,
     PrepareCompareGraphs, AnimateCompareGraphs, DrawCompareGraphs,
     TrMark("Compare: Euler, RK2 and RK4 against the true motion")},
    {OrderGraphKind, TrMark("Order"), DisplayMode::MethodsLab, OrderPanel, OrderPanel, DisplayOrderGraph,
     nullptr, nullptr, TrMark("Order: their accuracy")},
    {FitGraphKind, TrMark("Fit"), DisplayMode::Measurement, FitPanel, ResidualPanel, DisplayFitScreen,
     nullptr, nullptr, TrMark("Fit: the four laws fitted to the measurement")},
};

// The row of kind, or nullptr for a kind without a display.
constexpr const GraphDisplay* FindGraphDisplay(int16_t kind)
{
    for (const GraphDisplay& display : GraphDisplays)
        if (display.kind == kind) return &display;
    return nullptr;
}

// NOTE: a function's address is no constant expression under the
// sanitizers, so that every row has a prepare is checked by the shell's
// tests instead.
constexpr bool GraphDisplayRowsAreWellFormed()
{
    for (const GraphDisplay& display : GraphDisplays) {
        if (FindGraphDisplay(display.kind) != &display) return false;
        if (display.firstPanel < 1 || display.lastPanel < display.firstPanel ||
            display.lastPanel >= MaxViewports)
            return false;
    }
    return true;
}
// NOTE: a function's address is no constant expression under the
// sanitizers: that every display has a prepare is the graphs' tests' to check.
static_assert(GraphDisplayRowsAreWellFormed(),
              "each display has a kind of its own and its panels in 1..MaxViewports - 1");
