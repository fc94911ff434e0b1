// Automatic scaling, axes and tic marks, and viewport labels.
#include "tests/plotting/plotting_test.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/console.h"
#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

namespace {

// Viewport 1 of the application: (38, 34, 639, 168), drawn on black in colour 7.
class AxesTest : public PlottingTest {
protected:
    // The order matters: the base fixture sets up the session before a panel can be selected, and
    // colour 7 comes last because the column, row and bounds checks look for what is drawn in it.
    // A test that calls Restart repeats the last two steps itself as far as it needs them.
    void SetUp() override
    {
        PlottingTest::SetUp();
        SelectPanelOne();
        SetColor(7);
    }

    // Screen columns of the x tics: row 167 just above the bottom edge
    // crosses the bottom tics (and the vertical axis, at a tic).
    static std::vector<int> XTicColumns() { return LitColumns(167, 38, 639); }
    // Screen rows of the y tics (and the horizontal axis): column 39.
    static std::vector<int> YTicRows() { return LitRows(39, 34, 168); }
};

// Data starts at element 1, the first point AutoScale reads; element 0 and everything past the
// given values stay zero. The list must hold no more than DataVectorSize values.
DataVector Vector(const std::vector<double>& values)
{
    DataVector v{};
    for (size_t i = 0; i < values.size(); ++i) v[i + 1] = values[i];
    return v;
}

// The expected entry reads xLow, yLow, xHigh, yHigh. Only its x bounds are compared, because the y
// data is the same in each case.
struct AutoScaleCase {
    const char* name;
    std::vector<double> xs;
    ScaleEntry expected;
    std::vector<int> xTicColumns;
};

TEST_F(AxesTest, AutoScaleExamples)
{
    // Tics divide the 601 pixels from column 38 to 639. For 30 to 70 with spacing 10 they fall at
    // 38, 188.25, 338.5, 488.75 and 639, giving columns 38, 188, 338, 489 and 639. A range of
    // exactly 10 keeps spacing 1, while 10.0001 moves up to spacing 10 and so ends at 20.
    const AutoScaleCase cases[] = {
        {"0 to 20", {0, 20}, {0, -1, 20, 1}, {38, 338, 639}},
        {"30 to 70: axis at 30", {30, 70}, {30, -1, 70, 1}, {38, 188, 338, 489, 639}},
        {"all 3: widened", {3, 3, 3, 3, 3}, {2, -1, 4, 1}, {38, 338, 639}},
        {"all 3.5", {3.5, 3.5, 3.5, 3.5, 3.5}, {3, -1, 4, 1}, {38, 639}},
        {"range exactly 10", {0, 10}, {0, -1, 10, 1}, {38, 98, 158, 218, 278, 338, 399, 459, 519, 579, 639}},
        {"range just above 10", {0, 10.0001}, {0, -1, 20, 1}, {38, 338, 639}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintScreen(0);
        UseViewport(1);
        SetColor(7);
        // One value of -0.83 and the rest 0.8 round outward to -1 and 1 with spacing 1, so the y
        // tics stay at rows 34, 101 and 168 whatever the x data.
        std::vector<double> ys(c.xs.size(), 0.8);
        ys[0] = -0.83;
        AutoScale(1, Vector(c.xs), Vector(ys), static_cast<int16_t>(c.xs.size()));
        EXPECT_EQ(CurrentScale, 1);
        EXPECT_EQ(Scales[1].xLow, c.expected.xLow);
        EXPECT_EQ(Scales[1].xHigh, c.expected.xHigh);
        EXPECT_EQ(Scales[1].yLow, -1);
        EXPECT_EQ(Scales[1].yHigh, 1);
        EXPECT_EQ(XTicColumns(), c.xTicColumns);
        EXPECT_EQ(YTicRows(), (std::vector<int>{34, 101, 168}));
        EXPECT_TRUE(ShownMessages().empty());
    }
}

TEST_F(AxesTest, AutoScaleWithFewerThanTwoPointsUsesPointOne)
{
    // Point 1 is (4, -7), widened by one on each side to 3..5 and, in y, from -8. Had the second
    // point been read, its 100 would have raised xHigh far above 5.
    for (int16_t n : {1, 0, -5}) {
        AutoScale(1, Vector({4, 100}), Vector({-7, 100}), n);
        EXPECT_EQ(Scales[1].xLow, 3) << n;
        EXPECT_EQ(Scales[1].xHigh, 5) << n;
        EXPECT_EQ(Scales[1].yLow, -8) << n;
    }
}

TEST_F(AxesTest, OneHundredSpacingsAreDrawnOneHundredAndOneRefused)
{
    Restart("key a\nkey b\n");
    SelectPanelOne();
    SetColor(7);
    // A range of 100 at spacing 1 is exactly at the limit. The tics lie 6.01 pixels apart, so none
    // share a column and all 101 can be counted.
    DefineScale(1, 0, 100, -1, 1);
    DrawAxes(0, 0, 1, 1);
    EXPECT_EQ(XTicColumns().size(), 101u);
    EXPECT_TRUE(ShownMessages().empty());

    PaintScreen(0);
    UseViewport(1);
    // 100 divided by 100/101 is 101 spacings, one more than is allowed. The refusal uses up key a,
    // leaving b for ReadKey, and comes before anything is drawn.
    DrawAxes(0, 0, 100 / 101.0, 1);
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"Error in ticSize or Scale Selection"}));
    EXPECT_EQ(ReadKey(), 'b'); // the message waited for one key
    EXPECT_EQ(BoundsOf(7, {38, 34, 639, 168}).count, 0);
}

