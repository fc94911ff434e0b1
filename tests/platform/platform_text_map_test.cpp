// The text map: what OutTextXY draws is kept as words in reading order,
// and leaves the map where anything else is drawn over it.
#include "platform/graph.h"
#include "platform/surface.h"
#include "platform/text_map.h"

#include "tests/support/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

class TextMap : public GraphicsSession {};

TEST_F(TextMap, LinesTopToBottomPiecesLeftToRightWithTheirGaps)
{
    OutTextXY(96, 50, "second");
    OutTextXY(0, 50, "first");
    OutTextXY(0, 10, "top");
    OutTextXY(56, 52, "row"); // two pixels lower: the same line
    OutTextXY(0, 200, "   "); // blanks alone make no line
    EXPECT_EQ(TextMapWords(), (Words{"top", "first  row  second"}));
}

// Characters are read as they were written, in UTF-8; one an ill-formed
// sequence became reads as the replacement character; a no-break space
// is a blank.
TEST_F(TextMap, CharactersAreUnicode)
{
    OutTextXY(0, 0,
              "Gr\xC3\xB6\xC3\x9F"
              "e \xCE\xAC\xD0\x96");
    OutTextXY(0, 20, "a\xC3");
    OutTextXY(0, 40, "1\xC2\xA0m");
    EXPECT_EQ(TextMapWords(), (Words{"Gr\xC3\xB6\xC3\x9F"
                                     "e \xCE\xAC\xD0\x96",
                                     "a\xEF\xBF\xBD", "1\xC2\xA0m"}));
    SetFillStyle(SolidFill, 0);
    Bar(8, 40, 9, 41); // a speck on the no-break space takes it, as on a blank
    EXPECT_EQ(TextMapWords(), (Words{"Gr\xC3\xB6\xC3\x9F"
                                     "e \xCE\xAC\xD0\x96",
                                     "a\xEF\xBF\xBD", "1 m"}));
}

// A program that never reads the map keeps none; the screen is the same.
TEST_F(TextMap, NotKeptTheMapStaysEmptyAndTheScreenIsTheSame)
{
    OutTextXY(0, 10, "kept");
    const std::vector<uint8_t> kept(SurfacePixels(), SurfacePixels() + SurfaceWidth * SurfaceHeight);
    Fresh();
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    TextMapKeep(false);
    OutTextXY(0, 10, "kept");
    EXPECT_EQ(TextMapWords(), Words{});
    EXPECT_EQ(std::vector<uint8_t>(SurfacePixels(), SurfacePixels() + SurfaceWidth * SurfaceHeight), kept);
    TextMapKeep(true);
}

TEST_F(TextMap, ColoursAndTheBoxBehindMakeRuns)
{
    SetFillStyle(SolidFill, 4);
    Bar(40, 0, 63, 7);
    SetColor(14);
    OutTextXY(0, 0, "ab");
    SetColor(13);
    OutTextXY(16, 0, "cd"); // another ink, touching: another run of the same word
    OutTextXY(40, 0, "ef"); // on the bar
    const std::vector<TextLine> lines = TextMapLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0][0].text, "ab");
    EXPECT_EQ(lines[0][0].colour, 14);
    EXPECT_EQ(lines[0][1].text, "cd");
    EXPECT_EQ(lines[0][1].colour, 13);
    EXPECT_EQ(lines[0][1].background, 0);
    EXPECT_EQ(lines[0][2].text, "ef");
    EXPECT_EQ(lines[0][2].background, 4);
    EXPECT_EQ(lines[0][2].left, 40);
    EXPECT_EQ(lines[0][2].right, 55);
    EXPECT_EQ(TextLineWords(lines[0]), "abcd ef");
}

