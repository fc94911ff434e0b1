// number_text.cpp: fixed-point text of reals (RealToText) and the safe
// real-to-16-bit conversions every pixel and cell computation goes through.
//
// Depends on the standard library and the decimal mark of the translation
// (toolkit/translation/): a number on the screen is in the user's language.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "toolkit/plotting/number_text.h"
#include "toolkit/translation/translation.h"

// Texts of the toolkit hold at most this many characters.
static constexpr int MaxTextLength = 80;

static int16_t SaturateToInt16(double wholeValue)
{
    if (std::isnan(wholeValue)) return std::numeric_limits<int16_t>::min();
    if (wholeValue <= -32768.0) return -32768;
    if (wholeValue >= 32767.0) return 32767;
    return static_cast<int16_t>(wholeValue);
}

int16_t RoundToInt16(double value)
{
    // nearbyint under the default rounding mode: an exact half goes to the even neighbour.
    return SaturateToInt16(std::nearbyint(value));
}

int16_t TruncToInt16(double value)
{
    return SaturateToInt16(std::trunc(value));
}

static std::string FixedPointText(double value, int decimals)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.pop_back();
    return text;
}

std::string RealToText(double value, int16_t width, int16_t decimals)
{
    const int fieldWidth = std::clamp<int>(width, 0, MaxTextLength);
    std::string text = FixedPointText(value, std::clamp<int>(decimals, 0, MaxTextLength));
    if (text.size() < static_cast<size_t>(fieldWidth)) text.insert(0, fieldWidth - text.size(), ' ');
    if (text.size() > static_cast<size_t>(MaxTextLength)) text.resize(MaxTextLength);
    return LocalDecimal(text); // a number on the screen: the language's decimal mark
}
