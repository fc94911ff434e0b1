// Scales, world-to-pixel mapping, the world drawing primitives and the
// pointer's world position.
#include "tests/plotting/plotting_test.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/console.h"
#include "toolkit/plotting/curve.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

namespace {

// Viewport 1 of the application (38, 34, 639, 168) with scale 1: x 0..8, y -1..1.
class ScalesTest : public PlottingTest {
protected:
    void SetUp() override
    {
        PlottingTest::SetUp();
        SelectPanelOne();
        DefineScale(1, 0, 8, -1, 1);
    }
};

struct PixelCase {
    double x, y;
    int16_t px, py;
};

// The panel spans 601 by 134 pixels and results are relative to its corner. World (2, 0.5) gives 2
// / 8 * 601 = 150.25, so 150, and (1 - 0.5) / 2 * 134 = 33.5, which goes to the even 34. Values
// off the scale stop at the nearest edge, and NaN counts as the low end: left in x, bottom in y.
TEST_F(ScalesTest, WorldToPixelExamples)
{
    const PixelCase cases[] = {
        {0, 1, 0, 0},
        {8, -1, 601, 134},
        {4, 0, 300, 67},
        {2, 0.5, 150, 34},
        {12, 2, 601, 0},
        {-5, 0.5, 0, 34},
        {1, 7, 75, 0},
        {NaN, NaN, 0, 134},
        {Inf, -Inf, 601, 134},
        {-Inf, Inf, 0, 0},
        {DBL_MAX, -DBL_MAX, 601, 134},
    };
    for (const auto& c : cases) {
        // No expected pixel is negative, so a result that was not written shows up.
        int16_t px = -1, py = -1;
        WorldToPixel(c.x, c.y, px, py);
        EXPECT_EQ(px, c.px) << c.x << "," << c.y;
        EXPECT_EQ(py, c.py) << c.x << "," << c.y;
    }
}

struct OddScaleCase {
    const char* name;
    ScaleEntry scale;
    double x, y;
    int16_t px, py;
};

TEST_F(ScalesTest, WorldToPixelOnOddScalesStaysInTheViewport)
{
    // Entries are in the order xLow, yLow, xHigh, yHigh, unlike DefineScale's arguments. On the
    // reversed scale x = 3 lies below xLow = 8 and goes to pixel 0, not to a mirrored place.
    // DBL_MAX minus -DBL_MAX overflows to infinity, yet 0 must still land halfway, at 300.5
    // rounded to the even 300.
    const OddScaleCase cases[] = {
        {"reversed x", {8, -1, 0, 1}, 3, 0, 0, 67},
        {"never defined", {0, 0, 0, 0}, 5, 5, 0, 0},
        {"span overflows", {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX}, 0, 0, 300, 67},
        {"span overflows, at the top", {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX}, DBL_MAX, DBL_MAX, 601, 0},
        {"subnormal span", {0, 0, 1e-320, 1e-320}, 5e-321, 1e-320, 300, 0},
    };
    for (const auto& c : cases) {
        // Written straight into the table, then selected, so the odd values reach WorldToPixel
        // without passing through DefineScale.
        Scales[5] = c.scale;
        UseScale(5);
        int16_t px = -1, py = -1;
        WorldToPixel(c.x, c.y, px, py);
        EXPECT_EQ(px, c.px) << c.name;
        EXPECT_EQ(py, c.py) << c.name;
    }
}

TEST_F(ScalesTest, DefineScaleMakesItCurrentUseScaleOutsideTheTableChangesNothing)
{
    DefineScale(19, 0, 1, 0, 1);
    EXPECT_EQ(CurrentScale, 19);
    EXPECT_EQ(Scales[19].xHigh, 1);
    UseScale(1);
    // The table runs from 0 to 19, so these are the nearest numbers outside it and the largest
    // 16-bit one.
    for (int16_t sNum : {-1, 20, 32767}) UseScale(sNum);
    EXPECT_EQ(CurrentScale, 1);
    Scales[2] = {0, 0, 0, 0};
    DefineScale(2, 10, 0, 1, -1); // a reversed range is stored unchanged
    EXPECT_EQ(Scales[2].xLow, 10);
    EXPECT_EQ(Scales[2].yHigh, -1);
}

TEST_F(ScalesTest, DrawWorldLineUsesTheCurrentScale)
{
    SetColor(14);
    DrawWorldLine(0, 0, 8, 0);
    // World x 0 and 8 fall on the panel's two edge columns, 38 and 639, both drawn: 602 columns.
    // World y 0 is pixel row 67 of the panel.
    EXPECT_EQ(LitColumns(34 + 67, 0, 639).size(), 602u);
    EXPECT_EQ(Pixel(38, 34 + 67), 14);
    EXPECT_EQ(Pixel(639, 34 + 67), 14);
}

TEST_F(ScalesTest, DrawMarkerCentresAndRestoresJustification)
{
    SetColor(14);
    // A setting other than left and top, so that the marker has to bring its own centring.
    SetTextJustify(RightText, BottomText);
    DrawMarker(4, 0, 'W');
    const Box marker = BoundsOf(14);
    // One pixel of tolerance, as a glyph of even width has no middle column.
    EXPECT_NEAR((marker.left + marker.right) / 2.0, 38 + 300, 1.0);
    EXPECT_NEAR((marker.top + marker.bottom) / 2.0, 34 + 67, 1.0);
    // Wipes the marker, so that the next bounds in colour 14 hold the text alone.
    PaintScreen(0);
    UseWholeScreen();
    SetColor(14);
    OutTextXY(100, 100, "W");
    const Box text = BoundsOf(14);
    // The text runs right and down from (100, 100), so left and top justification is in force
    // after DrawMarker, not the right and bottom set before it.
    EXPECT_GE(text.left, 100);
    EXPECT_GE(text.top, 100);
    EXPECT_LE(text.bottom, 107);
}

TEST_F(ScalesTest, DrawCurvePolylineAndCountLimits)
{
    DataVector xs{}, ys{};
    for (int i = 1; i <= DataVectorSize; ++i) {
        // Point 200 lies at x = 8, the right edge; later points lie beyond the scale.
        xs[i] = (i - 1) * 8.0 / 199;
        ys[i] = 0.5;
    }
    SetColor(10);
    DrawCurve(xs, ys, 1);
    // A single point has no segment to join, so nothing is drawn.
    EXPECT_EQ(BoundsOf(10).count, 0);
    DrawCurve(xs, ys, 200);
    const Box curve = BoundsOf(10);
    EXPECT_EQ(curve.left, 38);
    EXPECT_EQ(curve.right, 639);
    EXPECT_EQ(curve.top, 34 + 34);
    EXPECT_EQ(curve.bottom, 34 + 34);
    DrawCurve(xs, ys, 32767); // no more points than a data vector holds
    EXPECT_EQ(CurrentScale, 1);
}

TEST_F(ScalesTest, DrawCurveOnScaleZeroFitsAndDrawsAxesFirst)
{
    DataVector xs{}, ys{};
    for (int i = 1; i <= 200; ++i) {
        xs[i] = i - 1;
        ys[i] = std::sin(i / 20.0) * 0.8;
    }
    // Scale 0 asks DrawCurve to fit the data itself: x from 0 to 199 is widened to 0..200 and y
    // within 0.8 of zero to -1..1.
    UseScale(0);
    SetColor(7);
    DrawCurve(xs, ys, 200);
    EXPECT_EQ(CurrentScale, 0);
    EXPECT_EQ(Scales[0].xLow, 0);
    EXPECT_EQ(Scales[0].xHigh, 200);
    EXPECT_EQ(Scales[0].yLow, -1);
    EXPECT_EQ(Scales[0].yHigh, 1);
    // The panel ends at row 168, so anything lit in this strip was drawn outside it, which the
    // curve cannot do.
    EXPECT_GT(BoundsOf(7, {0, 169, 639, 185}).count, 0); // x tic labels below the panel
}

struct PointerCase {
    const char* action;
    double X, Y;
    bool inside;
};

TEST_F(ScalesTest, PointerToWorldEdges)
{
    // The reverse of WorldToPixel, but neither rounded nor held at the edges: column 37 is one
    // pixel left of the panel and gives -8 / 601. Edge pixels themselves count as inside.
    const PointerCase cases[] = {
        {"move 38 34", 0, 1, true},
        {"move 639 168", 8, -1, true},
        {"move 338 101", 300 * 8.0 / 601, 1 - 67 * 2.0 / 134, true},
        {"move 37 100", -8.0 / 601, 1 - 66 * 2.0 / 134, false},
        {"move 300 169", 262 * 8.0 / 601, 1 - 135 * 2.0 / 134, false},
    };
    std::string script;
    for (const auto& c : cases) script += std::string(c.action) + "\n";
    // The whole script is handed over at the restart, so the moves are gathered first and then met
    // one by one in the second loop.
    Restart(script + "key a\n");
    DefineViewport(1, 0.06, 1, 0.65, 0.93);
    DefineScale(1, 0, 8, -1, 1);
    for (const auto& c : cases) {
        double X = NaN, Y = NaN;
        // Starts as the opposite of the expected answer, so the call has to set it.
        bool inside = !c.inside;
        PointerToWorld(X, Y, 1, 1, inside);
        Delay(20); // the next move comes at a hand's pace
        EXPECT_NEAR(X, c.X, 1e-12) << c.action;
        EXPECT_NEAR(Y, c.Y, 1e-12) << c.action;
        EXPECT_EQ(inside, c.inside) << c.action;
    }
}

TEST_F(ScalesTest, PointerToWorldWithoutMouseIsOutsideEveryViewport)
{
    Restart("nomouse\n");
    Viewports[3] = {0, 0, 639, 479};
    // Covers every 16-bit coordinate, so no pointer position could lie outside; a false answer can
    // only come from the missing mouse.
    Viewports[4] = {-32768, -32768, 32767, 32767};
    DefineScale(3, 0, 1, 0, 1);
    for (int16_t vNum : {3, 4}) {
        double X = NaN, Y = NaN;
        bool inside = true;
        PointerToWorld(X, Y, vNum, 3, inside);
        EXPECT_FALSE(inside) << vNum;
        EXPECT_TRUE(std::isfinite(X) && std::isfinite(Y)) << vNum;
    }
}

TEST_F(ScalesTest, PointerToWorldOnFlatViewportsAndBadNumbers)
{
    Restart("move 100 100\nmove 100 100\nmove 100 100\n");
    // A flat side cannot be divided by, so its coordinate becomes the low end of the scale. The
    // other is worked out as usual: row 100 is halfway down 50..150, giving y = 8 - 50 * 2 / 100 =
    // 7.
    Viewports[9] = {100, 50, 100, 150};  // no width
    Viewports[10] = {50, 100, 150, 100}; // no height
    DefineScale(9, 2, 4, 6, 8);
    double X, Y;
    bool inside;
    PointerToWorld(X, Y, 9, 9, inside);
    EXPECT_EQ(X, 2);
    EXPECT_DOUBLE_EQ(Y, 7);
    EXPECT_TRUE(inside);
    PointerToWorld(X, Y, 10, 9, inside);
    EXPECT_DOUBLE_EQ(X, 3);
    EXPECT_EQ(Y, 6);
    // Both numbers are outside their tables, and the answer is simply "not inside".
    PointerToWorld(X, Y, 20, -1, inside);
    EXPECT_FALSE(inside);
}

} // namespace
