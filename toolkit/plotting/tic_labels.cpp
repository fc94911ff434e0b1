// tic_labels.cpp: the text of a tic label, at most five characters, and
// its shorter forms for a label that would not stand whole on the screen.
//
// Depends on the settings (MessageFontSize) and RealToText.
#include "toolkit/plotting/tic_labels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/settings.h"

static constexpr size_t TicLabelLength = 5;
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

// Shortest exponent form of at most five characters with as many digits as
// fit: 1.5e5, -2e6, 1e99. Where not even one digit fits (three-digit
// exponents) a large value keeps its order of magnitude (-e100) and a tiny
// one reads as about zero (~0).
static std::string ShortExponentText(double value)
{
    int exponent = 0;
    for (int digits = 3; digits >= 0; --digits) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*e", digits, value);
        std::string mantissa(buffer);
        const size_t e = mantissa.find('e');
        exponent = std::atoi(buffer + e + 1);
        mantissa.resize(e);
        if (mantissa.find('.') != std::string::npos) {
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        std::string text = mantissa + "e" + std::to_string(exponent);
        if (text.size() <= TicLabelLength) return text;
    }
    if (std::fabs(value) < 1) return "~0";
    return (value < 0 ? "-e" : "e") + std::to_string(exponent);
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
    int exponent = static_cast<int>(std::lround(std::log10(spacing)));
    while (std::fmod(count, 10) == 0 && std::fabs(count) >= 10) count /= 10, ++exponent;
    if (std::fabs(count) < 1e5) {
        std::string text = std::to_string(static_cast<long>(count)) + "e" + std::to_string(exponent);
        if (text.size() <= TicLabelLength) return text;
    }
    return ShortExponentText(value);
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
    if (WholePartLength(text) > TicLabelLength) return ShortExponentText(value);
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
