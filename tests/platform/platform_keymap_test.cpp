// SDL key presses and text input to the program's key codes, without a window.
#include "platform/sdl/keymap.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode symbol;
    uint16_t mod;
    KeyKind kind;
    int code;
};

const KeyCase KeyCases[] = {
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, KeyKind::Character, 13},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, KeyKind::Character, 13},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, KeyKind::Character, 27},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, KeyKind::Character, 8},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, KeyKind::Character, 9},
    {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, KeyKind::Extended, 15},
    {"Shift+Tab with NumLock", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT | KMOD_NUM, KeyKind::Extended, 15},
    {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, KeyKind::Extended, 72},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, KeyKind::Extended, 75},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, KeyKind::Extended, 77},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NUM, KeyKind::Extended, 80},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, KeyKind::Extended, 71},
    {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, KeyKind::Extended, 79},
    {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, KeyKind::Extended, 73},
    {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, KeyKind::Extended, 81},
    {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, KeyKind::Extended, 82},
    {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, KeyKind::Extended, 83},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, KeyKind::Extended, 59},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, KeyKind::Extended, 68},
    {"F11 has no code", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, KeyKind::None, 0},
    {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, KeyKind::Character, 1},
    {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL | KMOD_CAPS, KeyKind::Character, 26},
    {"Ctrl follows the layout", SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL, KeyKind::Character, 26},
    {"AltGr letter is text", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT, KeyKind::None, 0},
    {"plain letter is text", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, KeyKind::None, 0},
    {"Shift letter is text", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, KeyKind::None, 0},
    {"keypad 8 NumLock off", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, KeyKind::Extended, 72},
    {"keypad 7 NumLock off", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, KeyKind::Extended, 71},
    {"keypad 3 NumLock off", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, KeyKind::Extended, 81},
    {"keypad 0 NumLock off", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, KeyKind::Extended, 82},
    {"keypad . NumLock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, KeyKind::Extended, 83},
    {"keypad 5 NumLock off", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, KeyKind::None, 0},
    {"keypad 8 NumLock on is text", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, KeyKind::None, 0},
};

TEST(KeyMap, KeyPressesGiveTheirCodes)
{
    for (const KeyCase& c : KeyCases) {
        const MappedKey key = MapKeyDown(c.scancode, c.symbol, c.mod);
        EXPECT_EQ(key.kind, c.kind) << c.name;
        if (c.kind != KeyKind::None) { EXPECT_EQ(key.code, c.code) << c.name; }
    }
}

TEST(KeyMap, AltEnterTogglesFullScreen)
{
    EXPECT_TRUE(IsFullScreenToggle(SDL_SCANCODE_RETURN, KMOD_LALT));
    EXPECT_TRUE(IsFullScreenToggle(SDL_SCANCODE_KP_ENTER, KMOD_RALT | KMOD_NUM));
    EXPECT_FALSE(IsFullScreenToggle(SDL_SCANCODE_RETURN, KMOD_NONE));
    EXPECT_FALSE(IsFullScreenToggle(SDL_SCANCODE_A, KMOD_LALT));
}

TEST(KeyMap, TextInputKeepsWhatTheCharacterSetHolds)
{
    struct Case {
        const char* utf8;
        std::string characters;
    };
    const Case cases[] = {
        {"a", "a"},
        {" ", " "},
        {"~", "~"},
        {"\xC3\xA9", "\xE9"},     // e acute, in the 8-bit set
        {"\xE2\x82\xAC", ""},     // euro sign, outside it
        {"\xF0\x9F\x98\x80", ""}, // emoji
        {"x\xE2\x82\xACy", "xy"},
        {"\x80z", "z"}, // stray continuation byte
        {"\xC3", ""},   // cut short
        {"\x7F", ""},   // delete is no character
    };
    for (const Case& c : cases) EXPECT_EQ(MapTextInput(c.utf8), c.characters) << c.utf8;
}

} // namespace
