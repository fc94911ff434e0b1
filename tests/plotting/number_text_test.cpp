// Number text and the safe real-to-16-bit conversions, and the tic label
// formats of each band of tic spacings.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/number_text.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

struct TextCase {
    double value;
    int16_t width, decimals;
    const char* expected;
};

TEST(RealToText, FixedPointPaddedNeverCut)
{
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
    EXPECT_EQ(RealToText(1e300, 0, 0).size(), 80u);
    EXPECT_EQ(RealToText(1, 200, 0).size(), 80u);
    EXPECT_EQ(RealToText(1, 0, 200).size(), 80u);
    EXPECT_EQ(RealToText(1, 200, 0).back(), '1');
}

struct ConversionCase {
    double value;
    int16_t rounded, truncated;
};

TEST(RealToInt16, NearestTiesToEvenSaturatedNaNToLowBound)
{
    const ConversionCase cases[] = {
        {300.5, 300, 300},      {301.5, 302, 301},        {-0.5, 0, 0},
        {-1.5, -2, -1},         {33.5, 34, 33},           {150.25, 150, 150},
        {-2.7, -3, -2},         {32767.4, 32767, 32767},  {32767.6, 32767, 32767},
        {1e300, 32767, 32767},  {-1e300, -32768, -32768}, {Inf, 32767, 32767},
        {-Inf, -32768, -32768}, {NaN, -32768, -32768},    {-32768.6, -32768, -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToInt16(c.value), c.rounded) << c.value;
        EXPECT_EQ(TruncToInt16(c.value), c.truncated) << c.value;
    }
}

struct LabelCase {
    double value, spacing;
    int16_t width;
    const char* expected;
};

TEST(TicLabelText, FormatOfEachBand)
{
    const LabelCase cases[] = {
        {200, 100, 4, " 200"},
        {20, 10, 3, " 20"},
        {50, 50, 4, "  50"},
        {3, 1, 3, "  3"},
        {-1, 1, 4, "  -1"},
        {0.5, 0.1, 3, "0.5"},
        {-0.3, 0.1, 4, "-0.3"},
        {0.05, 0.01, 3, "0.05"},
        {-0.02, 0.01, 4, "-0.02"},
        {0.004, 0.001, 3, "0.004"},
        {-0.005, 0.001, 3, "-0.00"}, // decimals are cut to five characters
        {-6.94e-18, 0.001, 3, "-0.00"},
        {-0.0005, 0.001, 4, "-0.00"}, // a zero reached by subtraction
        {12.25, 0.01, 3, "12.25"},
        {123.25, 0.01, 4, "123.2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TicLabelText(c.value, c.spacing, c.width), c.expected) << c.value << " by " << c.spacing;
}

TEST(TicLabelText, WholeDigitsThatDoNotFitGoToShortExponent)
{
    const LabelCase cases[] = {
        {99999, 1, 4, "99999"},       {100000, 100000, 4, "1e5"},  {-2000000, 1e6, 4, "-2e6"},
        {1e99, 1e99, 4, "1e99"},      {-1e99, 1e99, 4, "-1e99"},   {150000, 10000, 4, "1.5e5"},
        {123456, 1, 3, "1.2e5"},      {1e100, 1e100, 4, "1e100"},  {-2e100, 1e100, 4, "-e100"},
        {DBL_MAX, 1e308, 4, "2e308"}, {123456.7, 0.1, 4, "1.2e5"},
    };
    for (const auto& c : cases) {
        const std::string text = TicLabelText(c.value, c.spacing, c.width);
        EXPECT_EQ(text, c.expected) << c.value;
        EXPECT_LE(text.size(), 5u);
    }
}

TEST(TicLabelText, SpacingBelowOneThousandth)
{
    const LabelCase cases[] = {
        {0.0003, 0.0001, 3, "3e-4"},   {-0.0003, 0.0001, 4, "-3e-4"},  {0.00002, 0.00001, 3, "2e-5"},
        {0, 0.0001, 3, "0"},           {2.71e-20, 0.0001, 3, "0"},     {-2.71e-20, 0.0001, 3, "0"},
        {0.0012, 0.0001, 3, "12e-4"},  {0.0013, 0.0001, 3, "13e-4"},   {0.001, 0.0001, 3, "1e-3"},
        {-0.0012, 0.0001, 4, "-1e-3"}, {1.00013, 0.00001, 4, "1.000"}, {5e-300, 1e-300, 4, "~0"},
        {-5e-300, 1e-300, 4, "~0"},
    };
    for (const auto& c : cases) EXPECT_EQ(TicLabelText(c.value, c.spacing, c.width), c.expected) << c.value;
}

} // namespace
