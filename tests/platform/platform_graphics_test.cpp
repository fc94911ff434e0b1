// Drawing on the surface: viewport origin and clipping, line end points,
// bars, polygons, ellipses, text boxes and the defaults.
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "platform/text_map.h"

#include "tests/support/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Tests that draw several pictures call SetUp() again between them. Their counts and boxes cover
// the whole surface, so pixels left by an earlier case would spoil them.
class Graphics : public GraphicsSession {};

// The box is evaluated once, into a local, because the argument is usually a BoundsOf call. Right
// and bottom are the last columns and rows with a pixel, not one past them. The do/while makes the
// macro a single statement.
#define EXPECT_BOX(box, l, t, r, b) \
    do {                            \
        const Box got = (box);      \
        EXPECT_EQ(got.left, l);     \
        EXPECT_EQ(got.top, t);      \
        EXPECT_EQ(got.right, r);    \
        EXPECT_EQ(got.bottom, b);   \
    } while (0)

TEST_F(Graphics, ReportsOneVgaSurface)
{
    // Neither value is a valid answer, so a DetectGraph that sets nothing fails.
    int16_t driver = -1, mode = -1;
    DetectGraph(driver, mode);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHi);
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 479);
    EXPECT_EQ(BoundsOf(0).count, 640 * 480); // InitGraph clears
}

TEST_F(Graphics, StartUpFailureAndMessages)
{
    // The failure has to be set before InitGraph, and is set back to grOk below so that the last
    // error can only come from the mode.
    HeadlessFailInitGraph(grNotDetected);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grNotDetected);
    EXPECT_EQ(GraphResult(), grOk); // reading resets it
    EXPECT_STREQ(GraphErrorMsg(-2), "Graphics hardware not detected");
    EXPECT_STREQ(GraphErrorMsg(-5), "Not enough memory to load driver");
    EXPECT_STREQ(GraphErrorMsg(-10), "Invalid graphics mode for selected driver");
    // rfind from position 0 tests for a prefix: the text after the bracket is left open.
    EXPECT_EQ(std::string(GraphErrorMsg(-3)).rfind("Device driver file not found (", 0), 0u);
    EXPECT_EQ(std::string(GraphErrorMsg(-4)).rfind("Invalid device driver file (", 0), 0u);
    driver = VGA, mode = 7;
    HeadlessFailInitGraph(grOk);
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grInvalidMode);
}

TEST_F(Graphics, DefaultsRestoreEveryDrawingSetting)
{
    // Each setting is first moved away from its default, otherwise GraphDefaults would have
    // nothing to restore.
    SetViewPort(10, 10, 20, 20, false);
    SetColor(3);
    SetFillStyle(SolidFill, 4);
    SetTextJustify(CenterText, BottomText);
    SetTextStyle(DefaultFont, VertDir, 1);
    GraphDefaults();
    EXPECT_EQ(GetColor(), 15);
    OutTextXY(100, 100, "I"); // left/top, across: the glyph starts at the point
    // The glyph's pixels are in columns 2..4 and rows 0..6 of its cell. With the viewport's origin
    // still at 10,10 the box would start at 112,110.
    EXPECT_BOX(BoundsOf(15), 102, 100, 104, 106);
    Bar(0, 0, 0, 0); // fill colour 15 at the screen's corner
    EXPECT_EQ(Pixel(0, 0), 15);
    Line(-5, 479, 700, 479); // clipping to the whole screen, no crash
    EXPECT_EQ(Pixel(639, 479), 15);
}

