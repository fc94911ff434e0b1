// events.cpp: SDL events into the key queue and the mouse driver's state.
// The pointer and buttons are kept from the events themselves, mapped from
// window to surface pixels (SDL's own mouse state misses pushed events).
// A quit request ends the program.
//
// Depends on events.h, keymap.h, window.h, input.h, console.h, SDL2.
#include "platform/sdl/events.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/window.h"

#include <SDL.h>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
static uint16_t Buttons = 0;      // bit 0 left, 1 right, 2 middle
static bool RedrawNeeded = false; // the window lost its picture (exposed, resized)

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static uint16_t ButtonBit(uint8_t button)
{
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

static void HandleKey(const SDL_KeyboardEvent& key)
{
    const uint16_t mod = key.keysym.mod;
    if (IsFullScreenToggle(key.keysym.scancode, mod)) {
        if (!key.repeat) ToggleFullScreen();
        return;
    }
    const MappedKey mapped = MapKeyDown(key.keysym.scancode, key.keysym.sym, mod);
    if (mapped.kind == KeyKind::Character) QueueKey(mapped.code);
    if (mapped.kind == KeyKind::Extended) QueueExtendedKey(mapped.code);
}

static void MovePointer(int windowX, int windowY)
{
    int x, y;
    WindowToSurface(windowX, windowY, x, y);
    MouseDeviceMoved(x, y); // clamps what lies in the letterbox
}

static void HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_QUIT: EndProgram(0);
        case SDL_KEYDOWN: HandleKey(event.key); break;
        case SDL_TEXTINPUT:
            for (char c : MapTextInput(event.text.text)) QueueKey(c);
            break;
        case SDL_MOUSEMOTION: MovePointer(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MovePointer(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Buttons |= ButtonBit(event.button.button);
            else
                Buttons &= static_cast<uint16_t>(~ButtonBit(event.button.button));
            MouseDeviceButtons(Buttons);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
                RedrawNeeded = true;
            if (event.window.event ==
                SDL_WINDOWEVENT_FOCUS_LOST) { // a release outside the window is never seen
                Buttons = 0;
                MouseDeviceButtons(0);
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// Public functions (events.h)
// ---------------------------------------------------------------------------
void HandlePendingEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

bool TakeRedrawRequest()
{
    const bool needed = RedrawNeeded;
    RedrawNeeded = false;
    return needed;
}
