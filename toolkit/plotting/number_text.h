// number_text.h: fixed-point text of reals and the safe real-to-16-bit
// conversions every pixel and cell computation goes through.
#pragma once

#include <cstdint>
#include <string>

std::string RealToText(double value, int16_t width, int16_t decimals); // fixed point
// Real to 16-bit integer without overflow: nearest, ties to even,
// saturated to -32768..32767, NaN to -32768.
int16_t RoundToInt16(double value);
// The same with the fraction dropped (truncation towards zero).
int16_t TruncToInt16(double value);