TEST_F(Graphics, DrawingIsRelativeToTheViewportAndClipped)
{
    // Both corners belong to the viewport: columns 100..199 and rows 50..149.
    SetViewPort(100, 50, 199, 149, true);
    SetColor(12);
    Line(0, 0, 0, 0);
    EXPECT_EQ(Pixel(100, 50), 12);
    // GetPixel counts from the viewport's origin, Pixel from the surface's, so both name the same
    // point.
    EXPECT_EQ(GetPixel(0, 0), 12);
    Line(-50, 10, 500, 10); // clipped to the viewport's columns
    // The line lies in row 50 + 10 = 60. The top is 50 because the single pixel drawn before has
    // the same colour.
    EXPECT_BOX(BoundsOf(12), 100, 50, 199, 60);
    SetFillStyle(SolidFill, 2);
    Bar(50, 50, 300, 300); // clipped to the viewport's corner
    // The bar starts at 100 + 50 = 150 and 50 + 50 = 100. Its far corner, 400,350, is cut to
    // 199,149.
    EXPECT_BOX(BoundsOf(2), 150, 100, 199, 149);
    SetViewPort(100, 50, 199, 149, false);
    SetFillStyle(SolidFill, 5);
    Bar(90, 90, 120, 120); // unclipped: beyond the viewport
    // The origin still applies without clipping: 90 + 100 = 190 and 90 + 50 = 140.
    EXPECT_BOX(BoundsOf(5), 190, 140, 220, 170);
}

TEST_F(Graphics, ClearViewPortFillsOnlyTheViewport)
{
    // Covering the screen in another colour first means that colour 0 can only come from
    // ClearViewPort.
    SetFillStyle(SolidFill, 9);
    Bar(0, 0, 639, 479);
    // Clipping is off, yet the clearing must still stop at the viewport's edges.
    SetViewPort(10, 20, 30, 40, false);
    ClearViewPort();
    EXPECT_BOX(BoundsOf(0), 10, 20, 30, 40);
}

