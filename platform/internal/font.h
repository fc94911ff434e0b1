// font.h: the built-in 8 x 8 bitmap font, by Unicode code point. Internal
// to platform/.
//
// Depends on nothing.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

constexpr int FontFirst = 32, FontLast = 126; // printable ASCII, every one with a glyph
constexpr int GlyphSize = 8;                  // pixels across and down

// 8 rows, bit 7 leftmost. A control character looks like a blank, any other
// character without a glyph of its own like the replacement glyph (U+FFFD).
const uint8_t* GlyphRows(char32_t character);
bool HasGlyph(char32_t character); // a glyph of its own (controls and the rest: none)
int GlyphCount();                  // the characters with a glyph,
char32_t GlyphCode(int index);     // in ascending order

// A glyph row's eight bits as eight bytes, 0xFF where the bit is set, in
// the order of the pixels they cover.
inline constexpr std::array<uint64_t, 256> InkBytes = [] {
    std::array<uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int column = 0; column < 8; ++column) {
            const int byte = std::endian::native == std::endian::little ? column : 7 - column;
            if (bits & (0x80 >> column)) masks[bits] |= uint64_t{0xFF} << (8 * byte);
        }
    return masks;
}();
