// The cell grid, the field styles and the message bar's extents.
#include "tests/plotting/plotting_test.h"

namespace {

// Draws message bars, fields, switches and boxes, then reads single pixels and the bounds of a
// colour to check where each part begins and ends. The layout follows from the global CellHeight,
// and the colours from globals such as TextColour and FieldBoxColour, so the tests set what they
// depend on before drawing. Several also check the drawing colour left behind, which later drawing
// inherits.
class ControlsTest : public PlottingTest {};

struct GridCase {
    int16_t cellHeight, column, row, x, y;
};

TEST_F(ControlsTest, CellToPixel)
{
    // Columns are 8 pixels apart from x 3, so column 10 is at 3 + 9 * 8 = 75. Rows are one cell
    // height apart, from y 8 with cells of 20 and from y 4 with cells of 9: row 5 of the taller
    // cells is at 8 + 4 * 20 = 88.
    const GridCase cases[] = {
        {20, 1, 1, 3, 8}, {20, 2, 1, 11, 8}, {20, 10, 5, 75, 88}, {9, 2, 1, 11, 4}, {9, 3, 2, 19, 13}};
    for (const auto& c : cases) {
        CellHeight = c.cellHeight;
        int16_t x, y;
        CellToPixel(c.column, c.row, x, y);
        EXPECT_EQ(x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(y, c.y) << c.column << "," << c.row;
    }
}

// Message bar: face and border rows, and how far right it reaches.
struct BarCase {
    int16_t cellHeight;
    const char* text;
    int bottom;
    int lastColumn;
    int faceColour;
};

TEST_F(ControlsTest, MessageBarExtents)
{
    // An empty text clears the bar instead: outline and face take the background colour and reach
    // column 639, one further than a bar with text.
    const BarCase cases[] = {
        {20, "Hello", 20, 638, 1}, {20, "", 20, 639, 0}, {9, "Hello", 14, 638, 1}, {9, "", 14, 639, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("cells 8 x ") + std::to_string(c.cellHeight) + " text '" + c.text + "'");
        CellHeight = c.cellHeight;
        // Colour 5 is used by no part of the bar, so a pixel that still has it was not drawn on.
        PaintScreen(5);
        ShowMessage(c.text);
        const int outline = *c.text ? MenuTextColour : BackgroundColour;
        EXPECT_EQ(Pixel(300, c.bottom), outline);
        EXPECT_EQ(Pixel(300, c.bottom + 1), 5);
        EXPECT_EQ(Pixel(c.lastColumn, c.bottom / 2), outline);
        EXPECT_EQ(Pixel(639, c.bottom / 2), c.lastColumn == 639 ? outline : 5);
        // Row 2 is above the text in both cell heights, so this pixel shows the face alone.
        EXPECT_EQ(Pixel(200, 2), c.faceColour);
    }
}

TEST_F(ControlsTest, MessageTextAtCellTwoOfRowOne)
{
    for (int16_t cellHeight : {20, 9}) {
        CellHeight = cellHeight;
        ShowMessage("WWW");
        const int top = cellHeight == 20 ? 8 : 4;
        // The box stops at row 19 or 13, one short of the bar's bottom border, and starts at 1, so
        // the outline cannot be taken for text.
        const Box text = BoundsOf(TextColour, {1, 1, 400, cellHeight / 2 + 9});
        EXPECT_GE(text.left, 11);
        // Three characters of 8 pixels from x 11 end at 34 at the latest.
        EXPECT_LE(text.right, 11 + 23);
        EXPECT_GE(text.top, top);
        EXPECT_LE(text.bottom, top + 7);
        EXPECT_GT(text.count, 0);
    }
}

TEST_F(ControlsTest, MessageIsCutToEightyCharacters)
{
    ShowMessage(std::string(80, 'a') + "bcdef");
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{std::string(80, 'a')}));
    EXPECT_EQ(GetColor(), TextColour);
}

