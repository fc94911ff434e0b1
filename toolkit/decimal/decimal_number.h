// decimal_number.h: decimal numbers read and written the same way in every
// locale, for the input screens' number fields, the command lines and the
// presets. The grammar of a decimal number: an optional sign, digits with an
// optional point (at least one digit in all), then an optional exponent (E
// or e, an optional sign, at least one digit). No blanks, inf, nan or
// hexadecimal, which the C library would also take.
//
// Depends on nothing.
#pragma once

#include <string>
#include <string_view>

enum class DecimalResult {
    Number,     // value holds it
    NotDecimal, // not of the grammar; value 0
    TooLarge,   // beyond the largest double; value 0
    TooSmall    // not zero as written, but nearer 0 than the least double; value 0 of its sign
};

DecimalResult ReadDecimal(std::string_view text, double& value); // the whole text, nothing around it
bool ReadWholeNumber(std::string_view text, long& value); // [sign] digits, within long; false otherwise
std::string ShortestDecimalText(double value); // the fewest digits that read back (ReadDecimal) as value;
                                               // finite values only ("1e+20", "0.15", "-2")