TEST_F(Graphics, LinesIncludeBothEndPoints)
{
    struct Case {
        int x1, y1, x2, y2, pixels;
    };
    // The last number is the longer of the two distances plus one: 0,0 to 9,3 gives 9 + 1 = 10
    // pixels, one in each column.
    const Case cases[] = {
        {5, 5, 5, 5, 1}, {0, 0, 9, 0, 10}, {3, 2, 3, 9, 8}, {9, 9, 0, 0, 10}, {0, 0, 9, 3, 10}};
    for (const Case& c : cases) {
        SetUp();
        SetColor(14);
        Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(BoundsOf(14).count, c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(Pixel(c.x1, c.y1), 14);
        EXPECT_EQ(Pixel(c.x2, c.y2), 14);
    }
}

TEST_F(Graphics, LineToDrawsFromAndMovesTheCurrentPoint)
{
    SetViewPort(10, 10, 100, 100, true);
    SetColor(7);
    MoveTo(0, 0);
    LineTo(5, 0);
    LineTo(5, 5);
    EXPECT_BOX(BoundsOf(7), 10, 10, 15, 15);
    // Two sides of 6 pixels share the corner at 5,0: 6 + 6 - 1 = 11.
    EXPECT_EQ(BoundsOf(7).count, 11);
}

TEST_F(Graphics, BarFillsWithoutOutlineWhereBar3DOutlinesAndAddsTheSide)
{
    // The drawing colour differs from the fill, so an outline drawn by Bar would show up in the
    // count.
    SetColor(15);
    SetFillStyle(SolidFill, 1);
    Bar(10, 20, 30, 40);
    EXPECT_BOX(BoundsOf(1), 10, 20, 30, 40);
    EXPECT_EQ(BoundsOf(15).count, 0);

    SetUp();
    SetColor(15);
    SetFillStyle(SolidFill, 1);
    Bar3D(10, 20, 30, 40, 3, true);
    EXPECT_BOX(BoundsOf(1), 11, 21, 29, 39);  // face inside its outline
    // The depth of 3 moves the right edge to 30 + 3 = 33 and the top to 20 - 3 = 17.
    EXPECT_BOX(BoundsOf(15), 10, 17, 33, 40); // outline, side and top 3 pixels up and right
    EXPECT_EQ(Pixel(10, 30), 15);             // outline on the face's edge
    EXPECT_EQ(Pixel(33, 30), 15);             // the side's far edge

    SetUp();
    SetColor(15);
    SetFillStyle(SolidFill, 1);
    Bar3D(10, 20, 30, 40, 1, false);
    // Row 19 is reached only by the side, at the right. The next check finds the row above the
    // face still empty.
    EXPECT_BOX(BoundsOf(15), 10, 19, 31, 40); // side only: the top row stays the face's
    EXPECT_EQ(Pixel(20, 19), 0);
}

TEST_F(Graphics, FillPolyFillsInsideAndOutlinesInTheDrawingColour)
{
    SetViewPort(100, 100, 300, 300, true);
    SetColor(7);
    SetFillStyle(SolidFill, 3);
    const PointType corners[4] = {{0, 0}, {0, 20}, {30, 20}, {30, 0}};
    FillPoly(4, corners);
    EXPECT_BOX(BoundsOf(7), 100, 100, 130, 120);
    EXPECT_BOX(BoundsOf(3), 101, 101, 129, 119);
    // The outline takes one pixel on each edge of the 31 x 21 box, which leaves 29 x 19 for the
    // fill.
    EXPECT_EQ(BoundsOf(3).count, 29 * 19);
    // Filling must not leave the fill colour behind as the drawing colour.
    EXPECT_EQ(GetColor(), 7);

    SetUp();
    SetColor(7);
    SetFillStyle(SolidFill, 3);
    const PointType triangle[3] = {{50, 10}, {90, 50}, {10, 50}};
    FillPoly(3, triangle);
    EXPECT_EQ(GetPixel(50, 40), 3);
    EXPECT_EQ(GetPixel(50, 10), 7);
    // This point is inside the triangle's bounding box but left of its slope, which is at column
    // 45 in row 15.
    EXPECT_EQ(GetPixel(15, 15), 0);
}

TEST_F(Graphics, DrawPolyDrawsAnOpenOutline)
{
    SetColor(4);
    const PointType points[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    DrawPoly(4, points);
    // Three sides of 11 pixels share two corners: 33 - 2 = 31.
    EXPECT_EQ(BoundsOf(4).count, 31); // three sides, the fourth not closed
    EXPECT_EQ(Pixel(0, 5), 0);
}

TEST_F(Graphics, FillEllipseFillsAndOutlinesWithinItsRadii)
{
    SetColor(14);
    SetFillStyle(SolidFill, 2);
    FillEllipse(100, 100, 20, 10);
    EXPECT_BOX(BoundsOf(14), 80, 90, 120, 110);
    EXPECT_EQ(Pixel(100, 100), 2);
    EXPECT_EQ(Pixel(80, 100), 14);
    EXPECT_EQ(Pixel(100, 90), 14);
    // At 19 across and 9 up, (19/20)² + (9/10)² is about 1.71, above the 1 of the ellipse's edge.
    EXPECT_EQ(Pixel(81, 91), 0); // corner of the box: outside
}

TEST_F(Graphics, TextBoxesFollowJustificationAndDirection)
{
    // Text "MM" has pixels in columns 1..5 and 9..13, rows 0..6 of its 16 x 8 box.
    struct Case {
        int direction, horizontal, vertical, left, top, right, bottom;
    };
    // Centring takes half the box off: 200 - 8 + 1 = 193. Right and bottom put the box's last
    // pixel on the point, so they take off one less than its size: 200 - 15 + 1 = 186 and 100 - 7
    // = 93. Vertical text turns the box to 8 x 16, and column 1 becomes row 115 - 1 = 114.
    const Case cases[] = {
        {HorizDir, LeftText, TopText, 201, 100, 213, 106},
        {HorizDir, CenterText, TopText, 193, 100, 205, 106},
        {HorizDir, RightText, TopText, 186, 100, 198, 106},
        {HorizDir, LeftText, 1, 201, 96, 213, 102},
        {HorizDir, LeftText, BottomText, 201, 93, 213, 99},
        {VertDir, LeftText, TopText, 200, 102, 206, 114}, // reads upwards: first glyph at the bottom
        {VertDir, CenterText, MiddleText, 196, 94, 202, 106},
        {VertDir, RightText, BottomText, 193, 87, 199, 99},
    };
    for (const Case& c : cases) {
        SetUp();
        SetColor(10);
        SetTextStyle(DefaultFont, c.direction, 1);
        SetTextJustify(c.horizontal, c.vertical);
        OutTextXY(200, 100, "MM");
        // The trace lasts to the end of the pass and names the failing case, so it must come
        // before the check.
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.horizontal) + " " +
                     std::to_string(c.vertical));
        EXPECT_BOX(BoundsOf(10), c.left, c.top, c.right, c.bottom);
    }
}

