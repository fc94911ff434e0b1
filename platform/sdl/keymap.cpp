// keymap.cpp: SDL key presses to key codes. Keys without a character give
// 0 and their scan code; the keypad with NumLock off acts as the
// navigation keys; printable characters come from text input
// (typed_text.h), so the user's keyboard layout decides what they are.
//
// Depends on keymap.h, the scan codes of console.h, SDL2 (types only).
#include "platform/sdl/keymap.h"

#include "platform/console.h"

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static MappedKey Character(char code)
{
    return {KeyKind::Character, code};
}
static MappedKey Extended(char scan)
{
    return {KeyKind::Extended, scan};
}
static constexpr MappedKey NoKey = {KeyKind::None, 0};

static MappedKey NavigationKey(SDL_Scancode scancode)
{
    switch (scancode) {
        case SDL_SCANCODE_UP: return Extended(ScanUp);
        case SDL_SCANCODE_DOWN: return Extended(ScanDown);
        case SDL_SCANCODE_LEFT: return Extended(ScanLeft);
        case SDL_SCANCODE_RIGHT: return Extended(ScanRight);
        case SDL_SCANCODE_HOME: return Extended(ScanHome);
        case SDL_SCANCODE_END: return Extended(ScanEnd);
        case SDL_SCANCODE_PAGEUP: return Extended(ScanPgUp);
        case SDL_SCANCODE_PAGEDOWN: return Extended(ScanPgDn);
        case SDL_SCANCODE_INSERT: return Extended(ScanIns);
        case SDL_SCANCODE_DELETE: return Extended(ScanDel);
        default: return NoKey;
    }
}

// With NumLock on these give digits, which arrive as text input.
static SDL_Scancode KeypadAsNavigation(SDL_Scancode scancode)
{
    switch (scancode) {
        case SDL_SCANCODE_KP_8: return SDL_SCANCODE_UP;
        case SDL_SCANCODE_KP_2: return SDL_SCANCODE_DOWN;
        case SDL_SCANCODE_KP_4: return SDL_SCANCODE_LEFT;
        case SDL_SCANCODE_KP_6: return SDL_SCANCODE_RIGHT;
        case SDL_SCANCODE_KP_7: return SDL_SCANCODE_HOME;
        case SDL_SCANCODE_KP_1: return SDL_SCANCODE_END;
        case SDL_SCANCODE_KP_9: return SDL_SCANCODE_PAGEUP;
        case SDL_SCANCODE_KP_3: return SDL_SCANCODE_PAGEDOWN;
        case SDL_SCANCODE_KP_0: return SDL_SCANCODE_INSERT;
        case SDL_SCANCODE_KP_PERIOD: return SDL_SCANCODE_DELETE;
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

// ---------------------------------------------------------------------------
// Public functions (keymap.h)
// ---------------------------------------------------------------------------
bool IsFullScreenToggle(SDL_Scancode scancode, uint16_t mod)
{
    return (mod & KMOD_ALT) && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER);
}

MappedKey MapKeyDown(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t mod)
{
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return Extended(static_cast<char>(ScanF1 + (scancode - SDL_SCANCODE_F1)));
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Character(13);
        case SDL_SCANCODE_ESCAPE: return Character(27);
        case SDL_SCANCODE_BACKSPACE: return Character(8);
        case SDL_SCANCODE_TAB: return (mod & KMOD_SHIFT) ? Extended(ScanShiftTab) : Character(9);
        default: break;
    }
    const MappedKey navigation = NavigationKey(scancode);
    if (navigation.kind != KeyKind::None) return navigation;
    if (!(mod & KMOD_NUM)) {
        const SDL_Scancode keypad = KeypadAsNavigation(scancode);
        if (keypad != SDL_SCANCODE_UNKNOWN) return NavigationKey(keypad);
    }
    // Ctrl with AltGr (Ctrl+Alt on some layouts) types a character instead.
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && symbol >= SDLK_a && symbol <= SDLK_z)
        return Character(static_cast<char>(symbol - SDLK_a + 1));
    return NoKey;
}
