// Number text and the safe real-to-16-bit conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "toolkit/plotting/number_text.h"

namespace {

// Checks tables of values against the text and the 16-bit integers made from them. RealToText is
// tried for padding, rounding and its length limit, while RoundToInt16 and TruncToInt16 share one
// table, so their differences on the same value can be read side by side.
constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

struct TextCase {
    double value;
    int16_t width, decimals;
    const char* expected;
};

TEST(RealToText, FixedPointPaddedNeverCut)
{
    // Width is a minimum, so 12 in width 1 stays "12", and negative widths or decimals count as 0.
    const TextCase cases[] = {
        {3, 2, 0, " 3"},     {-0.5, 4, 2, "-0.50"}, {12, 1, 0, "12"},         {20, 3, 0, " 20"},
        {-1, 4, 0, "  -1"},  {0.25, 3, 1, "0.2"}, // exact half to even
        {2.5, 1, 0, "2"},    {3.5, 1, 0, "4"},      {-0.005, 3, 3, "-0.005"}, {1234.5678, 0, 2, "1234.57"},
        {7, -3, 0, "7"},     {7, 3, -2, "  7"},     {Inf, 5, 0, "  Inf"},     {-Inf, 2, 1, "-Inf"},
        {NaN, 4, 2, " NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealToText(c.value, c.width, c.decimals), c.expected) << c.value << " " << c.width;
}

TEST(RealToText, AtMostEightyCharacters)
{
    // 1e300 has 301 digits before the cut to 80.
    EXPECT_EQ(RealToText(1e300, 0, 0).size(), 80u);
    EXPECT_EQ(RealToText(1, 200, 0).size(), 80u);
    EXPECT_EQ(RealToText(1, 0, 200).size(), 80u);
    // With width 200 it is the padding that gives way: the digit is still the last character.
    EXPECT_EQ(RealToText(1, 200, 0).back(), '1');
}

// Each value with what RoundToInt16 and TruncToInt16 make of it.
struct ConversionCase {
    double value;
    int16_t rounded, truncated;
};
// 32767.6 would round to 32768, one past the range, so it stays at 32767.
const ConversionCase Conversions[] = {
    {300.5, 300, 300},      {301.5, 302, 301},        {-0.5, 0, 0},
    {-1.5, -2, -1},         {33.5, 34, 33},           {150.25, 150, 150},
    {-2.7, -3, -2},         {32767.4, 32767, 32767},  {32767.6, 32767, 32767},
    {1e300, 32767, 32767},  {-1e300, -32768, -32768}, {Inf, 32767, 32767},
    {-Inf, -32768, -32768}, {NaN, -32768, -32768},    {-32768.6, -32768, -32768},
};

TEST(RoundToInt16, NearestTiesToEvenSaturatedNaNToLowBound)
{
    for (const auto& c : Conversions) EXPECT_EQ(RoundToInt16(c.value), c.rounded) << c.value;
}

TEST(TruncToInt16, TowardsZeroSaturatedNaNToLowBound)
{
    for (const auto& c : Conversions) EXPECT_EQ(TruncToInt16(c.value), c.truncated) << c.value;
}

} // namespace