TEST_F(Graphics, EveryPrintableCharacterHasAGlyphWithinItsCell)
{
    SetColor(15);
    // Space, 32, is left out because it has no pixels to find.
    for (int c = 33; c <= 126; ++c) {
        SetUp();
        // The colour is set again because SetUp starts a new session.
        SetColor(15);
        const char text[2] = {static_cast<char>(c), 0};
        OutTextXY(8, 8, text);
        const Box box = BoundsOf(15);
        EXPECT_GT(BoundsOf(15).count, 0) << c;
        EXPECT_GE(box.left, 8);
        // The cell is 8 pixels wide from column 8, so 15 is its last column.
        EXPECT_LE(box.right, 15);
        EXPECT_GE(box.top, 8);
        EXPECT_LE(box.bottom, 15);
    }
}

// Unscaled text across cut by the viewport or by the screen at every place
// within a glyph: each pixel is the one the whole text has there, or stays
// as it was (stripes, so the ground between the ink must be kept), and the
// changed box is exactly the ink written.
TEST_F(Graphics, ClippedTextKeepsItsPixelsAndAnExactChangedBox)
{
    const char* const text = "W@j#";
    const int length = 32;
    SetColor(14);
    OutTextXY(200, 200, text);
    std::vector<bool> ink(length * 8);
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < length; ++u) ink[v * length + u] = Pixel(200 + u, 200 + v) == 14;
    struct Case {
        ScreenBox view;
        bool clip;
        int x, y; // where the text goes, viewport pixels
    };
    const ScreenBox panel = {100, 100, 300, 200}, screen = WholeScreen;
    const Case cases[] = {
        {panel, true, -13, 50},   {panel, true, 190, 50},    {panel, true, 20, -3},
        {panel, true, 20, 97},    {panel, true, 400, 50},    {screen, false, -5, 10},
        {screen, false, 628, 10}, {screen, false, 608, 472}, {panel, false, -110, -103},
    };
    for (const Case& c : cases) {
        SetUp();
        SetViewPort(0, 0, 639, 479, true);
        SetFillStyle(SolidFill, 1);
        Bar(0, 0, 639, 479);
        SetColor(2);
        for (int16_t x = 1; x < 640; x += 2) Line(x, 0, x, 479);
        SetViewPort(static_cast<int16_t>(c.view.left), static_cast<int16_t>(c.view.top),
                    static_cast<int16_t>(c.view.right), static_cast<int16_t>(c.view.bottom), c.clip);
        SurfaceMarkShown();
        SetColor(14);
        OutTextXY(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), text);
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y) + (c.clip ? " clipped" : ""));
        const ScreenBox area = c.clip ? c.view : screen;
        const int sx = c.view.left + c.x, sy = c.view.top + c.y;
        Box inked = {640, 480, -1, -1, 0};
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const int u = x - sx, v = y - sy;
                const bool shown = u >= 0 && u < length && v >= 0 && v < 8 && ink[v * length + u] &&
                                   x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
                wrong += Pixel(x, y) != (shown ? 14 : x % 2 ? 2 : 1);
                if (shown)
                    inked = {std::min(inked.left, x), std::min(inked.top, y), std::max(inked.right, x),
                             std::max(inked.bottom, y), inked.count + 1};
            }
        EXPECT_EQ(wrong, 0);
        int left, top, right, bottom;
        ASSERT_EQ(SurfaceChangedBox(left, top, right, bottom), inked.count > 0);
        if (inked.count > 0)
            EXPECT_BOX((Box{left, top, right, bottom, 0}), inked.left, inked.top, inked.right, inked.bottom);
    }
}

