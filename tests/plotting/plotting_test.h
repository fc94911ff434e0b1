// plotting_fixture.h: a fresh headless device and toolkit for each test,
// and small readers of the screen's pixels.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"
#include "toolkit/plotting/viewports.h"

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// Viewport 1 of the application, (38, 34, 639, 168) on 640 x 480, selected.
inline void SelectPanelOne()
{
    DefineViewport(1, 0.06, 1, 0.65, 0.93);
    UseViewport(1);
}

// Every setting, table and state of the plotting toolkit at its start value.
inline void ResetToolkitState()
{
    CellWidth = 8;
    CellHeight = 20;
    TextColour = 15;
    LabelBoxColour = 0;
    FieldTextColour = 15;
    FieldBoxColour = 15;
    SwitchHighlightColour = 7;
    BlinkPeriod = 1000;
    BackgroundColour = 0;
    ScreenBackColour = 1;
    ScreenTextColour = 15;
    ScreenFieldBoxColour = 0;
    ScreenFieldTextColour = 15;
    MessageFont = 0;
    MessageFontSize = 1;
    ViewportColour = 8;
    MenuFont = 0;
    MenuFontSize = 1;
    MenuBackColour = 1;
    MenuTextColour = 15;
    MousePresent = false;
    GraphDriver = 0;
    GraphMode = 4;
    GraphicsActive = false;
    InputPort = {0, 0, 0, 0};
    Viewports = {};
    CurrentViewport = 0;
    Scales = {};
    CurrentScale = 0;
    MessageObserver = nullptr;
}

inline std::string& ShownMessages()
{
    static std::string shown;
    return shown;
}

inline void RecordMessage(const std::string& text)
{
    ShownMessages() += text + "\n";
}

// Fresh device with `script`, graphics started; messages are recorded and
// the log kept in `log`.
class PlottingTest : public ::testing::Test {
protected:
    std::string log;

    void SetUp() override { Start(""); }

    void Start(const std::string& script)
    {
        HeadlessReset();
        HeadlessSetLogSink(&log);
        ResetToolkitState();
        std::string error;
        ASSERT_TRUE(LoadScriptText(script, error)) << error;
        StartGraphics();
        ShownMessages().clear();
        MessageObserver = RecordMessage;
    }

    void TearDown() override
    {
        MessageObserver = nullptr;
        HeadlessSetLogSink(nullptr);
    }
};

// Colour number of a screen pixel (whole-screen coordinates).
inline int Pixel(int x, int y)
{
    return SurfacePixels()[y * SurfaceWidth + x];
}

inline void PaintScreen(int colour)
{
    UseWholeScreen();
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, GetMaxX(), GetMaxY());
}

// Columns x0..x1 of screen row y whose pixel is not `background`.
inline std::vector<int> LitColumns(int y, int x0, int x1, int background = 0)
{
    std::vector<int> lit;
    for (int x = x0; x <= x1; ++x)
        if (Pixel(x, y) != background) lit.push_back(x);
    return lit;
}

// Rows y0..y1 of screen column x whose pixel is not `background`.
inline std::vector<int> LitRows(int x, int y0, int y1, int background = 0)
{
    std::vector<int> lit;
    for (int y = y0; y <= y1; ++y)
        if (Pixel(x, y) != background) lit.push_back(y);
    return lit;
}

struct Box {
    int left, top, right, bottom;
    int count;
};

// Bounding box of the pixels of `colour` within a screen rectangle.
inline Box BoundsOf(int colour, int x0, int y0, int x1, int y1)
{
    Box b{x1 + 1, y1 + 1, x0 - 1, y0 - 1, 0};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Pixel(x, y) == colour) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}
