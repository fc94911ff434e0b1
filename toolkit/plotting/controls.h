// controls.h: the character-cell grid and the controls drawn on it (cell
// text, cell boxes, switches, fields, the raised box). Cells count from 1;
// pixels are relative to the current viewport.
#pragma once

#include <cstdint>
#include <string>

void CellToPixel(int16_t column, int16_t row, int16_t& x, int16_t& y);               // text corner of a cell
void TextAtCell(int16_t column, int16_t row, const std::string& text);               // cut to 80 characters
void DrawCellBox(int16_t column, int16_t row, int16_t n, int16_t colour);            // box behind n cells
void DrawSwitch(int16_t column, int16_t row, bool on);                               // round switch button
void DrawField(int16_t column, int16_t row, int16_t style, const std::string& text); // styles 0..7
void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t border, int16_t fill); // raised box
