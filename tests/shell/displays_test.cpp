// displays_test.cpp: the graph displays come from their table: the graphs
// menu offers each display in its mode, its item shows it, and
// DisplayGraphs draws a display only when the menu offers it.
#include <gtest/gtest.h>

#include <string>

#include "app/graphs/graph_displays.h"
#include "app/graphs/graphs.h"
#include "app/model/model.h"
#include "app/shell/shell.h"
#include "tests/support/session.h"
#include "toolkit/plotting/settings.h"

class Displays : public HeadlessSession {
protected:
    void SetUp() override
    {
        HeadlessSession::SetUp();
        Start();
        SetDisplayDefaults();
        SetDefaults();
        DefineGraphLayout();
        timeDelay = 0;
    }

    void TearDown() override
    {
        startPreset.lab = false;
        HeadlessSession::TearDown();
    }

    // Whether DisplayGraphs(kind) drew anything on a cleared screen.
    static bool Draws(int16_t kind)
    {
        ClearGraphicsScreen();
        const std::vector<uint8_t> before = ScreenCopy();
        DisplayGraphs(kind);
        return ScreenCopy() != before;
    }
};

TEST_F(Displays, EachIsOfferedAndShownInItsModeOnly)
{
    for (const bool lab : {false, true}) {
        startPreset.lab = lab;
        BuildGraphMenu();
        for (const GraphDisplay& display : GraphDisplays) {
            SCOPED_TRACE(std::string(display.item) + (lab ? " in the lab" : ""));
            const bool offered = display.mode == DisplayMode::Always || lab;
            int16_t item = 0;
            for (int16_t i = 1; i <= graphMenu.count; ++i)
                if (graphMenu.labels[i] == display.item) item = i;
            EXPECT_EQ(item != 0, offered);
            if (item) { EXPECT_EQ(GraphMenuAction(item), display.kind); }
            EXPECT_EQ(Draws(display.kind), offered);
        }
    }
}

// A kind without a display, the other items' actions among them, draws
// nothing, in the lab too.
TEST_F(Displays, AKindWithoutADisplayDrawsNothing)
{
    startPreset.lab = true;
    for (const int16_t kind :
         {int16_t{0}, GraphValues, GraphSetData, GraphHelp, GraphMainMenu, int16_t{-1}, int16_t{99}}) {
        ASSERT_EQ(FindGraphDisplay(kind), nullptr) << kind;
        EXPECT_FALSE(Draws(kind)) << kind;
    }
}
