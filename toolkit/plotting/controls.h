// controls.h: the character-cell grid, field drawing, the message bar,
// number text and the fatal stop. Cells count from 1; pixels are relative
// to the current viewport.
#pragma once

#include <cstdint>
#include <string>

void CellToPixel(int16_t column, int16_t row, int16_t& x, int16_t& y);               // text corner of a cell
void TextAtCell(int16_t column, int16_t row, const std::string& text);               // cut to 80 characters
void DrawCellBox(int16_t column, int16_t row, int16_t n, int16_t colour);            // box behind n cells
void DrawSwitch(int16_t column, int16_t row, bool on);                               // round switch button
void DrawField(int16_t column, int16_t row, int16_t style, const std::string& text); // styles 0..7
void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t border, int16_t fill); // raised box
void ShowMessage(const std::string& text); // message bar; empty text clears it
// Called by ShowMessage with the text exactly as shown (after the cut to 80
// characters; empty when the bar is cleared). Null by default; the replay
// tool sets it to log every message.
extern void (*MessageObserver)(const std::string& shownText);
std::string RealToText(double value, int16_t width, int16_t decimals); // fixed point
[[noreturn]] void FatalError(const std::string& message);              // message, a key, exit status 1

// Real to 16-bit integer without overflow: nearest, ties to even,
// saturated to -32768..32767, NaN to -32768.
int16_t RoundToInt16(double value);
// The same with the fraction dropped (truncation towards zero).
int16_t TruncToInt16(double value);