// The colour behind a glyph is the one on most of its blank pixels,
// whichever colour its top left corner has.
TEST_F(TextMap, TheBackgroundIsTheMostCommonColourAroundTheInk)
{
    struct Case {
        int barBottom; // a bar of colour 5 over the box's top rows, on ground 0
        int background;
    };
    for (const Case& c : {Case{1, 0}, Case{3, 5}, Case{6, 5}}) {
        Fresh();
        int16_t driver = Detect, mode = 0;
        InitGraph(driver, mode, "");
        SetFillStyle(SolidFill, 5);
        Bar(0, 0, 7, static_cast<int16_t>(c.barBottom));
        OutTextXY(0, 0, "."); // its ink low in the box, below every bar
        const std::vector<TextLine> lines = TextMapLines();
        ASSERT_EQ(lines.size(), 1u) << c.barBottom;
        EXPECT_EQ(lines[0][0].background, c.background) << c.barBottom;
    }
}

// A character goes when more than half of its ink is covered, or other
// text is drawn on it; a line crossing it leaves it readable.
TEST_F(TextMap, DrawingOverTextRemovesTheCharactersUnderIt)
{
    struct Case {
        const char* name;
        void (*draw)();
        Words left;
    };
    const Case cases[] = {
        {"a line across", [] { Line(0, 3, 639, 3); }, {"hello", "world"}},
        {"a box of its ink's colour",
         [] { SetFillStyle(SolidFill, 15), Bar(0, 0, 7, 7); },
         {"ello", "world"}},
        {"a line of its ink's colour beside the ink",
         [] { Line(0, 8, 639, 8), Line(0, 1, 39, 1); },
         {"hello", "world"}},
        {"a bar", [] { SetFillStyle(SolidFill, 3), Bar(16, 0, 23, 20); }, {"he lo", "wo ld"}},
        {"text in the colour under it", [] { SetColor(0), OutTextXY(0, 12, "w"); }, {"hello", "orld"}},
        {"other text", [] { OutTextXY(0, 0, "J"); }, {"Jello", "world"}},
        {"the same text again", [] { OutTextXY(0, 0, "hello"); }, {"hello", "world"}},
        {"a clear viewport", [] { SetViewPort(0, 12, 639, 479, true), ClearViewPort(); }, {"hello"}},
        {"the whole screen", [] { SetViewPort(0, 0, 639, 479, true), ClearViewPort(); }, {}},
        {"elsewhere", [] { Bar(0, 40, 100, 60); }, {"hello", "world"}},
    };
    for (const Case& c : cases) {
        Fresh();
        int16_t driver = Detect, mode = 0;
        InitGraph(driver, mode, "");
        OutTextXY(0, 0, "hello");
        OutTextXY(0, 12, "world");
        const uint64_t before = TextMapVersion();
        c.draw();
        EXPECT_EQ(TextMapWords(), c.left) << c.name;
        const bool changed = c.left != Words{"hello", "world"};
        EXPECT_EQ(TextMapVersion() != before, changed) << c.name;
    }
}

// The menu bar with its highlighted item (ink of the bar's colour on a
// box of the text's), then a message drawn on a fresh bar over it: only
// the message is on the screen to read.
TEST_F(TextMap, AMessageOnABarOverTheMenuBarReplacesItsHighlightedItem)
{
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, 639, 11);
    SetFillStyle(SolidFill, 0);
    Bar(16, 2, 87, 9);
    SetColor(7);
    OutTextXY(16, 2, "Set data");
    SetColor(0);
    OutTextXY(104, 2, "Graphs");
    ASSERT_EQ(TextMapWords(), Words{"Set data   Graphs"});
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, 639, 11);
    OutTextXY(20, 2, "Q.U.A.R.T.Z.");
    EXPECT_EQ(TextMapWords(), Words{"Q.U.A.R.T.Z."});
}

// Blanks draw nothing: over other text they hide none of it, and the
// padded titles drawn at one point stand side by side.
TEST_F(TextMap, BlanksHideNothing)
{
    SetColor(15);
    OutTextXY(0, 0, "E vs t                ");
    SetColor(12);
    OutTextXY(0, 0, "       PE vs t        ");
    SetColor(14);
    OutTextXY(0, 0, "               KE vs t");
    SetColor(15);
    OutTextXY(0, 20, "kept");
    const uint64_t before = TextMapVersion();
    OutTextXY(0, 20, "    ");
    OutTextXY(4, 20, "   ");
    EXPECT_EQ(TextMapVersion(), before);
    EXPECT_EQ(TextMapWords(), (Words{"E vs t PE vs t KE vs t", "kept"}));
}

