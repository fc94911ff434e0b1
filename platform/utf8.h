// utf8.h: texts are UTF-8. Reading one character at a time, counting them
// and writing one back. A byte that does not begin a well-formed sequence
// (a stray continuation byte, a lead byte without its continuation, an
// overlong form, a surrogate, beyond U+10FFFF) reads as one U+FFFD and the
// reading goes on at the next byte that could begin a character, so a text
// cut in the middle of a character never reads past its end.
//
// Depends on nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr char32_t Utf8Replacement = 0xFFFD;

// The character at text[at], and at moved past it (at < text.size()).
constexpr char32_t Utf8Next(std::string_view text, size_t& at)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    const int more = lead >= 0xC2 && lead <= 0xDF   ? 1
                     : lead >= 0xE0 && lead <= 0xEF ? 2
                     : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                    : 0;
    if (more == 0) return Utf8Replacement;
    char32_t code = lead & (0x3F >> more);
    // The second byte's range rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    const uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (int i = 0; i < more; ++i) {
        if (at >= text.size()) return Utf8Replacement;
        const uint8_t next = byte(at);
        if (next < (i == 0 ? low : 0x80) || next > (i == 0 ? high : 0xBF)) return Utf8Replacement;
        code = code << 6 | (next & 0x3F);
        ++at;
    }
    return code;
}

// Characters of the text, each invalid sequence one.
constexpr size_t Utf8Length(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) Utf8Next(text, at);
    return count;
}

// The first count characters of the text (all of it when shorter).
constexpr std::string_view Utf8Prefix(std::string_view text, size_t count)
{
    size_t at = 0;
    for (; at < text.size() && count > 0; --count) Utf8Next(text, at);
    return text.substr(0, at);
}

inline void Utf8Append(std::string& text, char32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = Utf8Replacement;
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    const int more = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    text += static_cast<char>(((0xFF00 >> (more + 1)) & 0xFF) | (code >> (6 * more)));
    for (int i = more - 1; i >= 0; --i) text += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
}
