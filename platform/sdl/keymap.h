// keymap.h: SDL keyboard events to the program's key codes: a character, or
// 0 and a scan code. Pure functions, testable without a window.
//
// Depends on SDL2 (types only). Internal to the window device.
#pragma once

#include <SDL.h>

#include <cstdint>

enum class KeyKind { None, Character, Extended };
struct MappedKey {
    KeyKind kind;
    char code;
}; // Character: the code; Extended: the scan code

// A key press. Printable keys give None (their character comes as text
// input) unless Ctrl is held: Ctrl+A..Z give 1..26. mod is SDL_Keymod bits.
MappedKey MapKeyDown(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t mod);
bool IsFullScreenToggle(SDL_Scancode scancode, uint16_t mod); // Alt+Enter
