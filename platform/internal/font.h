// font.h: the built-in 8 x 8 bitmap font. Internal to platform/.
//
// Depends on nothing.
#pragma once

#include <cstdint>

constexpr int FontFirst = 32, FontLast = 126; // characters with a glyph
constexpr int GlyphSize = 8;                  // pixels across and down

const uint8_t* GlyphRows(unsigned char character); // 8 rows, bit 7 leftmost; others look like a blank