// Cell (3, 2) with 8 x 20 cells: text at (19, 28), the box of n cells from
// x 18 to 18 + 8n and y 21 to 40, a switch centred at (20, 34).
struct FieldCase {
    // A boxColour of -1 means that no box may appear; a textColour of -1 skips the search for
    // text. Style 8 is not a known style and must draw no box.
    int16_t style;
    const char* text;
    int boxColour;
    int textColour;
};

TEST_F(ControlsTest, DrawFieldStyles)
{
    const FieldCase cases[] = {
        {LabelField, "AB", 2, 15},
        {TextField, "AB", 4, 14},
        {NumberField, "AB", 4, 14},
        {HighlightedText, "AB", 14, 4},
        {HighlightedNumber, "AB", 14, 4},
        {PlainText, "AB", -1, 15},
        {8, "AB", -1, -1},
        {LabelField, "", 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " '" + c.text + "'");
        // Four different colours, so a style that takes the wrong one is noticed.
        TextColour = 15;
        LabelBoxColour = 2;
        FieldTextColour = 14;
        FieldBoxColour = 4;
        PaintScreen(0);
        DrawField(3, 2, c.style, c.text);
        // Two characters give a box from 18 to 34. With none it shrinks to column 18 alone, and
        // column 19 must already be clear.
        const int n = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(Pixel(18, 21), c.boxColour < 0 ? 0 : c.boxColour);
        EXPECT_EQ(Pixel(18 + 8 * n, 40), c.boxColour < 0 ? 0 : c.boxColour);
        EXPECT_EQ(Pixel(18 + 8 * n + 1, 30), 0);
        EXPECT_EQ(Pixel(18, 41), 0);
        if (c.textColour >= 0) {
            const Box text = BoundsOf(c.textColour, {18, 21, 40, 40});
            EXPECT_GT(text.count, 0);
            EXPECT_GE(text.top, 28);
            EXPECT_LE(text.bottom, 35);
        }
        EXPECT_EQ(GetColor(), TextColour);
    }
}

// Switch in cell (3, 2): centred at (20, 34), outer radius 8, dot radius 4.
struct SwitchCase {
    int16_t style;
    const char* text;
    int fill;
    bool dot;
    bool cross;
};

TEST_F(ControlsTest, DrawFieldSwitches)
{
    // Any text other than T or F gets a cross in a plain switch, the empty text included, but no
    // mark in a highlighted one.
    const SwitchCase cases[] = {
        {SwitchField, "T", 4, true, false},        {SwitchField, "F", 4, false, false},
        {SwitchField, "", 4, false, true},         {SwitchField, "Q", 4, false, true},
        {HighlightedSwitch, "F", 7, false, false}, {HighlightedSwitch, "Q", 7, false, false},
        {HighlightedSwitch, "T", 7, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " '" + c.text + "'");
        TextColour = 15;
        FieldBoxColour = 4;
        PaintScreen(0);
        DrawField(3, 2, c.style, c.text);
        // Six pixels left of the centre is outside the dot's radius of 4 and inside the button's
        // radius of 8.
        EXPECT_EQ(Pixel(14, 34), c.fill); // inside the button, clear of dot and letter
        EXPECT_EQ(Pixel(20, 26), 15);     // outline at the top
        if (c.dot) {
            EXPECT_EQ(Pixel(20, 34), 15);
        } else {
            // The corners of this box are less than 8 pixels from the centre, so the outline is
            // not counted as a mark.
            EXPECT_EQ(BoundsOf(15, {19, 29, 24, 35}).count > 0, c.cross);
        }
        // The highlighted styles fill with 7, yet the shared field colour must come out unchanged
        // for the fields drawn next.
        EXPECT_EQ(FieldBoxColour, 4);
        EXPECT_EQ(GetColor(), TextColour);
    }
}

TEST_F(ControlsTest, DrawBoxLeavesMenuTextColour)
{
    DrawBox(100, 100, 200, 150, 12, 3);
    EXPECT_EQ(Pixel(100, 120), 12);
    EXPECT_EQ(Pixel(150, 125), 3);
    // The colour left behind is neither the outline's 12 nor the face's 3, so whoever draws next
    // in another colour must set it.
    EXPECT_EQ(GetColor(), MenuTextColour);
}

} // namespace