TEST_F(AxesTest, TooManyYSpacingsAreRefusedToo)
{
    Restart("key a\n");
    DefineViewport(1, 0.06, 1, 0.65, 0.93);
    // The x range holds a single spacing, so only the 101 spacings in y can cause the refusal.
    DefineScale(1, 0, 1, 0, 101);
    DrawAxes(0, 0, 1, 1);
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"Error in ticSize or Scale Selection"}));
}

// The counts include the axes themselves: without tics, column 38 is still lit by the vertical
// axis and one row by the horizontal axis.
struct SpacingCase {
    const char* name;
    double xTic, yTic;
    std::vector<int> xColumns;
    size_t yRows;
};

TEST_F(AxesTest, NegativeZeroAndNaNSpacingsDrawNoTicsOfThatAxis)
{
    const SpacingCase cases[] = {
        {"negative x", -1, 1, {38}, 3},       {"zero x", 0, 1, {38}, 3},       {"NaN x", NaN, 1, {38}, 3},
        {"zero y", 10, 0, {38, 338, 639}, 1}, {"NaN both", NaN, NaN, {38}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintScreen(0);
        UseViewport(1);
        DefineScale(1, 0, 20, -1, 1);
        DrawAxes(0, 0, c.xTic, c.yTic);
        EXPECT_EQ(XTicColumns(), c.xColumns);
        EXPECT_EQ(YTicRows().size(), c.yRows);
        EXPECT_TRUE(ShownMessages().empty());
    }
}

TEST_F(AxesTest, LabelsSitBelowAndLeftOfTheScale)
{
    DefineScale(1, 0, 20, -1, 1);
    DrawAxes(0, 0, 10, 1);
    // x labels: top at the bottom edge + 6, centred on the tic.
    const Box xLabel = BoundsOf(7, {300, 169, 380, 200});
    EXPECT_GE(xLabel.top, 168 + 6);
    EXPECT_LE(xLabel.top, 168 + 7);
    EXPECT_NEAR((xLabel.left + xLabel.right) / 2.0, 338, 4);
    // y labels: right edge 5 pixels left of the viewport's left edge.
    const Box yLabel = BoundsOf(7, {0, 90, 37, 112});
    EXPECT_LE(yLabel.right, 38 - 5);
    EXPECT_NEAR((yLabel.top + yLabel.bottom) / 2.0, 101, 1);
}

// x and y are the centre of the drawn text; upright means that it runs vertically.
struct PlaceCase {
    int16_t place;
    int x, y;
    bool upright;
};

TEST_F(AxesTest, LabelViewportPlacesOnViewportFour)
{
    // Viewport 4: (64, 153, 479, 431), w 415, h 278, d 21.
    const PlaceCase cases[] = {
        {LabelLeft, 64 - 42, 153 + 139, true},    {LabelRight, 64 + 415 + 21, 153 + 139, true},
        {LabelAbove, 64 + 207, 153 - 21, false},  {LabelBelow, 64 + 207, 153 + 278 + 21, false},
        {LabelInside, 64 + 207, 153 + 21, false},
    };
    // The fractions are of the screen, with y counted from the bottom: 0.68 puts the top at 0.32 *
    // 479 = 153.28, row 153, and 0.10 puts the bottom at 431.
    DefineViewport(4, 0.10, 0.75, 0.10, 0.68);
    for (const auto& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        PaintScreen(0);
        UseViewport(4);
        SetColor(13);
        LabelViewport(c.place, "ABCDEF");
        const Box b = BoundsOf(13);
        EXPECT_NEAR((b.left + b.right) / 2.0, c.x, 1.5);
        EXPECT_NEAR((b.top + b.bottom) / 2.0, c.y, 1.5);
        // Six letters in a row are longer than they are high, so the shape of the box tells the
        // direction of the text.
        EXPECT_EQ(b.bottom - b.top > b.right - b.left, c.upright);
    }
}

TEST_F(AxesTest, LabelViewportInsideViewportOneAndBadPlaces)
{
    SetColor(13);
    LabelViewport(LabelInside, "X vs time");
    const Box b = BoundsOf(13);
    EXPECT_NEAR((b.top + b.bottom) / 2.0, 34 + 21, 1.0);
    EXPECT_NEAR((b.left + b.right) / 2.0, 38 + 300, 1.0);
    PaintScreen(0);
    UseViewport(1);
    SetColor(13);
    // A place that is not one of the five draws nothing at all, rather than falling back on
    // another one.
    for (int16_t place : {-1, 5, 32767}) LabelViewport(place, "X vs time");
    EXPECT_EQ(BoundsOf(13).count, 0);
}

// ---------------------------------------------------------------------------
// Faults: non-finite and extreme data end with finite, ordered bounds
// ---------------------------------------------------------------------------

struct FaultCase {
    // The same values serve as x and y, so one pair of bounds describes both axes.
    const char* name;
    std::vector<double> values;
    double low, high;
};

TEST_F(AxesTest, AutoScaleOfNonFiniteAndExtremeData)
{
    const double unknown = NaN; // bounds only checked for being finite and ordered
    // Non-finite values are ignored, and -1..1 is used when no others remain. Equal values are
    // widened by one spacing that suits their size: 9e99 by 1e99, and 1e20 by 1e20, since adding 1
    // to it would change nothing. The last case spans 1.8e100, more than ten times 1e99, so its
    // spacing is 1e100. Bounds that would overflow stop at DBL_MAX.
    const FaultCase cases[] = {
        {"all NaN", {NaN, NaN, NaN}, -1, 1},
        {"all infinite", {Inf, -Inf, Inf}, -1, 1},
        {"finite among non-finite", {NaN, 1, Inf, 3, -Inf}, 1, 3},
        {"max - min overflows", {-DBL_MAX, DBL_MAX}, -DBL_MAX, DBL_MAX},
        {"one value at the top", {DBL_MAX, DBL_MAX}, 0, DBL_MAX},
        {"one value at the bottom", {-DBL_MAX}, -DBL_MAX, 0},
        {"equal huge values", {9e99, 9e99}, 8e99, 1e100},
        {"equal values past 2^53", {1e20, 1e20}, 0, 2e20},
        {"subnormal range", {1e-310, 2e-310}, unknown, unknown},
        {"smallest subnormal", {5e-324, 5e-324}, 0, 1},
        {"range below a millionth", {1e-7, 2e-7}, unknown, unknown},
        {"x0 typed as 9e99 swinging", {9e99, -9e99, 4e99}, -1e100, 1e100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintScreen(0);
        UseViewport(1);
        const DataVector v = Vector(c.values);
        AutoScale(1, v, v, static_cast<int16_t>(c.values.size()));
        const ScaleEntry& s = Scales[1];
        EXPECT_TRUE(std::isfinite(s.xLow) && std::isfinite(s.xHigh));
        EXPECT_LT(s.xLow, s.xHigh);
        EXPECT_EQ(s.xLow, s.yLow);
        EXPECT_EQ(s.xHigh, s.yHigh);
        // The tolerance is relative, so an expected bound of 0 must be met exactly.
        if (!std::isnan(c.low)) { EXPECT_NEAR(s.xLow, c.low, std::fabs(c.low) * 1e-12); }
        if (!std::isnan(c.high)) { EXPECT_NEAR(s.xHigh, c.high, std::fabs(c.high) * 1e-12); }
        EXPECT_TRUE(ShownMessages().empty()); // the fitted spacing always fits the range
        EXPECT_GT(BoundsOf(7, {38, 34, 639, 168}).count, 0);
    }
}

TEST_F(AxesTest, AutoScaleReadsNoMoreThanADataVector)
{
    DataVector v{};
    v.fill(5);
    // The last element alone differs. Reading up to it gives a high of 50; stopping one short
    // would leave only fives, widened to 6. The count of 32767 must not carry the reading past it.
    v[DataVectorSize] = 50;
    AutoScale(1, v, v, 32767);
    EXPECT_EQ(Scales[1].xHigh, 50);
}

struct AxesFaultCase {
    const char* name;
    ScaleEntry scale;
    double xOrigin, yOrigin, xTic, yTic;
    bool refused;
};

TEST_F(AxesTest, DrawAxesEndsOnEveryScale)
{
    // Near 1e20 neighbouring doubles are 16384 apart, so adding a spacing of 1000 leaves the
    // position where it was, though the range holds only 98.3 spacings. With an origin of 1e9 and
    // spacing 0.01, walking from the origin would take 1e11 steps. The overflowing span still
    // counts as about 36 spacings and is accepted.
    const AxesFaultCase cases[] = {
        {"spacing lost in the origin", {1e20, 0, 1e20 + 98304, 1}, 1e20, 0, 1000, 0.5, false},
        {"origin far outside", {0, 0, 10, 1}, -1e6, 0, 1, 0.5, false},
        {"origin far outside, y", {0, 0, 10, 1}, 0, 1e9, 1, 0.01, false},
        {"NaN bounds", {NaN, NaN, NaN, NaN}, 0, 0, 1, 1, false},
        {"infinite bounds", {-Inf, -Inf, Inf, Inf}, 0, 0, 1, 1, true},
        {"overflowing span", {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX}, 0, 0, 1e307, 1e307, false},
        {"infinite spacing", {0, 0, 10, 10}, 0, 0, Inf, Inf, false},
        {"reversed bounds", {10, 10, 0, 0}, 0, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script;
        // Only a refused case gets a key; an unexpected message elsewhere would wait for input
        // that never comes, which ends the run.
        if (c.refused) script = "key a\n";
        Restart(script);
        SelectPanelOne();
        // The entry is written directly, so the checks in DefineScale play no part; UseScale then
        // makes it current.
        Scales[1] = c.scale;
        UseScale(1);
        DrawAxes(c.xOrigin, c.yOrigin, c.xTic, c.yTic);
        EXPECT_EQ(ShownMessages(), c.refused ? std::vector<std::string>{"Error in ticSize or Scale Selection"}
                                             : std::vector<std::string>{});
    }
}

} // namespace
