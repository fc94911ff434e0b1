// The seven panels, their scales for the start-up motion, the axis texts,
// and where the titles and captions stand.
#include "tests/graphs/graphs_test.h"

#include "toolkit/plotting/settings.h"

TEST_F(GraphScreens, PanelsHaveTheirPixelRectanglesAndAxisTexts)
{
    struct Panel {
        ViewportEntry rect;
        const char* names[2];
        const char* units[2];
    };
    const Panel expected[8] = {
        {},
        {{38, 34, 639, 168}, {"t", "x"}, {"s", "m"}},
        {{38, 192, 639, 311}, {"t", "v"}, {"s", "m/s"}},
        {{38, 335, 639, 455}, {"t", "E"}, {"s", "J"}},
        {{64, 153, 479, 431}, {"x", "p"}, {"m", "kg m/s"}},
        {{511, 153, 639, 431}, {"x", "t"}, {"m", "s"}},
        {{64, 34, 479, 129}, {"t", "p"}, {"s", "kg m/s"}},
        {{511, 34, 639, 129}, {}, {}},
    };
    for (int16_t k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const ViewportEntry& v = Viewports[k];
        EXPECT_EQ(v.left, expected[k].rect.left);
        EXPECT_EQ(v.top, expected[k].rect.top);
        EXPECT_EQ(v.right, expected[k].rect.right);
        EXPECT_EQ(v.bottom, expected[k].rect.bottom);
        if (k == 7) continue;
        EXPECT_EQ(axisNames[k][HorizontalAxis], expected[k].names[0]);
        EXPECT_EQ(axisNames[k][VerticalAxis], expected[k].names[1]);
        EXPECT_EQ(axisUnits[k][HorizontalAxis], expected[k].units[0]);
        EXPECT_EQ(axisUnits[k][VerticalAxis], expected[k].units[1]);
    }
    EXPECT_EQ(ViewportColour, 0);
    const std::array<int16_t, 8> colours = {0, 10, 12, 15, 14, 13, 11, 15};
    EXPECT_EQ(curveColours, colours);
}

TEST_F(GraphScreens, ScalesFollowTheStartUpMotion)
{
    PrepareTimeGraphs();
    PreparePhaseGraphs();
    struct Range {
        double xLow, xHigh, yLow, yHigh;
    };
    const Range expected[8] = {
        {},
        {0, 30, -2, 2},  // position: about -1.2 to 1.26 m over 29.85 s
        {0, 30, -1, 1},  // velocity: within 0.8 m/s
        {0, 30, 0, 0.7}, // energies 0 to 0.64 J, with the extra zero
        {-2, 2, -2, 2},  // phase plane: momentum up to 1.6 kg m/s
        {-2, 2, 0, 30},
        {0, 30, -2, 2},
        {-2, 2, -2, 2}, // the picture uses the phase plane's ranges
    };
    for (int16_t k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Scales[k].xLow, expected[k].xLow, 1e-12);
        EXPECT_NEAR(Scales[k].xHigh, expected[k].xHigh, 1e-12);
        EXPECT_NEAR(Scales[k].yLow, expected[k].yLow, 1e-12);
        EXPECT_NEAR(Scales[k].yHigh, expected[k].yHigh, 1e-12);
    }
    EXPECT_EQ(totalEnergies[PointCount + 1], 0);
    EXPECT_EQ(Scales[7].xLow, Scales[4].xLow);
    EXPECT_EQ(Scales[7].yHigh, Scales[4].yHigh);
}

TEST_F(GraphScreens, MotionAtRestWidensThePositionScales)
{
    x0 = 0;
    v0 = 0;
    Recompute();
    PrepareTimeGraphs();
    EXPECT_EQ(Scales[1].yLow, -1);
    EXPECT_EQ(Scales[1].yHigh, 1);
    EXPECT_EQ(Scales[3].yLow, -1); // all energies 0, with the extra zero too
    PreparePhaseGraphs();
    EXPECT_EQ(Scales[4].xLow, -1);
    EXPECT_EQ(Scales[4].xHigh, 1);
}

// Titles and captions: the box their centred text covers, and its colour.
struct Caption {
    const char* what;
    ScreenBox box;
    int colour;
};

static void ExpectCaptions(const std::vector<Caption>& captions)
{
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(CountColour(c.box, c.colour), 10);
        // Nothing of the caption's colour just outside its text.
        const ScreenBox left = {c.box.left - 12, c.box.top, c.box.left - 2, c.box.bottom};
        const ScreenBox right = {c.box.right + 2, c.box.top, c.box.right + 12, c.box.bottom};
        EXPECT_EQ(CountColour(left, c.colour) + CountColour(right, c.colour), 0);
    }
}

TEST_F(GraphScreens, TimeGraphTitlesStandCentredNearTheTopOfEachPanel)
{
    PrepareTimeGraphs();
    // Panel centre 38 + 601 div 2 = 338, 21 pixels below the top edge.
    ExpectCaptions({
        {"X vs time", {302, 50, 374, 60}, 10},
        {"V vs time", {302, 208, 374, 218}, 12},
        // Three 30-character texts at one point: 240 pixels from 218.
        {"E vs t", {218, 351, 265, 361}, 15},
        {"PE vs t", {306, 351, 361, 361}, 14},
        {"KE vs t", {402, 351, 457, 361}, 13},
    });
    // Each energy title only in its own place.
    EXPECT_EQ(CountColour({306, 351, 457, 361}, 15), 0);
    EXPECT_EQ(CountColour({218, 351, 361, 361}, 13), 0);
    // No caption outside the panels: the left margin holds only tic labels.
    for (int colour : {10, 12, 13, 14, 15}) EXPECT_EQ(CountColour({0, 22, 37, 479}, colour), 0) << colour;
}

TEST_F(GraphScreens, PhaseScreenCaptionsBelowAndLeftOfThePhasePlane)
{
    PreparePhaseGraphs();
    // Panel 4 is 415 x 278 pixels from (64, 153): centre column 271.
    ExpectCaptions({
        {"Position (m)", {223, 447, 319, 457}, 10},
        {"Phase Plane", {227, 169, 315, 179}, 11},
    });
    // " Momentum (kg m/sec)" upwards, centred 42 pixels left of the panel.
    const ScreenBox momentum = {17, 212, 27, 372};
    EXPECT_GT(CountColour(momentum, 12), 50);
    EXPECT_EQ(CountColour({0, 22, 14, 479}, 12), 0);
    // The picture's panel is framed in light grey.
    EXPECT_EQ(Pixel(511, 34), 7);
    EXPECT_EQ(Pixel(639, 129), 7);
}
