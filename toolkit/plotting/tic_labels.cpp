// tic_labels.cpp: the text of a tic label, five characters at most where
// five can tell its value, and
// its shorter forms for a label that would not stand whole on the screen.
//
// Depends on the settings (MessageFontSize) and RealToText.
#include "toolkit/plotting/tic_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/portable_math/portable_math.h"

static constexpr int GlyphPixels = 8; // a character of the text font at size 1, across and down

// ---------------------------------------------------------------------------
// The label text
// ---------------------------------------------------------------------------

// Decimals of a tic label by spacing; below 0.001 as many as the spacing needs.
static int16_t TicDecimals(double spacing)
{
    if (spacing >= 1) return 0;
    if (spacing >= 0.1) return 1;
    if (spacing >= 0.01) return 2;
    // The relative margin keeps a power of ten computed by divisions in its own band.
    int16_t decimals = 3;
    for (double limit = 0.001; spacing < limit * (1 - 1e-9) && decimals < 20; limit /= 10) ++decimals;
    return decimals;
}

// The exponent form of value with `digits` decimals, trailing zeros dropped: 1.5e5.
static std::string ExponentText(double value, int digits)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits, value);
    std::string mantissa(buffer);
    const size_t e = mantissa.find('e');
    const int exponent = std::atoi(buffer + e + 1);
    mantissa.resize(e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    return mantissa + "e" + std::to_string(exponent);
}

// The text names the tic: it reads back within half a spacing of value
// (in long double, where 2e308 is still a number).
static bool ReadsAs(const std::string& text, double value, double spacing)
{
    const long double read = std::strtold(text.c_str(), nullptr);
    return std::fabs(read - static_cast<long double>(value)) <=
           std::fabs(static_cast<long double>(spacing)) / 2;
}

// Shortest exponent form of at most five characters with as many digits as
// fit: 1.5e5, -2e6, 1e99. Where not even one digit fits (a negative value or
// a fraction with a three-digit exponent), the shortest form that reads as
// the tic's number, though longer (-1e199, -2.5e150, 5e-300): five
// characters cannot tell those values apart.
static std::string ShortExponentText(double value, double spacing)
{
    for (int digits = 3; digits >= 0; --digits) {
        std::string text = ExponentText(value, digits);
        if (text.size() <= TicLabelLength) return text;
    }
    for (int digits = 0; digits < 17; ++digits) {
        std::string text = ExponentText(value, digits);
        if (ReadsAs(text, value, spacing)) return text;
    }
    return ExponentText(value, 16);
}

// Characters before the decimal point, leading blanks left out.
static size_t WholePartLength(const std::string& text)
{
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    const size_t point = text.find('.');
    return (point == std::string::npos ? text.size() : point) - start;
}

// Below a spacing of 0.001 a fraction is written as a whole number of
// spacings with the spacing's exponent (12e-4), so that neighbouring tics
// read differently and a zero reached by repeated subtraction reads 0.
static std::string FineTicText(double value, double spacing)
{
    double count = std::nearbyint(value / spacing);
    if (count == 0) return "0";
    // The spacing is a power of ten, give or take the rounding of its divisions.
    int exponent = static_cast<int>(std::lround(PortableLog10(spacing)));
    while (std::fmod(count, 10) == 0 && std::fabs(count) >= 10) count /= 10, ++exponent;
    std::string text;
    if (std::fabs(count) < 1e5) {
        text = std::to_string(static_cast<long>(count)) + "e" + std::to_string(exponent);
        if (text.size() <= TicLabelLength) return text;
    }
    std::string shorter = ShortExponentText(value, spacing);
    return text.empty() || shorter.size() <= text.size() ? shorter : text;
}

// A fraction on tics finer than a thousandth is written by FineTicText.
static bool WrittenAsFineTic(double value, double spacing)
{
    return spacing < 0.001 * (1 - 1e-9) && std::fabs(value) < 1;
}

std::string TicLabelText(double value, double spacing, int16_t width)
{
    if (WrittenAsFineTic(value, spacing)) return FineTicText(value, spacing);
    std::string text = RealToText(value, width, TicDecimals(spacing));
    if (text.size() <= TicLabelLength) return text;
    // Cutting decimals keeps the value readable; cutting whole digits does not.
    if (WholePartLength(text) > TicLabelLength) return ShortExponentText(value, spacing);
    return text.substr(0, TicLabelLength);
}

