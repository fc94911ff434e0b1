// decimal_number.cpp: the decimal grammar, checked by hand, and the
// conversions by std::from_chars and std::to_chars, which never look at the
// locale.
//
// Depends on decimal_number.h and the C++ standard library.
#include "toolkit/decimal/decimal_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

// Where the parts of a decimal text begin.
struct DecimalParts {
    size_t mantissa; // the first character after the sign
    size_t exponent; // the E or e, or the end of the text
    bool negative;   // a leading '-'
};

static bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

static size_t SkipDigits(std::string_view text, size_t i)
{
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

static size_t SkipSign(std::string_view text, size_t i)
{
    return i < text.size() && (text[i] == '+' || text[i] == '-') ? i + 1 : i;
}

// False when the text is not of the grammar.
static bool SplitDecimal(std::string_view text, DecimalParts& parts)
{
    parts.negative = !text.empty() && text[0] == '-';
    parts.mantissa = SkipSign(text, 0);
    size_t i = SkipDigits(text, parts.mantissa);
    size_t digits = i - parts.mantissa;
    if (i < text.size() && text[i] == '.') {
        const size_t end = SkipDigits(text, i + 1);
        digits += end - (i + 1);
        i = end;
    }
    if (digits == 0) return false;
    parts.exponent = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        const size_t start = SkipSign(text, i + 1);
        i = SkipDigits(text, start);
        if (i == start) return false;
    }
    return i == text.size();
}

// No digit 1 to 9 before the exponent: the number is zero as written.
static bool MantissaIsZero(std::string_view text, const DecimalParts& parts)
{
    for (size_t i = parts.mantissa; i < parts.exponent; ++i)
        if (text[i] >= '1' && text[i] <= '9') return false;
    return true;
}

// For a number out of a double's range, with a mantissa that is not zero:
// the power of ten of its first digit 1 to 9 tells which end it is beyond.
static bool BeyondTheLargest(std::string_view text, const DecimalParts& parts)
{
    long order = -1, leadingZeros = 0;
    bool point = false, digitSeen = false;
    for (size_t i = parts.mantissa; i < parts.exponent; ++i) {
        if (text[i] == '.')
            point = true;
        else if (!point)
            ++order;
        if (text[i] >= '1' && text[i] <= '9')
            digitSeen = true;
        else if (text[i] == '0' && !digitSeen)
            ++leadingZeros;
    }
    order -= leadingZeros;
    if (parts.exponent == text.size()) return order > 0;
    std::string_view exponent = text.substr(parts.exponent + 1);
    const bool negative = exponent[0] == '-';
    exponent.remove_prefix(SkipSign(exponent, 0));
    long shift = 0;
    const std::from_chars_result read =
        std::from_chars(exponent.data(), exponent.data() + exponent.size(), shift);
    if (read.ec != std::errc() || shift > 1'000'000'000) return !negative; // the exponent alone decides
    return order + (negative ? -shift : shift) > 0;
}

// The conversion of a text of the grammar; false when out of range.
static bool ConvertDecimal(std::string_view text, const DecimalParts& parts, double& value)
{
    const std::string_view number = text[0] == '+' ? text.substr(1) : text; // from_chars takes '-' only
#if defined(__cpp_lib_to_chars)
    (void)parts;
    return std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc();
#else
    // The browser's C++ library has no from_chars for doubles; its C library
    // has the "C" locale only, so strtod reads the grammar the same way there.
    value = std::strtod(std::string(number).c_str(), nullptr);
    return std::isfinite(value) && (value != 0 || MantissaIsZero(text, parts));
#endif
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
DecimalResult ReadDecimal(std::string_view text, double& value)
{
    value = 0;
    DecimalParts parts{};
    if (!SplitDecimal(text, parts)) return DecimalResult::NotDecimal;
    double converted = 0;
    if (ConvertDecimal(text, parts, converted)) {
        value = converted;
        return DecimalResult::Number;
    }
    if (MantissaIsZero(text, parts)) { // zero as written, whatever its exponent
        value = parts.negative ? -0.0 : 0.0;
        return DecimalResult::Number;
    }
    if (BeyondTheLargest(text, parts)) return DecimalResult::TooLarge;
    value = parts.negative ? -0.0 : 0.0;
    return DecimalResult::TooSmall;
}

bool ReadWholeNumber(std::string_view text, long& value)
{
    const size_t digits = SkipSign(text, 0);
    if (digits == text.size() || SkipDigits(text, digits) != text.size()) return false;
    if (text[0] == '+') text.remove_prefix(1);
    long parsed = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), parsed).ec != std::errc()) return false;
    value = parsed;
    return true;
}

std::string ShortestDecimalText(double value)
{
    char text[32];
#if defined(__cpp_lib_to_chars)
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
#else
    // The browser has no to_chars for doubles: the fewest significant
    // digits that read back ("C" locale, as above).
    for (int digits = 1; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
#endif
}
