// input_screen.h: input screens built from marked-up ScreenLines, drawn in
// the InputPort and edited by overtyping.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/settings.h"

// Building (markup and model)
void BuildInputScreen(InputScreen& screen, int16_t lineCount); // reads ScreenLines 1..lineCount
void UpperCaseText(std::string& text);
char FirstChar(const std::string& text);

// Drawing, editing and reading back
void DrawInputScreen(const InputScreen& screen);
void RunInputScreen(InputScreen& screen);
double FieldNumber(const InputScreen& screen, int16_t n); // 0 with a message and the alarm when not a number
bool InputEscaped(const InputScreen& screen);
