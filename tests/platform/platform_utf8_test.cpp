// UTF-8 texts: each well-formed character read as its code point, each
// ill-formed sequence as one replacement character without reading past
// the end, and characters written back as the bytes they were read from.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Utf8Next moves the position on itself, so the loop ends only if it takes at least one byte per
// call, ill-formed input included.
std::u32string Read(std::string_view text)
{
    std::u32string read;
    for (size_t at = 0; at < text.size();) read += Utf8Next(text, at);
    return read;
}

TEST(Utf8, ReadsCharactersAndReplacesEachIllFormedSequenceOnce)
{
    constexpr char32_t R = Utf8Replacement;
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string read;
    };
    // Bytes that could still begin a character fall together: E2 82 gives one replacement, and F0
    // 9F 98 before C3 A9 gives one, with the C3 left to start the next character. A0 can never
    // follow ED, so ED A0 80 gives three. The text with a nul needs its length, or the string
    // would end at the nul.
    const Case cases[] = {
        {"ascii", "Ab 1", U"Ab 1"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"a nul inside the text", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"a stray continuation byte", "a\x80z", {U'a', R, U'z'}},
        {"a lead byte at the end", "ab\xC3", {U'a', U'b', R}},
        {"three bytes cut after two", "x\xE2\x82", {U'x', R}},
        {"a lead byte before ascii", "\xC3z", {R, U'z'}},
        {"four bytes cut, then a character", "\xF0\x9F\x98\xC3\xA9", {R, U'\u00E9'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bytes never in UTF-8", "\xFE\xFF\xF5", {R, R, R}},
        {"the largest of each length", "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         U"\x7F\u07FF\uFFFF\U0010FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.bytes), c.read);
        // The length counts code points, each replacement as one, so it must agree with the
        // reading.
        EXPECT_EQ(Utf8Length(c.bytes), c.read.size());
    }
}

TEST(Utf8, WritesWhatItReadsAndCutsOnlyBetweenCharacters)
{
    const std::string text = "K\xC3\xB6rper \xE2\x80\x94 \xCE\xAC\xF0\x9F\x98\x80";
    std::string written;
    // Only well-formed text comes back unchanged; a replaced sequence would be written as EF BF
    // BD.
    for (char32_t c : Read(text)) Utf8Append(written, c);
    EXPECT_EQ(written, text);

    std::string replaced;
    // Neither a surrogate nor a value past U+10FFFF has a UTF-8 form.
    Utf8Append(replaced, 0xD800);
    Utf8Append(replaced, 0x110000);
    EXPECT_EQ(replaced, "\xEF\xBF\xBD\xEF\xBF\xBD");

    // The limit counts characters: two are three bytes here.
    EXPECT_EQ(Utf8Prefix(text, 2), "K\xC3\xB6");
    EXPECT_EQ(Utf8Prefix(text, 100), text);
    EXPECT_EQ(Utf8Prefix("a\xE2\x82", 2), "a\xE2\x82"); // the cut sequence is one character
    EXPECT_EQ(Utf8Prefix("", 3), "");
}

} // namespace
