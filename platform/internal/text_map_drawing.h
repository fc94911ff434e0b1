// text_map_drawing.h: how the generic layer's drawing keeps the text map
// (text_map.h) up to date. Internal to platform/.
//
// Depends on nothing.
#pragma once

#include <cstdint>

void TextMapClear(); // nothing on the screen
bool TextMapKept();  // TextMapKeep: whether drawing keeps the map
// One glyph (rows: 8, bit 7 leftmost) with its box at screen (left, top),
// the part inside the clip rectangle on the screen.
void TextMapAdd(int left, int top, int size, bool vertical, uint8_t colour, uint8_t background,
                char32_t character, const uint8_t* rows, int clipLeft, int clipTop, int clipRight,
                int clipBottom);
void TextMapDrawingText(bool drawing); // the pixels written now are text already added
// Pixels of each screen row that a character owns. Every pixel written
// asks, so a row without text costs that one look, inline.
extern int TextMapRowOwned[];
void TextMapDrawnOverText(int y, int from, int to, uint8_t colour); // a row with text
// Screen row y, columns from..to drawn in colour.
inline void TextMapDrawnOver(int y, int from, int to, uint8_t colour)
{
    if (TextMapRowOwned[y] != 0) TextMapDrawnOverText(y, from, to, colour);
}
