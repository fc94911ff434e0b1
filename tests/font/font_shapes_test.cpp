// The glyphs' shapes where a fault would be easy to miss in the picture:
// a capital never looks the same as its small letter (a capital shortened
// under its accent to the height of a small letter is still told apart),
// and every letter stands on the baseline, accented or not.
#include "font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Capitals first..last, every step-th, whose small letters are distance on.
struct CasePairs {
    char32_t first, last;
    int step, distance;
};

constexpr CasePairs Cases[] = {
    {'A', 'Z', 1, 0x20},
    {0x00C0, 0x00D6, 1, 0x20},
    {0x00D8, 0x00DE, 1, 0x20},
    {0x0100, 0x012E, 2, 1},
    {0x0130, 0x0130, 1, 'i' - 0x0130}, // İ and i
    {0x0132, 0x0136, 2, 1},
    {0x0139, 0x0147, 2, 1},
    {0x014A, 0x0176, 2, 1},
    {0x0178, 0x0178, 1, 0x00FF - 0x0178}, // Ÿ and ÿ
    {0x0179, 0x017D, 2, 1},
    {0x0386, 0x0386, 1, 0x26},
    {0x0388, 0x038A, 1, 0x25},
    {0x038C, 0x038C, 1, 0x40},
    {0x038E, 0x038F, 1, 0x3F},
    {0x0391, 0x03A1, 1, 0x20},
    {0x03A3, 0x03AB, 1, 0x20},
    {0x0400, 0x040F, 1, 0x50},
    {0x0410, 0x042F, 1, 0x20},
    {0x0490, 0x0490, 1, 1},
};

std::string Name(char32_t code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

TEST(FontShapes, ACapitalAndItsSmallLetterDiffer)
{
    for (const CasePairs& c : Cases)
        for (char32_t capital = c.first; capital <= c.last; capital += static_cast<char32_t>(c.step)) {
            const char32_t small = static_cast<char32_t>(static_cast<int>(capital) + c.distance);
            ASSERT_TRUE(HasGlyph(capital)) << Name(capital);
            ASSERT_TRUE(HasGlyph(small)) << Name(small);
            EXPECT_NE(std::memcmp(GlyphRows(capital), GlyphRows(small), GlyphSize), 0)
                << Name(capital) << " looks like " << Name(small);
        }
}

TEST(FontShapes, EveryLetterStandsOnTheBaseline)
{
    constexpr int Baseline = 6; // the last row of a letter without a descender
    for (const CasePairs& c : Cases)
        for (char32_t capital = c.first; capital <= c.last; capital += static_cast<char32_t>(c.step))
            for (const char32_t letter :
                 {capital, static_cast<char32_t>(static_cast<int>(capital) + c.distance)})
                EXPECT_NE(GlyphRows(letter)[Baseline], 0) << Name(letter);
}

} // namespace
