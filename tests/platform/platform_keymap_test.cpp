// SDL key presses to the program's key codes, without a window.
#include "platform/sdl/keymap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The cases are shared with the browser device's test (key_cases.txt); they
// name keys as the browser does, translated here to SDL's names.
struct KeyCase {
    std::string name, code, key, modifiers, gives;
};

// Strips spaces only, at both ends; text that is empty or all spaces gives an empty string.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<KeyCase> ReadKeyCases()
{
    std::ifstream in(KEY_CASES_FILE);
    std::vector<KeyCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        // The loop ends only after a push, so the text behind the last bar counts as a field even
        // when empty: "a|b|" gives three.
        for (size_t start = 0;;) {
            const size_t bar = line.find('|', start);
            // With no bar left, npos as the length takes the rest of the line.
            fields.push_back(Trimmed(line.substr(start, bar == std::string::npos ? bar : bar - start)));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // Only a line with exactly four bars becomes a case; one with more or fewer adds nothing.
        if (fields.size() == 5) cases.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return cases;
}

// Looks in the table first, then counts along SDL's runs of consecutive scancodes; a code that
// fits neither gives SDL_SCANCODE_UNKNOWN, which stops the test.
SDL_Scancode ScancodeOf(const std::string& code)
{
    static const std::map<std::string, SDL_Scancode> named = {
        {"Enter", SDL_SCANCODE_RETURN},
        {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
        {"Escape", SDL_SCANCODE_ESCAPE},
        {"Backspace", SDL_SCANCODE_BACKSPACE},
        {"Tab", SDL_SCANCODE_TAB},
        {"Space", SDL_SCANCODE_SPACE},
        {"ArrowUp", SDL_SCANCODE_UP},
        {"ArrowDown", SDL_SCANCODE_DOWN},
        {"ArrowLeft", SDL_SCANCODE_LEFT},
        {"ArrowRight", SDL_SCANCODE_RIGHT},
        {"Home", SDL_SCANCODE_HOME},
        {"End", SDL_SCANCODE_END},
        {"PageUp", SDL_SCANCODE_PAGEUP},
        {"PageDown", SDL_SCANCODE_PAGEDOWN},
        {"Insert", SDL_SCANCODE_INSERT},
        {"Delete", SDL_SCANCODE_DELETE},
        {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    };
    if (named.count(code)) return named.at(code);
    // "KeyC" is 'C' - 'A' = 2 places after SDL_SCANCODE_A.
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0)
        return SDL_Scancode(SDL_SCANCODE_A + (code[3] - 'A'));
    // SDL's digits run from 1 to 9 with 0 last, so 0 cannot be counted from 1 and is chosen apart;
    // the keypad's do the same.
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0)
        return code[5] == '0' ? SDL_SCANCODE_0 : SDL_Scancode(SDL_SCANCODE_1 + (code[5] - '1'));
    if (code.size() == 7 && code.compare(0, 6, "Numpad") == 0)
        return code[6] == '0' ? SDL_SCANCODE_KP_0 : SDL_Scancode(SDL_SCANCODE_KP_1 + (code[6] - '1'));
    // "F12" is 11 places after F1.
    if (code.size() >= 2 && code[0] == 'F')
        return SDL_Scancode(SDL_SCANCODE_F1 + (std::stoi(code.substr(1)) - 1));
    return SDL_SCANCODE_UNKNOWN;
}

// SDL's symbols of printable keys are their (lower-case) characters.
SDL_Keycode SymbolOf(const std::string& key)
{
    // A bare space in the file would be trimmed to an empty field, hence the spelled-out name.
    if (key == "(space)") return SDLK_SPACE;
    // The cast keeps tolower defined for bytes above 127. Names longer than one character have no
    // symbol here, so those keys must be told by scancode.
    return key.size() == 1 ? SDL_Keycode(std::tolower(static_cast<unsigned char>(key[0]))) : SDLK_UNKNOWN;
}

// Searches for each name anywhere in the field, so order and separators don't matter. Alt becomes
// the right-hand key, Shift and Ctrl the left-hand ones.
uint16_t ModOf(const std::string& modifiers)
{
    uint16_t mod = KMOD_NONE;
    if (modifiers.find("Shift") != std::string::npos) mod |= KMOD_LSHIFT;
    if (modifiers.find("Ctrl") != std::string::npos) mod |= KMOD_LCTRL;
    if (modifiers.find("Alt") != std::string::npos) mod |= KMOD_RALT;
    if (modifiers.find("NumLock") != std::string::npos) mod |= KMOD_NUM;
    if (modifiers.find("CapsLock") != std::string::npos) mod |= KMOD_CAPS;
    return mod;
}

TEST(KeyMap, KeyPressesGiveTheirCodes)
{
    const std::vector<KeyCase> cases = ReadKeyCases();
    // Without this, a file that cannot be opened would give no cases and the test would pass
    // unchecked.
    ASSERT_FALSE(cases.empty()) << KEY_CASES_FILE;
    for (const KeyCase& c : cases) {
        const SDL_Scancode scancode = ScancodeOf(c.code);
        // Ends the whole test at the first unknown code, while the EXPECTs below let later cases
        // run.
        ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << c.name;
        const MappedKey key = MapKeyDown(scancode, SymbolOf(c.key), ModOf(c.modifiers));
        // Characters a key types come as text input, not with its press.
        if (c.gives == "none" || c.gives.compare(0, 5, "text ") == 0) {
            EXPECT_EQ(key.kind, KeyKind::None) << c.name;
        } else if (c.gives.compare(0, 2, "0 ") == 0) {
            // "0 72" expects an Extended key with code 72; a plain "27" expects a Character with
            // code 27.
            EXPECT_EQ(key.kind, KeyKind::Extended) << c.name;
            EXPECT_EQ(key.code, std::stoi(c.gives.substr(2))) << c.name;
        } else {
            EXPECT_EQ(key.kind, KeyKind::Character) << c.name;
            EXPECT_EQ(key.code, std::stoi(c.gives)) << c.name;
        }
    }
}

TEST(KeyMap, AltEnterTogglesFullScreen)
{
    EXPECT_TRUE(IsFullScreenToggle(SDL_SCANCODE_RETURN, KMOD_LALT));
    // Either Alt and either Enter will do, and a lock state beside Alt must not hinder it.
    EXPECT_TRUE(IsFullScreenToggle(SDL_SCANCODE_KP_ENTER, KMOD_RALT | KMOD_NUM));
    EXPECT_FALSE(IsFullScreenToggle(SDL_SCANCODE_RETURN, KMOD_NONE));
    EXPECT_FALSE(IsFullScreenToggle(SDL_SCANCODE_A, KMOD_LALT));
}

} // namespace
