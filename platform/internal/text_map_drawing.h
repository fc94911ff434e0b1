// text_map_drawing.h: how the generic layer's drawing keeps the text map
// (text_map.h) up to date. Internal to platform/.
//
// Depends on nothing.
#pragma once

#include <cstdint>

void TextMapClear(); // nothing on the screen
// One glyph (rows: 8, bit 7 leftmost) with its box at screen (left, top),
// the part inside the clip rectangle on the screen.
void TextMapAdd(int left, int top, int size, bool vertical, uint8_t colour, uint8_t background,
                char character, const uint8_t* rows, int clipLeft, int clipTop, int clipRight,
                int clipBottom);
void TextMapDrawingText(bool drawing); // the pixels written now are text already added
void TextMapDrawnOver(int y, int from, int to, uint8_t colour); // screen row y, columns from..to drawn
