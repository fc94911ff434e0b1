// decimal_number_test.cpp: the decimal grammar, the two ends of a double's
// range, whole numbers, and the shortest text that reads back.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

#include "toolkit/decimal/decimal_number.h"

namespace {

// One row of the reading table: the text, the result it must give and the exact double left in the
// output. Rows that give no number expect 0 there.
struct ReadCase {
    const char* text;
    DecimalResult result;
    double value;
};

TEST(DecimalNumber, ReadsTheGrammarAndNamesEachEndOfTheRange)
{
    using R = DecimalResult;
    // The range is judged on the whole value, not on the exponent alone: 12345e305 is 1.2345e309,
    // above the largest double (about 1.8e308), and 0.0001e-330 is 1e-334, below the smallest
    // (about 4.9e-324). Leading zeros in an exponent count for nothing, so twenty-one of them and
    // a 3 still give 1000.
    const ReadCase cases[] = {
        {"0.8", R::Number, 0.8},         {"+2", R::Number, 2},
        {"+.5", R::Number, 0.5},         {"5.", R::Number, 5},
        {"-4.5e1", R::Number, -45},      {"2.5E-2", R::Number, 0.025},
        {"0.000e-400", R::Number, 0},  // zero as written, whatever the exponent
        {"4e-320", R::Number, 4e-320}, // below the normal doubles, still a number
        {"1.2e307", R::Number, 1.2e307}, {"1e0000000000000000000003", R::Number, 1000},
        {"1e999", R::TooLarge, 0},       {"-1e999", R::TooLarge, 0},
        {"12345e305", R::TooLarge, 0},   {"1e99999999999999999999", R::TooLarge, 0},
        {"1e-400", R::TooSmall, 0},      {"0.0001e-330", R::TooSmall, 0},
        {"12345e-330", R::TooSmall, 0},  {"1e-99999999999999999999", R::TooSmall, 0},
        {"", R::NotDecimal, 0},          {".", R::NotDecimal, 0},
        {"-", R::NotDecimal, 0},         {"+-1", R::NotDecimal, 0},
        {"1e", R::NotDecimal, 0},        {"1e+", R::NotDecimal, 0},
        {"e5", R::NotDecimal, 0},        {" 1", R::NotDecimal, 0},
        {"1 ", R::NotDecimal, 0},        {"1,5", R::NotDecimal, 0},
        {"inf", R::NotDecimal, 0},       {"nan", R::NotDecimal, 0},
        {"0x10", R::NotDecimal, 0},
    };
    for (const ReadCase& c : cases) {
        // Starts at a value no row expects, so a ReadDecimal that left its output untouched on
        // failure would not pass for one that sets 0.
        double value = -1;
        EXPECT_EQ(ReadDecimal(c.text, value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // The table cannot check this: -0.0 == 0.0 holds, so only the sign bit tells them apart.
    double value = 0;
    EXPECT_EQ(ReadDecimal("-1e-400", value), DecimalResult::TooSmall);
    EXPECT_TRUE(std::signbit(value)); // the zero it would be keeps its sign
}

// A locale with a decimal comma changes nothing.
TEST(DecimalNumber, TheLocaleChangesNothing)
{
    // Null when the system lacks this locale; the numeric locale then stays as it was.
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    char written[16];
    std::snprintf(written, sizeof written, "%.2f", 0.15);
    // Shows that the comma is really in force; without it the checks below would prove nothing
    // about locales.
    if (set) { EXPECT_STREQ(written, "0,15") << "the C library's own numbers take the comma"; }
    double value = 0;
    EXPECT_EQ(ReadDecimal("0.15", value), DecimalResult::Number);
    EXPECT_EQ(value, 0.15);
    EXPECT_EQ(ReadDecimal("0,15", value), DecimalResult::NotDecimal);
    EXPECT_EQ(ShortestDecimalText(0.15), "0.15");
    // The locale belongs to the whole process, so it is put back before the skip, which returns
    // from the test.
    std::setlocale(LC_NUMERIC, "C");
    if (!set) GTEST_SKIP() << "no de_DE.UTF-8 locale here; read in the C locale only";
}

TEST(DecimalNumber, WholeNumbersHaveDigitsOnlyAndFitALong)
{
    // "5.0" and "1e3" are whole in value but still refused. The twenty nines exceed even a 64-bit
    // long, whose largest value is about 9.2e18.
    const struct {
        const char* text;
        bool read;
        long value;
    } cases[] = {
        {"5", true, 5},
        {"+5", true, 5},
        {"-32768", true, -32768},
        {"007", true, 7},
        {"", false, 0},
        {"+", false, 0},
        {"5.0", false, 0},
        {"1e3", false, 0},
        {" 5", false, 0},
        {"--5", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        long value = 0;
        EXPECT_EQ(ReadWholeNumber(c.text, value), c.read) << c.text;
        // After a refusal the output is left unchecked.
        if (c.read) { EXPECT_EQ(value, c.value) << c.text; }
    }
}

TEST(DecimalNumber, TheShortestTextReadsBackAsTheSameDouble)
{
    EXPECT_EQ(ShortestDecimalText(2), "2");
    EXPECT_EQ(ShortestDecimalText(0.15), "0.15");
    EXPECT_EQ(ShortestDecimalText(-0.8), "-0.8");
    // 0.1 + 0.2 needs all 17 digits (0.30000000000000004); the next three are the smallest double,
    // the largest, and the smallest normal one negated.
    for (double value :
         {0.1 + 0.2, 5e-324, 1.7976931348623157e308, -2.2250738585072014e-308, 1e20, 1.0 / 3}) {
        double back = 0;
        const std::string text = ShortestDecimalText(value);
        EXPECT_EQ(ReadDecimal(text, back), DecimalResult::Number) << text;
        // Exact equality, no tolerance: one digit too few would give a neighbouring double.
        // Shortness itself is checked only by the three fixed texts above.
        EXPECT_EQ(back, value) << text;
    }
}

} // namespace
