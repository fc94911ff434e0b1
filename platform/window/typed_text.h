// typed_text.h: the characters a window device's text input hands over,
// as the key queue takes them: code points of any script. SDL gives UTF-8,
// Windows UTF-16 units one message at a time. Pure, shared by the window
// devices and tested without a window.
//
// Depends on nothing.
#pragma once

#include <string>
#include <string_view>

// A character the program may get as typed: not a control character (C0,
// DEL, C1: the keys that type those come as key presses), not a surrogate,
// not U+FFFD (what a broken sequence reads as), within Unicode. Combining
// marks, astral characters and the rest pass: no reader breaks on them.
bool TypedCharacter(char32_t character);

// The typed characters of a UTF-8 text, in order; broken sequences dropped.
std::u32string TypedCharacters(std::string_view utf8);

// UTF-16 units one at a time: a high surrogate waits for the low one after
// it. Gives the character a unit completes, else 0 (a high surrogate
// waiting, a lone low one, or a character that is no TypedCharacter); a
// high surrogate not followed by a low one is dropped.
struct Utf16Reader {
    char16_t high = 0; // the high surrogate waiting, 0 for none
};
char32_t ReadUtf16Unit(Utf16Reader& reader, char16_t unit);
