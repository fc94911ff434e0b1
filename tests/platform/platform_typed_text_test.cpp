// The window devices' text input into code points: SDL's UTF-8 and
// Windows' UTF-16 units (run under wine too).
#include "platform/window/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TypedText, Utf8GivesEachCharacterOfAnyScript)
{
    struct Case {
        const char* utf8;
        std::u32string characters;
    };
    const Case cases[] = {
        {"a ~", U"a ~"},
        {"\xC3\xA9", U"\u00E9"},                         // é
        {"\xCE\xB1\xD0\x96", U"\u03B1\u0416"},           // α Ж: an input method's whole word
        {"\xE2\x82\xAC", U"\u20AC"},                     // euro sign
        {"\xF0\x9F\x98\x80", U"\U0001F600"},             // astral
        {"e\xCC\x81", U"e\u0301"},                       // a combining mark passes as it came
        {"\x7F\x1B\xC2\x85x", U"x"},                     // DEL, ESC, a C1 control: no text
        {"\x80z\xC3", U"z"},                             // a stray continuation byte, a cut one
        {"\xED\xA0\x80\xF4\x90\x80\x80\xC0\xAF!", U"!"}, // a surrogate, past U+10FFFF, overlong
        {"\xEF\xBF\xBD", U""},                           // U+FFFD is what broken input reads as
    };
    for (const Case& c : cases) EXPECT_EQ(TypedCharacters(c.utf8), c.characters) << c.utf8;
}

// The units of WM_CHAR one message at a time, as the window gets them.
std::u32string Read(const std::vector<char16_t>& units)
{
    Utf16Reader reader;
    std::u32string characters;
    for (char16_t unit : units)
        if (const char32_t character = ReadUtf16Unit(reader, unit)) characters += character;
    return characters;
}

TEST(TypedText, Utf16PairsJoinAndLoneSurrogatesAreDropped)
{
    struct Case {
        std::vector<char16_t> units;
        std::u32string characters;
    };
    const Case cases[] = {
        {{u'a', 0x3B1, 0x416}, U"a\u03B1\u0416"},
        {{0xD83D, 0xDE00}, U"\U0001F600"},
        {{0xDE00, u'x'}, U"x"},                    // a low surrogate first
        {{0xD83D, u'x'}, U"x"},                    // a high one not followed by its low one
        {{0xD83D, 0xD83D, 0xDE00}, U"\U0001F600"}, // the later high one waits
        {{0xD83D}, U""},                           // still waiting at the end
        {{0x7F, 0x9B, 0xFFFD, u'y'}, U"y"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.units), c.characters);
}

} // namespace
