// Viewports.
#include "tests/plotting/plotting_test.h"

#include "toolkit/plotting/viewports.h"

namespace {

// Compares the viewport table with pixel bounds worked out from fractions of the screen, then
// looks at the painted pixels. Defining, selecting and showing are separate steps: only showing
// paints, and the current viewport is shared state that selecting and showing change.
class ViewportsTest : public PlottingTest {};

struct ViewportCase {
    int16_t vNum;
    double xLow, xHigh, yLow, yHigh;
    ViewportEntry expected;
};

TEST_F(ViewportsTest, ApplicationPanelsAndViewportZero)
{
    // Fractions scale by 639 and 479, with y counted from the bottom: viewport 1 has its top at (1
    // - 0.93) * 479 = 33.53, so 34. Exact halves go to even, as in viewport 8: 718.5 gives 718 and
    // -239.5 gives -240.
    const ViewportCase cases[] = {
        {0, 0.10, 0.90, 0.10, 0.90, {64, 48, 575, 431}},
        {1, 0.06, 1, 0.65, 0.93, {38, 34, 639, 168}},
        {2, 0.06, 1, 0.35, 0.60, {38, 192, 639, 311}},
        {3, 0.06, 1, 0.05, 0.30, {38, 335, 639, 455}},
        {4, 0.10, 0.75, 0.10, 0.68, {64, 153, 479, 431}},
        {5, 0.80, 1, 0.10, 0.68, {511, 153, 639, 431}},
        {6, 0.10, 0.75, 0.73, 0.93, {64, 34, 479, 129}},
        {7, 0.80, 1, 0.73, 0.93, {511, 34, 639, 129}},
        {19, 0, 1, 0, 1, {0, 0, 639, 479}},
        {8, 0.9, 0.1, 1.5, -0.5, {575, 718, 64, -240}}, // reversed and off-screen bounds are kept
    };
    for (const auto& c : cases) {
        DefineViewport(c.vNum, c.xLow, c.xHigh, c.yLow, c.yHigh);
        const ViewportEntry& v = Viewports[c.vNum];
        EXPECT_EQ(v.left, c.expected.left) << "viewport " << c.vNum;
        EXPECT_EQ(v.top, c.expected.top) << "viewport " << c.vNum;
        EXPECT_EQ(v.right, c.expected.right) << "viewport " << c.vNum;
        EXPECT_EQ(v.bottom, c.expected.bottom) << "viewport " << c.vNum;
    }
    // Defining ten viewports has selected none of them.
    EXPECT_EQ(CurrentViewport, 0);
}

TEST_F(ViewportsTest, ShowViewportFillsAndFramesUseViewportOnlySelects)
{
    DefineViewport(1, 0.06, 1, 0.65, 0.93);
    SetColor(7);
    ShowViewport(1);
    EXPECT_EQ(CurrentViewport, 1);
    EXPECT_EQ(Pixel(38, 34), 7);
    EXPECT_EQ(Pixel(639, 168), 7);
    EXPECT_EQ(Pixel(300, 100), ViewportColour);
    EXPECT_EQ(Pixel(37, 100), 0);
    // Filling used another colour, but the caller's drawing colour is back.
    EXPECT_EQ(GetColor(), 7);
    DefineViewport(2, 0.06, 1, 0.35, 0.60);
    UseViewport(2);
    EXPECT_EQ(CurrentViewport, 2);
    // A point inside viewport 2, still unpainted.
    EXPECT_EQ(Pixel(300, 250), 0);
}

TEST_F(ViewportsTest, NumbersOutsideTheTableChangeNothing)
{
    DefineViewport(1, 0.06, 1, 0.65, 0.93);
    UseViewport(1);
    for (int16_t vNum : {-1, 20, 32767, -32768}) {
        ShowViewport(vNum);
        UseViewport(vNum);
        EXPECT_EQ(CurrentViewport, 1);
    }
    // Searches the whole screen: neither the valid selection nor the refused numbers painted
    // anything.
    EXPECT_EQ(BoundsOf(ViewportColour).count, 0);
}

} // namespace
