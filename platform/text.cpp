// text.cpp: bitmap text in the drawing colour. The text is UTF-8
// (utf8.h); a text of n characters covers 8n x 8 pixels across (direction 0) or 8 x 8n read upwards
// (direction 1), times the size. Justification places that box on the
// screen's axes: horizontal left / centre / right of x, vertical bottom /
// centre / top of y, for either direction.
//
// Each character also goes into the text map with its glyph box.
//
// Depends on graph.h, graph_state.h, font.h, surface.h, text_map_drawing.h, utf8.h.
#include "font.h"
#include "graph_state.h"
#include "platform/graph.h"
#include "platform/surface.h"
#include "platform/utf8.h"
#include "text_map_drawing.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// ColourUnderGlyph of an unscaled glyph across wholly on the screen, its
// box's top left at: read a row at a time, and mostly all one colour.
static uint8_t ColourUnderUnscaled(const uint8_t* rows, const uint8_t* at)
{
    uint64_t first;
    std::memcpy(&first, at, sizeof first);
    bool uniform = first == (first & 0xFF) * 0x0101010101010101ull;
    unsigned inkEverywhere = 0xFF;
    for (int row = 0; row < GlyphSize; ++row) {
        uint64_t pixels;
        std::memcpy(&pixels, at + row * SurfaceWidth, sizeof pixels);
        uniform = uniform && pixels == first;
        inkEverywhere &= rows[row];
    }
    if (inkEverywhere == 0xFF) return Graphics.colour; // no blank pixel to go by
    if (uniform) return first & 15;
    // A colour on more than half of the blank pixels is the most common
    // one; the first blank pixel's mostly is (a curve crossing the ground),
    // counted eight pixels at a time.
    int firstRow = 0;
    while (rows[firstRow] == 0xFF) ++firstRow;
    const int firstColumn = std::countl_one(rows[firstRow]);
    const uint8_t candidate = at[firstRow * SurfaceWidth + firstColumn] & 15;
    constexpr uint64_t Lows = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
    uint64_t blanks = 0, matching = 0; // per pixel column, at most 8 a byte
    for (int row = 0; row < GlyphSize; ++row) {
        uint64_t pixels;
        std::memcpy(&pixels, at + row * SurfaceWidth, sizeof pixels);
        const uint64_t differs = (((pixels & 0x0F * Lows) ^ candidate * Lows) + 0x7F * Lows) & Highs;
        const uint64_t blank = ~InkBytes[rows[row]] & Highs;
        matching += (~differs & blank) >> 7, blanks += blank >> 7;
    }
    if (2 * ((matching * Lows) >> 56) > (blanks * Lows) >> 56) return candidate; // the bytes' sums
    int counts[16] = {};
    for (int row = 0; row < GlyphSize; ++row)
        for (int column = 0; column < GlyphSize; ++column)
            if (!(rows[row] & (0x80 >> column))) ++counts[at[row * SurfaceWidth + column] & 15];
    return static_cast<uint8_t>(std::max_element(counts, counts + 16) - counts);
}

// The colour number most of the blank pixels of a glyph at screen box
// (left, top) have before it is drawn: the box or screen behind the text.
static uint8_t ColourUnderGlyph(const uint8_t* rows, int left, int top, bool vertical)
{
    const int size = Graphics.textSize;
    const uint8_t* pixels = SurfacePixels();
    if (!vertical && size == 1 && left >= 0 && top >= 0 && left + GlyphSize <= SurfaceWidth &&
        top + GlyphSize <= SurfaceHeight)
        return ColourUnderUnscaled(rows, pixels + top * SurfaceWidth + left);
    int counts[16] = {};
    for (int row = 0; row < GlyphSize; ++row)
        for (int column = 0; column < GlyphSize; ++column) {
            if (rows[row] & (0x80 >> column)) continue;
            const int x = left + (vertical ? row : column) * size;
            const int y = top + (vertical ? GlyphSize - 1 - column : row) * size;
            if (x >= 0 && y >= 0 && x < SurfaceWidth && y < SurfaceHeight)
                ++counts[pixels[y * SurfaceWidth + x] & 15];
        }
    const int* most = std::max_element(counts, counts + 16);
    return *most > 0 ? static_cast<uint8_t>(most - counts) : Graphics.colour;
}

// Character at index of a text whose box starts at viewport (left, top)
// into the text map, by its glyph box on the screen.
static void MapCharacter(char32_t character, const uint8_t* rows, int index, int left, int top, int boxHeight)
{
    const int size = Graphics.textSize, extent = GlyphSize * size;
    const bool vertical = Graphics.textDirection == VertDir;
    int x = left + Graphics.viewLeft, y = top + Graphics.viewTop;
    if (vertical)
        y += boxHeight - (index + 1) * extent;
    else
        x += index * extent;
    int clipLeft, clipTop, clipRight, clipBottom;
    SurfaceWritableArea(clipLeft, clipTop, clipRight, clipBottom);
    const uint8_t background = ColourUnderGlyph(rows, x, y, vertical);
    TextMapAdd(x, y, size, vertical, Graphics.colour, background, character, rows, clipLeft, clipTop,
               clipRight, clipBottom);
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
    // Decoded once into a buffer kept for the next text: labels and markers
    // are drawn all the time.
    static std::u32string characters;
    static std::vector<const uint8_t*> glyphs;
    characters.clear(), glyphs.clear();
    const std::string_view bytes(text);
    for (size_t at = 0; at < bytes.size();) characters += Utf8Next(bytes, at);
    for (const char32_t character : characters) glyphs.push_back(GlyphRows(character));
    const int length = static_cast<int>(characters.size());
    const int along = length * GlyphSize * Graphics.textSize, across = GlyphSize * Graphics.textSize;
    const bool vertical = Graphics.textDirection == VertDir;
    const int width = vertical ? across : along, height = vertical ? along : across;
    const int left = BoxStart(x, width, Graphics.justifyHorizontal, LeftText, RightText);
    const int top = BoxStart(y, height, Graphics.justifyVertical, TopText, BottomText);
    if (TextMapKept())
        for (int i = 0; i < length; ++i) MapCharacter(characters[i], glyphs[i], i, left, top, height);
    if (!vertical && Graphics.textSize == 1)
        return WriteGlyphsAcross(left, top, glyphs.data(), length, Graphics.colour);
    TextMapDrawingText(true);
    for (int i = 0; i < length; ++i)
        for (int row = 0; row < GlyphSize; ++row)
            for (int column = 0; column < GlyphSize; ++column)
                if (glyphs[i][row] & (0x80 >> column)) PlotGlyphPixel(left, top, height, i, column, row);
    TextMapDrawingText(false);
}

int16_t TextWidth(const char* text)
{
    if (text == nullptr) return 0;
    const size_t length = Utf8Length(text);
    return static_cast<int16_t>(std::min<size_t>(length * GlyphSize * Graphics.textSize, INT16_MAX));
}

int16_t TextHeight(const char* /*text: one line*/)
{
    return static_cast<int16_t>(GlyphSize * Graphics.textSize);
}
