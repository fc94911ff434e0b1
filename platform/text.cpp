// text.cpp: bitmap text in the drawing colour. A text of n characters
// covers 8n x 8 pixels across (direction 0) or 8 x 8n read upwards
// (direction 1), times the size. Justification places that box on the
// screen's axes: horizontal left / centre / right of x, vertical bottom /
// centre / top of y, for either direction.
//
// Depends on graph.h, graph_state.h, font.h.
#include "font.h"
#include "graph_state.h"
#include "platform/graph.h"

#include <cstring>

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

// Left or top edge of a box of the given extent placed at point by justification.
static int BoxStart(int point, int extent, int justification, int startCode, int endCode)
{
    if (justification == startCode) return point;
    if (justification == endCode) return point - extent + 1;
    return point - extent / 2;
}

// One glyph pixel (column, row) of the character at index, as a screen square.
static void PlotGlyphPixel(int left, int top, int boxHeight, int index, int column, int row)
{
    const int size = Graphics.textSize;
    int x, y;
    if (Graphics.textDirection == VertDir) { // a quarter turn: glyph tops face left
        x = left + row * size;
        y = top + boxHeight - (index * GlyphSize + column + 1) * size;
    } else {
        x = left + (index * GlyphSize + column) * size;
        y = top + row * size;
    }
    for (int dy = 0; dy < size; ++dy) FillSpan(x, x + size - 1, y + dy, Graphics.colour);
}

// ---------------------------------------------------------------------------
// Public functions (graph.h)
// ---------------------------------------------------------------------------
void SetTextStyle(int16_t /*font: one built-in*/, int16_t direction, int16_t size)
{
    Graphics.textDirection = direction == VertDir ? VertDir : HorizDir;
    Graphics.textSize = size >= 1 && size <= 10 ? size : 1;
}

void SetTextJustify(int16_t horizontal, int16_t vertical)
{
    Graphics.justifyHorizontal = horizontal >= LeftText && horizontal <= RightText ? horizontal : LeftText;
    Graphics.justifyVertical = vertical >= BottomText && vertical <= TopText ? vertical : TopText;
}

void OutTextXY(int16_t x, int16_t y, const char* text)
{
    if (text == nullptr) return;
    const int length = static_cast<int>(std::strlen(text));
    const int along = length * GlyphSize * Graphics.textSize, across = GlyphSize * Graphics.textSize;
    const bool vertical = Graphics.textDirection == VertDir;
    const int width = vertical ? across : along, height = vertical ? along : across;
    const int left = BoxStart(x, width, Graphics.justifyHorizontal, LeftText, RightText);
    const int top = BoxStart(y, height, Graphics.justifyVertical, TopText, BottomText);
    for (int i = 0; i < length; ++i) {
        const uint8_t* rows = GlyphRows(static_cast<unsigned char>(text[i]));
        for (int row = 0; row < GlyphSize; ++row)
            for (int column = 0; column < GlyphSize; ++column)
                if (rows[row] & (0x80 >> column)) PlotGlyphPixel(left, top, height, i, column, row);
    }
}