// Marks on a plot cover and are covered as text is, but are no words.
TEST_F(TextMap, MarksAreNoWords)
{
    OutTextXY(0, 0, "label");
    TextMapMarks(true);
    OutTextXY(100, 0, "+");
    OutTextXY(0, 20, "+");
    OutTextXY(0, 0, "+"); // over the label's first letter
    TextMapMarks(false);
    EXPECT_EQ(TextMapWords(), (Words{"abel"}));
    SetColor(0);
    TextMapMarks(true);
    OutTextXY(100, 0, "+"); // rubbed out
    TextMapMarks(false);
    SetColor(15);
    OutTextXY(100, 0, "x");
    EXPECT_EQ(TextMapWords(), (Words{"abel        x"}));
}

TEST_F(TextMap, UpwardTextClippingAndScaledText)
{
    SetTextStyle(0, VertDir, 1);
    OutTextXY(300, 100, "up");
    SetTextStyle(0, HorizDir, 2);
    OutTextXY(0, 0, "big");
    SetTextStyle(0, HorizDir, 1);
    SetViewPort(600, 200, 639, 210, true);
    OutTextXY(32, 0, "cut"); // only "c" is on the screen, the rest beyond the viewport
    OutTextXY(0, 7, "low");  // the glyphs' middles below the viewport
    const std::vector<TextLine> lines = TextMapLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][0].text, "big");
    EXPECT_EQ(lines[0][0].bottom, 15);
    EXPECT_EQ(lines[1][0].text, "up");
    EXPECT_TRUE(lines[1][0].vertical);
    EXPECT_EQ(lines[1][0].top, 100);
    EXPECT_EQ(lines[1][0].bottom, 115);
    EXPECT_EQ(TextLineWords(lines[2]), "c");
}

} // namespace

// While lost text is kept, what is drawn over (a marker rubbing out, a
// bar) stays in the drawn lines, not in the shown ones; text drawn again
// in its box is not said twice; forgetting, or a clear of the screen,
// drops it, and so does a new screen; with keeping off nothing more is kept.
TEST_F(TextMap, LostTextStaysInTheDrawnLinesUntilForgotten)
{
    const auto drawnWords = [] {
        Words words;
        for (const TextLine& line : TextMapDrawnLines()) words.push_back(TextLineWords(line));
        return words;
    };
    OutTextXY(0, 0, "hello");
    OutTextXY(0, 12, "world");
    TextMapKeepLost(true);
    SetColor(0), OutTextXY(0, 12, "w");            // a marker rubbed out
    SetFillStyle(SolidFill, 3), Bar(16, 0, 23, 7); // a bar over the first l
    SetColor(15), OutTextXY(16, 0, "L");           // and new text in its box
    EXPECT_EQ(TextMapWords(), (Words{"heLlo", "orld"}));
    EXPECT_EQ(drawnWords(), (Words{"heLlo", "world"}));
    TextMapKeepLost(false);
    SetColor(0), OutTextXY(8, 12, "o");
    EXPECT_EQ(drawnWords(), (Words{"heLlo", "w rld"}));
    TextMapKeepLost(true); // again: what was lost before is forgotten
    EXPECT_EQ(drawnWords(), (Words{"heLlo", "rld"}));
    SetColor(0), OutTextXY(0, 0, "h");
    EXPECT_EQ(drawnWords(), (Words{"heLlo", "rld"}));
    TextMapForgetLost();
    EXPECT_EQ(drawnWords(), (Words{"eLlo", "rld"}));
    TextMapKeepLost(true);
    SetColor(0), OutTextXY(8, 0, "e");
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(drawnWords(), Words{});
    TextMapForgetLost();
}
