// startup.cpp: graphics start-up and shutdown, and the InputPort, the
// screen rectangle of input screens.
//
// Depends on the graphics and console services, the settings, viewports,
// the message bar (FatalError) and DetectMouse. The start-up failure is
// reported on standard error, since no graphics screen exists then.
#include "toolkit/plotting/startup.h"

#include <string>

#include "platform/console.h"
#include "platform/graph.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/viewports.h"

// Low-resolution adapters get smaller cells, a faster blink and, without
// colours to spare, black viewports and menus.
static void AdaptSettingsToAdapter()
{
    if (GraphDriver == CGA || GraphDriver == MCGA) {
        if (GraphDriver == CGA) GraphMode = 4;
        ViewportColour = 0;
        MenuBackColour = 0;
        MenuTextColour = 15;
        CellHeight = 9;
        BlinkPeriod = 500;
    } else if (GraphDriver == EGA64) {
        CellHeight = 9;
        BlinkPeriod = 500;
    }
}

// NOTE: status 1, not 0: a failed start is a failure to the caller. The key
// wait only makes sense at a terminal; without one (a script, a desktop
// menu, a browser) the program ends at once instead of hanging.
[[noreturn]] static void ReportStartFailure(int16_t code)
{
    WriteErrorLine(std::string("Graphics Error: ") + GraphErrorMsg(code));
    WaitForTerminalKey();
    EndProgram(1);
}

void StartGraphics()
{
    // The graphics service loads no driver files, so there is no file-open
    // mode to switch to read-only around its start.
    if (GraphDriver == Detect) DetectGraph(GraphDriver, GraphMode);
    AdaptSettingsToAdapter();
    if (!GraphicsActive) {
        const std::string driverPath = GetEnv("PENDRAVIK_DRIVERS");
        InitGraph(GraphDriver, GraphMode, driverPath.c_str());
        const int16_t code = GraphResult();
        if (code != grOk) ReportStartFailure(code);
    }
    GraphicsActive = true;
    DefineInputPort(0, 1, 0, 1);
    CurrentViewport = 0;
    DefineViewport(0, 0.1, 0.9, 0.1, 0.9);
    CurrentScale = 0;
    UseWholeScreen();
    ClearGraphicsScreen();
    DetectMouse();
}

void EndGraphics()
{
    ClearGraphicsScreen();
    RestoreCrtMode();
    GraphicsActive = false;
}

void DefineInputPort(double x1, double x2, double y1, double y2)
{
    if (x1 == x2 || y1 == y2) FatalError("Error in definition of InputPort");
    const double maxX = GetMaxX(), maxY = GetMaxY();
    InputPort.left = RoundToInt16(x1 * maxX);
    InputPort.right = RoundToInt16(x2 * maxX);
    InputPort.bottom = RoundToInt16((1 - y1) * maxY);
    InputPort.top = RoundToInt16((1 - y2) * maxY);
}

void DrawInputPort()
{
    const InputPortRect& p = InputPort;
    SetViewPort(p.left, p.top, p.right, p.bottom, true);
    const int16_t w = RoundToInt16(p.right - p.left), h = RoundToInt16(p.bottom - p.top);
    SetFillStyle(SolidFill, ScreenBackColour);
    Bar(0, 0, w, h);
    Rectangle(0, 0, w, h);
}
