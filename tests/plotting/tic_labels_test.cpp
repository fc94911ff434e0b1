// The tic label formats of each band of tic spacings.
#include <gtest/gtest.h>

#include <cfloat>

#include "toolkit/plotting/tic_labels.h"

namespace {

// Checks the text of one axis label from its value, the tic spacing and a least width. The spacing
// picks the format, fixed point or exponent, and the cases are grouped by it. Five characters is
// the usual limit, with one group showing where it is exceeded.
struct LabelCase {
    double value, spacing;
    int16_t width;
    const char* expected;
};

TEST(TicLabelText, FormatOfEachBand)
{
    // Spacings of 1 and more show no decimals, 0.1 shows one, 0.01 two and 0.001 three. Width only
    // pads: 0.05 in width 3 keeps its four characters. 123.25 is cut to "123.2", not rounded.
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
    // Five digits still fit; six do not. The mantissa keeps a decimal where there is room, so
    // 123456 gives "1.2e5", but "1.8e308" would take seven characters and becomes "2e308".
    const LabelCase cases[] = {
        {99999, 1, 4, "99999"},      {100000, 100000, 4, "1e5"}, {-2000000, 1e6, 4, "-2e6"},
        {1e99, 1e99, 4, "1e99"},     {-1e99, 1e99, 4, "-1e99"},  {150000, 10000, 4, "1.5e5"},
        {123456, 1, 3, "1.2e5"},     {1e100, 1e100, 4, "1e100"}, {DBL_MAX, 1e308, 4, "2e308"},
        {123456.7, 0.1, 4, "1.2e5"},
    };
    for (const auto& c : cases) {
        const std::string text = TicLabelText(c.value, c.spacing, c.width);
        EXPECT_EQ(text, c.expected) << c.value;
        EXPECT_LE(text.size(), 5u);
    }
}

// Before, -1e199 and -2e199 both read "-e199", and a tiny value "~0".
TEST(TicLabelText, WhereFiveCharactersCannotTellTheValueTheShortestTrueFormIsLonger)
{
    // With spacing 5e149 the label -2.5e150 keeps its decimal, since its neighbours are -2e150 and
    // -3e150.
    const LabelCase cases[] = {
        {-2e100, 1e100, 4, "-2e100"},     {-1e199, 1e199, 4, "-1e199"},   {-2e199, 1e199, 4, "-2e199"},
        {-2.5e150, 5e149, 4, "-2.5e150"}, {-DBL_MAX, 1e308, 4, "-2e308"}, {5e-300, 1e-300, 4, "5e-300"},
        {-5e-300, 1e-300, 4, "-5e-300"},  {1e-150, 1e-150, 3, "1e-150"},
    };
    for (const auto& c : cases) EXPECT_EQ(TicLabelText(c.value, c.spacing, c.width), c.expected) << c.value;
}

TEST(TicLabelText, SpacingBelowOneThousandth)
{
    // 0.0012 becomes "12e-4", as "1.2e-3" is six characters; the minus sign leaves no room for
    // that, so -0.0012 is rounded to "-1e-3". A remainder tiny against the spacing reads "0"
    // without a sign.
    const LabelCase cases[] = {
        {0.0003, 0.0001, 3, "3e-4"},   {-0.0003, 0.0001, 4, "-3e-4"},  {0.00002, 0.00001, 3, "2e-5"},
        {0, 0.0001, 3, "0"},           {2.71e-20, 0.0001, 3, "0"},     {-2.71e-20, 0.0001, 3, "0"},
        {0.0012, 0.0001, 3, "12e-4"},  {0.0013, 0.0001, 3, "13e-4"},   {0.001, 0.0001, 3, "1e-3"},
        {-0.0012, 0.0001, 4, "-1e-3"}, {1.00013, 0.00001, 4, "1.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(TicLabelText(c.value, c.spacing, c.width), c.expected) << c.value;
}

// The short numbers of an axis that writes its power once: a power of ten
// reached by divisions stays in its decade, and the extremes of a double
// neither overflow nor lose their digits.
TEST(CommonPower, PowersAndShortNumbers)
{
    const struct {
        double spacing;
        int power;
        const char* mark;
    } powers[] = {{1e199, 199, "x1e199"},    {1e199 * (1 - 1e-15), 199, "x1e199"},
                  {1e-300, -300, "x1e-300"}, {0.001 / 10, -4, "x1e-4"},
                  {2.5e6, 6, "x1e6"},        {1e308, 308, "x1e308"}};
    for (const auto& c : powers) {
        EXPECT_EQ(SpacingPower(c.spacing), c.power) << c.spacing;
        EXPECT_EQ(PowerMarkText(SpacingPower(c.spacing)), c.mark) << c.spacing;
    }
    EXPECT_DOUBLE_EQ(WithoutPower(-2e199, 199), -2);
    EXPECT_DOUBLE_EQ(WithoutPower(1.7e308, 308), 1.7);
    EXPECT_NEAR(WithoutPower(3e-310, -310), 3, 1e-12); // as near as the subnormal value itself
    EXPECT_TRUE(TicLabelIsPlain(12345, 1000, 4));
    EXPECT_FALSE(TicLabelIsPlain(123456, 1e5, 4));
    EXPECT_FALSE(TicLabelIsPlain(0.0004, 0.0001, 3)); // tics finer than a thousandth
}

} // namespace
