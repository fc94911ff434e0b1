// text_map.h: the text now on the screen, as words. Every character that
// OutTextXY draws is kept with its glyph box, size, direction and colours,
// and removed again when it is cleared or drawn over: more than half of its
// ink covered in another colour (a box, a clear; not a curve crossing it),
// more than half of the ground around its ink drawn in the ink's colour, or
// other text drawn on its box. A blank draws nothing and so hides nothing.
// Devices and tools read it in reading order: a screen reader's mirror of
// the page, the replay tool's `text`.
//
// Depends on nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One piece of text: adjacent characters of one style on one row (or one
// column read upwards).
struct TextRun {
    int left, top, right, bottom; // its glyph boxes together, screen pixels
    uint8_t colour;               // the ink's colour number
    uint8_t background;           // the colour number under the glyphs when drawn
    bool vertical;                // read upwards
    std::string text;             // UTF-8; control characters as blanks
};

// The runs of one line, left to right.
using TextLine = std::vector<TextRun>;

std::vector<TextLine> TextMapLines();            // reading order: top to bottom, left to right
std::string TextLineWords(const TextLine& line); // the runs with blanks for the gaps between them
std::vector<std::string> TextMapWords();         // every line as TextLineWords, blank lines left out
uint64_t TextMapVersion();                       // changes whenever the map does
// true, the default: every drawing keeps the map. false, for a program that
// never reads it: nothing is kept, and drawing costs no more than without
// a map. Set before anything is drawn.
void TextMapKeep(bool keep);
// true: the text drawn until false marks points on a plot (a "+" at each
// point): it covers and is covered as text is, but is no word and is left
// out of the lines.
void TextMapMarks(bool marks);
// Text drawn over while keeping is on (markers rubbing out a title during
// an animation, a curve inking a legend) is kept as lost: the page's
// mirror says what was drawn, not what survives the ink. Turning it on
// forgets what was lost before; TextMapForgetLost forgets it and turns it
// off; a clear of the screen forgets it too. TextMapLines stays what the
// screen shows; TextMapDrawnLines adds the lost text where nothing shows
// in its place.
void TextMapKeepLost(bool keep);
void TextMapForgetLost();
std::vector<TextLine> TextMapDrawnLines();
// What the screen shows, said in words by the program (the run in words on
// a graph screen; "" elsewhere), lines parted by '\n': not drawn, read by
// the page's mirror ahead of the screen's text, its first line said aloud
// once. A change changes the version.
void TextMapSetSummary(const std::string& text);
const std::string& TextMapSummary();
