// readout.cpp: the coordinate readout. Each click inside a graph of the
// current display shows its world coordinates on the message bar; a click
// outside the graphs ends it. Without the mouse, the arrow keys move a
// cursor along the curves of the time graphs and the phase plot: the bar
// says t and each graph's value at that point, and a cross marks it on
// each curve; Escape ends the readout.
//
// Depends on graphKind (app/model/model.h), the displays' panels
// (graph_displays.h), the axis texts of graph_layout.cpp,
// and the toolkit's PointerToWorld, ShowMessage, RealToText, the
// platform's keys and pixels (platform/console.h, platform/graph.h).
#include "app/graphs/graphs.h"

#include <algorithm>
#include <vector>

#include "app/graphs/graph_displays.h"
#include "app/model/model.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/viewports.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// The keyboard cursor
// ---------------------------------------------------------------------------
struct CursorCurve {
    int16_t panel;
    const DataVector* xs;
    const DataVector* ys;
};

// The curves the cursor runs along: one a graph, the display's first.
static std::vector<CursorCurve> CursorCurves(int16_t kind)
{
    if (kind == 1) return {{1, &times, &positions}, {2, &times, &velocities}, {3, &times, &totalEnergies}};
    if (kind == 2) return {{4, &positions, &momenta}, {5, &positions, &times}, {6, &times, &momenta}};
    return {};
}

struct CursorKey {
    char scan;
    int step; // points
};
static const CursorKey CursorKeys[] = {{ScanLeft, -1}, {ScanRight, 1},          {ScanPgUp, -10},
                                       {ScanPgDn, 10}, {ScanHome, -PointCount}, {ScanEnd, PointCount}};

constexpr int16_t CursorColour = 9; // light blue: no curve's colour
constexpr int CursorArm = 3;        // pixels of the cross each side of the point

struct SavedPixel {
    int16_t panel, x, y, colour;
};
static int16_t CursorPoint = 0; // 0: no cursor shown
static std::vector<SavedPixel> UnderCursor;

static void EraseCursor()
{
    const int16_t colour = GetColor();
    for (auto pixel = UnderCursor.rbegin(); pixel != UnderCursor.rend(); ++pixel) {
        UseViewport(pixel->panel);
        SetColor(pixel->colour);
        Line(pixel->x, pixel->y, pixel->x, pixel->y);
    }
    UnderCursor.clear();
    SetColor(colour);
}

// A cross on each curve at point i, what it covers kept to be put back.
static void DrawCursor(const std::vector<CursorCurve>& curves, int16_t i)
{
    const int16_t colour = GetColor();
    for (const CursorCurve& curve : curves) {
        UseViewport(curve.panel);
        UseScale(curve.panel);
        int16_t px = 0, py = 0;
        WorldToPixel((*curve.xs)[i], (*curve.ys)[i], px, py);
        const auto keep = [&](int x, int y) {
            UnderCursor.push_back({curve.panel, int16_t(x), int16_t(y), GetPixel(int16_t(x), int16_t(y))});
        };
        for (int d = -CursorArm; d <= CursorArm; ++d) {
            keep(px + d, py);
            if (d != 0) keep(px, py + d);
        }
    }
    SetColor(CursorColour);
    for (const SavedPixel& pixel : UnderCursor) {
        UseViewport(pixel.panel);
        Line(pixel.x, pixel.y, pixel.x, pixel.y);
    }
    SetColor(colour);
}

// "      t = 3.20 s  :   x = -0.41 m   v = 0.50 m/s   E = 0.64 J": t, then
// each graph's other quantity, as the mouse readout writes them.
static std::string CursorReadout(const std::vector<CursorCurve>& curves, int16_t i)
{
    std::vector<std::string> said = {"t"};
    std::string text =
        "      t = " + RealToText(times[i], 4, 2) + " " + axisUnits[1][HorizontalAxis] + "  :  ";
    for (const CursorCurve& curve : curves)
        for (int16_t axis : {HorizontalAxis, VerticalAxis}) {
            const std::string& name = axisNames[curve.panel][axis];
            if (std::find(said.begin(), said.end(), name) != said.end()) continue;
            said.push_back(name);
            const double value = axis == HorizontalAxis ? (*curve.xs)[i] : (*curve.ys)[i];
            text += " " + name + " = " + RealToText(value, 4, 2) + " " + axisUnits[curve.panel][axis] + "  ";
        }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

static void MoveCursor(int step)
{
    const std::vector<CursorCurve> curves = CursorCurves(graphKind);
    if (curves.empty()) return;
    // The first key starts at an end: Right, PgDn and Home at point 1, Left, PgUp and End at the last.
    const bool fromStart = step == -PointCount || (step > 0 && step != PointCount);
    CursorPoint = CursorPoint == 0 ? (fromStart ? 1 : PointCount)
                                   : static_cast<int16_t>(std::clamp(CursorPoint + step, 1, int(PointCount)));
    HidePointer(); // drawing under a visible pointer
    EraseCursor();
    DrawCursor(curves, CursorPoint);
    ShowPointer();
    ShowMessage(CursorReadout(curves, CursorPoint));
}

// As WaitForClick, and meanwhile the cursor keys move the cursor. False
// when Escape ended the readout instead of a click.
static bool WaitForClickOrCursorKey()
{
    bool pressed = false;
    ShowPointer();
    for (;;) {
        // The keys are looked for, not polled: the pointer's read alone paces
        // the wait, as WaitForClick's does.
        PollIdleDraws(IdleDraws::Nothing);
        if (TakeWaitingKey(27)) break;
        for (const CursorKey& key : CursorKeys)
            if (TakeWaitingExtendedKey(key.scan)) MoveCursor(key.step);
        if (ClickReleased(pressed)) break;
    }
    HidePointer();
    return pressed;
}

void MeasureCoordinates()
{
    ShowMessage(Tr("Click inside one of the graphs to measure coordinates, outside to EXIT"));
    double X = 0, Y = 0;
    std::string xName, yName, xUnit, yUnit;
    bool exit = true;
    for (;;) {
        ReadGraphPoint(X, Y, xName, yName, xUnit, yUnit, exit);
        if (exit) break;
        ShowReadout(X, Y, xName, yName, xUnit, yUnit);
    }
    EraseCursor();
    CursorPoint = 0;
    ShowMessage("");
}

void ReadGraphPoint(double& X, double& Y, std::string& xName, std::string& yName, std::string& xUnit,
                    std::string& yUnit, bool& exit)
{
    exit = true;
    // Without a mouse there is no pointer to read: the readout ends at once.
    // Only the graph displays have graphs to read.
    const GraphDisplay* display = FindGraphDisplay(graphKind);
    if (!MousePresent || !display) return;
    const int16_t last = display->lastPanel;
    int16_t i = static_cast<int16_t>(display->firstPanel - 1);
    if (!WaitForClickOrCursorKey()) return; // Escape
    do {
        ++i;
        bool inside = false;
        PointerToWorld(X, Y, i, i, inside);
        xName = axisNames[i][HorizontalAxis];
        yName = axisNames[i][VerticalAxis];
        xUnit = axisUnits[i][HorizontalAxis];
        yUnit = axisUnits[i][VerticalAxis];
        if (inside) exit = false;
    } while (i != last && exit);
}

void ShowReadout(double X, double Y, const std::string& xName, const std::string& yName,
                 const std::string& xUnit, const std::string& yUnit)
{
    ShowMessage("      " + xName + " = " + RealToText(X, 4, 2) + " " + xUnit + "  :   " + yName + " = " +
                RealToText(Y, 4, 2) + " " + yUnit);
}
