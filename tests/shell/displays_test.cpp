// displays_test.cpp: the graph displays come from their table: the graphs
// menu offers each display in its mode, its item shows it, and
// DisplayGraphs draws a display only when the menu offers it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/graphs/graph_displays.h"
#include "app/graphs/graphs.h"
#include "app/graphs/measured.h"
#include "app/model/model.h"
#include "app/shell/shell.h"
#include "platform/input.h"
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
        ForgetMeasurement();
        HeadlessSession::TearDown();
    }

    // Whether DisplayGraphs(kind) drew anything on a cleared screen.
    static bool Draws(int16_t kind)
    {
        QueueKey(' '); // the key the Fit screen waits for after drawing
        ClearGraphicsScreen();
        const std::vector<uint8_t> before = ScreenCopy();
        DisplayGraphs(kind);
        return ScreenCopy() != before;
    }
};

// A swing of 2 s, 20 samples a second: a measurement to show.
static void OpenSwing()
{
    std::string text = "t,x\n";
    for (int i = 0; i < 40; ++i)
        text += std::to_string(i * 0.05) + "," + std::to_string(std::cos(2 * M_PI * i * 0.05)) + "\n";
    std::string why;
    ASSERT_TRUE(OpenMeasurementBytes("swing.csv", text, "", why)) << why;
}

TEST_F(Displays, EachIsOfferedAndShownInItsModeOnly)
{
    for (const bool withMeasurement : {false, true})
        for (const bool lab : {false, true}) {
            startPreset.lab = lab;
            if (withMeasurement) OpenSwing();
            BuildGraphMenu();
            std::string firstLetters;
            for (int16_t i = 1; i <= graphMenu.count; ++i) firstLetters += graphMenu.labels[i][0];
            EXPECT_EQ(std::string(firstLetters).size(),
                      std::set<char>(firstLetters.begin(), firstLetters.end()).size())
                << firstLetters;
            for (const GraphDisplay& display : GraphDisplays) {
                SCOPED_TRACE(std::string(display.item) + (lab ? " in the lab" : "") +
                             (withMeasurement ? " with a measurement" : ""));
                ASSERT_NE(display.prepare, nullptr); // every display draws its screen
                const bool offered = display.mode == DisplayMode::Always ||
                                     (display.mode == DisplayMode::MethodsLab && lab) ||
                                     (display.mode == DisplayMode::Measurement && withMeasurement);
                int16_t item = 0;
                for (int16_t i = 1; i <= graphMenu.count; ++i)
                    if (graphMenu.labels[i] == display.item) item = i;
                EXPECT_EQ(item != 0, offered);
                if (item) { EXPECT_EQ(GraphMenuAction(item), display.kind); }
                EXPECT_EQ(Draws(display.kind), offered);
            }
        }
}

// Fit comes after "Values" and after the lab's items.
TEST_F(Displays, FitFollowsValuesAndTheLab)
{
    OpenSwing();
    for (const bool lab : {false, true}) {
        startPreset.lab = lab;
        BuildGraphMenu();
        std::string labels;
        for (int16_t i = 1; i <= graphMenu.count; ++i) labels += graphMenu.labels[i] + "|";
        EXPECT_EQ(labels, lab ? "X,V vs T|Phase plot|Values|Compare|Order|Fit|Set data|Help|Main Menu|"
                              : "X,V vs T|Phase plot|Values|Fit|Set data|Help|Main Menu|");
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

TEST(DisplayTable, EveryDisplayHasAPrepare)
{
    for (const GraphDisplay& display : GraphDisplays) EXPECT_NE(display.prepare, nullptr) << display.kind;
}
