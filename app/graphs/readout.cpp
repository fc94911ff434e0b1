// readout.cpp: the coordinate readout. Each click inside a graph of the
// current display shows its world coordinates on the message bar; a click
// outside the graphs ends it.
//
// Depends on graphKind (app/model/model.h), the displays' panels
// (graph_displays.h), the axis texts of graph_layout.cpp,
// and the toolkit's PointerToWorld, WaitForClick, ShowMessage, RealToText.
#include "app/graphs/graphs.h"

#include "app/graphs/graph_displays.h"
#include "app/model/model.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/services.h"
#include "toolkit/translation/translation.h"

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
    WaitForClick();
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