// ---------------------------------------------------------------------------
// Shorter forms: labels whole on the screen
// ---------------------------------------------------------------------------
// A label that does not fit beside the graph loses its sign or its leading
// digits off the screen's edge. It is then written in a shorter form of the
// same value, tried in this order: the zero before the point dropped
// ("-.01"), fewer decimals, the exponent form; a form is taken only where it
// also tells the label from its neighbours. Labels that fit keep their text.

static size_t LeadingBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text.size() : first;
}

int LabelCharacterPixels()
{
    return GlyphPixels * (MessageFontSize >= 1 && MessageFontSize <= 10 ? MessageFontSize : 1);
}

// Pixels across the characters that draw something: leading blanks do not.
int LabelInkWidth(const std::string& text)
{
    return static_cast<int>(text.size() - LeadingBlanks(text)) * LabelCharacterPixels();
}

// Fixed point with the zero before the point dropped, padded to width; a
// value that rounds to zero loses its sign.
static std::string ZeroDroppedText(double value, int16_t width, int16_t decimals)
{
    std::string text = RealToText(value, 0, decimals);
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    const size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    if (text.size() < static_cast<size_t>(width)) text.insert(0, width - text.size(), ' ');
    return text;
}

// Form 0 is the label as TicLabelText writes it, 1 the zero dropped, 2 up to
// decimals + 1 one decimal fewer each, and the last the exponent form.
static int TicFormCount(double spacing)
{
    return TicDecimals(spacing) + 3;
}

static std::string TicFormText(int form, double value, double spacing, int16_t width)
{
    if (form == 0) return TicLabelText(value, spacing, width);
    if (form == TicFormCount(spacing) - 1) return FineTicText(value, spacing);
    return ZeroDroppedText(value, width, static_cast<int16_t>(TicDecimals(spacing) - (form - 1)));
}

// A neighbour beyond the largest double stands on no axis.
static bool DistinctFromNeighbours(int form, const std::string& text, double value, double spacing,
                                   int16_t width)
{
    for (const double neighbour : {value - spacing, value + spacing})
        if (std::isfinite(neighbour) && text == TicFormText(form, neighbour, spacing, width)) return false;
    return true;
}

// A label whose plain fixed-point text fits is kept as it is, at no extra
// cost; otherwise the first form that fits the room (in pixels) and tells
// the value from its neighbours, or the narrowest that does when none fits.
std::string WholeTicText(double value, double spacing, int16_t width, int room)
{
    // The plain text is what TicLabelText gives when it fits five characters.
    const bool fixedPoint = !WrittenAsFineTic(value, spacing);
    std::string plain = fixedPoint ? RealToText(value, width, TicDecimals(spacing)) : "";
    if (fixedPoint && plain.size() <= TicLabelLength && LabelInkWidth(plain) <= room) return plain;
    std::string narrowest;
    for (int form = 0; form < TicFormCount(spacing); ++form) {
        std::string text = TicFormText(form, value, spacing, width);
        if (text.size() > TicLabelLength || !DistinctFromNeighbours(form, text, value, spacing, width))
            continue;
        if (LabelInkWidth(text) <= room) return text;
        if (narrowest.empty() || LabelInkWidth(text) < LabelInkWidth(narrowest)) narrowest = text;
    }
    return narrowest.empty() ? TicFormText(0, value, spacing, width) : narrowest;
}

// ---------------------------------------------------------------------------
// A common power of ten: labels of an axis too large or too fine for five
// characters
// ---------------------------------------------------------------------------
bool TicLabelIsPlain(double value, double spacing, int16_t width)
{
    return !WrittenAsFineTic(value, spacing) &&
           RealToText(value, width, TicDecimals(spacing)).size() <= TicLabelLength;
}

int SpacingPower(double spacing)
{
    // The relative margin keeps a power of ten computed by divisions in its own decade.
    return static_cast<int>(std::floor(PortableLog10(std::fabs(spacing)) + 1e-9));
}

// In steps of at most 10^300, so that no factor overflows (3e-310 by 10^-310).
double WithoutPower(double value, int power)
{
    while (power != 0) {
        const int step = std::clamp(power, -300, 300);
        value = step > 0 ? value / PortablePow(10.0, step) : value * PortablePow(10.0, -step);
        power -= step;
    }
    return value;
}

std::string PowerMarkText(int power)
{
    return "x1e" + std::to_string(power);
}
