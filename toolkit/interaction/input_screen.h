// input_screen.h: input screens built from marked-up ScreenLines, drawn in
// the InputPort and edited by overtyping.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/plotting/settings.h"

// Building (markup and model)
void BuildInputScreen(InputScreen& screen, int16_t lineCount); // reads ScreenLines 1..lineCount
void UpperCaseText(std::string& text);
char FirstChar(const std::string& text);

// Drawing, editing and reading back
void DrawInputScreen(const InputScreen& screen);
void RunInputScreen(InputScreen& screen);
double FieldNumber(const InputScreen& screen, int16_t n); // 0 with a message and the alarm when not a number
bool InputEscaped(const InputScreen& screen);
// Shown on the message bar when a key would change a locked field.
extern std::string LockedFieldNote;

// Steps of RunInputScreen. `current` is a field number, `position` and the
// cursor count characters of its text from 1. Movements wrap around and
// stop only on fields that can hold the cursor (not labels, not a bare #).
enum class CursorEvent { None, Key, Click };
void EditField(InputScreen& screen, int16_t& current, char& result); // until the cursor leaves the field
CursorEvent BlinkCursor(int16_t column, int16_t row, int16_t kind,
                        const std::string& character); // until a key waits or a click
bool PickField(const InputScreen& screen, int16_t& current, int16_t& position); // field under the pointer
void NextField(const InputScreen& screen, int16_t& current);
void PreviousField(const InputScreen& screen, int16_t& current);
void NextRowField(const InputScreen& screen, int16_t& current);     // leftmost of the next row
void PreviousRowField(const InputScreen& screen, int16_t& current); // rightmost of the previous row
