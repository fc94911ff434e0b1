// typed_text.cpp: text input into code points (typed_text.h).
//
// Depends on typed_text.h, utf8.h.
#include "platform/window/typed_text.h"
#include "platform/utf8.h"

bool TypedCharacter(char32_t character)
{
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return false;
    if (character >= 0xD800 && character <= 0xDFFF) return false;
    return character != Utf8Replacement && character <= 0x10FFFF;
}

std::u32string TypedCharacters(std::string_view utf8)
{
    std::u32string characters;
    // The step is left to Utf8Next, which moves at past what it read; without that the loop would
    // not end.
    for (size_t at = 0; at < utf8.size();) {
        const char32_t character = Utf8Next(utf8, at);
        if (TypedCharacter(character)) characters += character;
    }
    return characters;
}

char32_t ReadUtf16Unit(Utf16Reader& reader, char16_t unit)
{
    const char16_t high = reader.high;
    // Cleared before any return, so a waiting high surrogate can pair only with the very next
    // unit; a second high one replaces it.
    reader.high = 0;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        reader.high = unit;
        return 0;
    }
    char32_t character = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high == 0) return 0;
        // Each surrogate carries ten bits: D83D then DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        character = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00);
    }
    return TypedCharacter(character) ? character : 0;
}
