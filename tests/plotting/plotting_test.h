// plotting_test.h: the plotting tests start from the shared headless session
// with graphics started; the application's first panel and a painted screen
// are the usual ground.
#pragma once

#include <cmath>
#include <limits>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "tests/support/session.h"
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"
#include "toolkit/plotting/viewports.h"

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

class PlottingTest : public HeadlessSession {
protected:
    void SetUp() override
    {
        HeadlessSession::SetUp();
        Start();
    }
};

// Viewport 1 of the application, (38, 34, 639, 168) on 640 x 480, selected.
inline void SelectPanelOne()
{
    DefineViewport(1, 0.06, 1, 0.65, 0.93);
    UseViewport(1);
}

inline void PaintScreen(int colour)
{
    UseWholeScreen();
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, GetMaxX(), GetMaxY());
}