// Of the changed box, each row says which of its columns were drawn on: two
// bars far apart and a line beside one of them leave the rows between out,
// and a row drawn on twice spans both; once shown, no row is changed.
TEST_F(Graphics, ChangedRowsAreTheColumnsDrawnOnEachRow)
{
    SurfaceKeepChangedRows();
    SurfaceMarkShown();
    SetFillStyle(SolidFill, 3);
    Bar(10, 20, 17, 27);
    Bar(12, 300, 13, 301);
    SetColor(5);
    Line(100, 301, 110, 301);
    int left, top, right, bottom;
    ASSERT_TRUE(SurfaceChangedBox(left, top, right, bottom));
    EXPECT_BOX((Box{left, top, right, bottom, 0}), 10, 20, 110, 301);
    for (int y = 0; y < 480; ++y) {
        const int from = SurfaceChangedRows()[y].left, to = SurfaceChangedRows()[y].right;
        const bool drawn = from <= to;
        SCOPED_TRACE(y);
        if (y >= 20 && y <= 27)
            EXPECT_TRUE(drawn && from == 10 && to == 17);
        else if (y == 300)
            EXPECT_TRUE(drawn && from == 12 && to == 13);
        else if (y == 301)
            EXPECT_TRUE(drawn && from == 12 && to == 110);
        else
            EXPECT_FALSE(drawn);
    }
    SurfaceMarkShown();
    for (int y = 0; y < 480; ++y) EXPECT_GT(SurfaceChangedRows()[y].left, SurfaceChangedRows()[y].right) << y;
}

// A character is one cell of the text's box however many bytes it takes,
// at every size and in either direction; TextWidth and TextHeight agree.
TEST_F(Graphics, EachUtf8CharacterIsOneCell)
{
    const char* const texts[] = {
        "a\xC3\xA9"
        "b",
        "\xE2\x82\xAC\xD0\x96\xCE\xAC",
        "a\x80"
        "b",
        "ab\xE2\x82"};
    for (int direction : {HorizDir, VertDir})
        for (int size : {1, 3})
            for (const char* text : texts) {
                SetUp();
                SetTextStyle(DefaultFont, direction, static_cast<int16_t>(size));
                SetTextJustify(RightText,
                               BottomText); // the box ends at the point: its length moves its start
                OutTextXY(300, 300, text);
                const std::vector<TextLine> lines = TextMapLines();
                SCOPED_TRACE(std::string(text) + " " + std::to_string(direction) + " " +
                             std::to_string(size));
                ASSERT_EQ(lines.size(), 1u);
                const TextRun& run = lines[0][0];
                const int along = direction == VertDir ? run.bottom - run.top + 1 : run.right - run.left + 1;
                const int across = direction == VertDir ? run.right - run.left + 1 : run.bottom - run.top + 1;
                EXPECT_EQ(along, 3 * 8 * size);
                EXPECT_EQ(across, 8 * size);
                EXPECT_EQ(run.right, 300);
                EXPECT_EQ(run.bottom, 300);
                EXPECT_EQ(TextWidth(text), along);
                EXPECT_EQ(TextHeight(text), across);
            }
}

// An ill-formed sequence shows the replacement glyph in its cell, the
// characters around it as they are; a control character shows nothing.
TEST_F(Graphics, IllFormedSequencesShowTheReplacementGlyph)
{
    const auto drawn = [this](const char* text) {
        SetUp();
        SetColor(15);
        OutTextXY(0, 0, text);
        std::vector<int> pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 32; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    const std::vector<int> replaced = drawn("a\xEF\xBF\xBD\xEF\xBF\xBD ");
    EXPECT_NE(replaced, drawn("a   "));
    for (const char* text : {"a\xFF\x80 ", "a\xC3\xC3 ", "a\xED\xA0"})
        EXPECT_EQ(drawn(text), replaced) << text;
    EXPECT_EQ(drawn("a\t\x7F\xC2\x85"), drawn("a   "));
}

} // namespace
