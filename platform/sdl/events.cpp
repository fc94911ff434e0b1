// events.cpp: SDL events into the key queue and the mouse driver's state.
// The pointer and buttons are kept from the events themselves, mapped from
// window to surface pixels (SDL's own mouse state misses pushed events).
// A quit request ends the program.
//
// A press and its release often arrive in one batch (a tap on a touchpad, a
// fast click): after each change of the buttons the mouse events that follow
// wait (mouse_changes.h) until the program has read the mouse state, so every
// press is read at least once with its button down. Keys and the rest go on
// at once.
//
// F12 is the window program's export key, never the program's.
//
// Depends on events.h, keymap.h, window.h, window_session.h, mouse_changes.h, typed_text.h, input.h,
// console.h, SDL2.
#include "platform/sdl/events.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/window.h"
#include "platform/window/mouse_changes.h"
#include "platform/window/typed_text.h"
#include "platform/window/window_session.h"

#include <SDL.h>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
static uint16_t Buttons = 0;           // after the latest event: bit 0 left, 1 right, 2 middle
static int PointerX = 0, PointerY = 0; // window pixels of the latest mouse event
static bool RedrawNeeded = false;      // the window lost its picture (exposed, resized)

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
    if (key.keysym.scancode == SDL_SCANCODE_F12) {
        if (!key.repeat) RunExportKeyAction();
        return;
    }
    if (IsFullScreenToggle(key.keysym.scancode, mod)) {
        if (!key.repeat) ToggleFullScreen();
        return;
    }
    const MappedKey mapped = MapKeyDown(key.keysym.scancode, key.keysym.sym, mod);
    if (mapped.kind == KeyKind::Character) QueueKey(mapped.code);
    if (mapped.kind == KeyKind::Extended) QueueExtendedKey(mapped.code);
}

// A mouse event at window pixels, into the shared waiting of changes.
static void TakeMouseEvent(int windowX, int windowY, uint16_t buttons)
{
    PointerX = windowX, PointerY = windowY;
    int x = 0, y = 0;
    WindowToSurface(windowX, windowY, x, y);
    TakeMouseChange(x, y, buttons);
}

static void HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_QUIT: EndProgram(0);
        case SDL_KEYDOWN: HandleKey(event.key); break;
        case SDL_TEXTINPUT:
            // What an input method composes comes whole, in any script;
            // its compositions in progress (SDL_TEXTEDITING) are not keys.
            for (char32_t c : TypedCharacters(event.text.text)) QueueKey(c);
            break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                RunDroppedFileAction(event.drop.file);
                SDL_free(event.drop.file);
            }
            break;
        case SDL_MOUSEMOTION: TakeMouseEvent(event.motion.x, event.motion.y, Buttons); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Buttons |= ButtonBit(event.button.button);
            else
                Buttons &= static_cast<uint16_t>(~ButtonBit(event.button.button));
            TakeMouseEvent(event.button.x, event.button.y, Buttons);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
                RedrawNeeded = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) { // a release outside is never seen
                Buttons = 0;
                TakeMouseEvent(PointerX, PointerY, 0);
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
    EndTitleNoteWhenDue();
    TickSessionRecording();
    CloseToneWhenQuiet();
    ApplyWaitingMouseChanges();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

// The event that ends the wait is handled here, in its turn: pushing it
// back would put it behind later ones.
void WaitForEvent(int timeoutMs)
{
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs)) HandleEvent(event);
}

bool TakeRedrawRequest()
{
    const bool needed = RedrawNeeded;
    RedrawNeeded = false;
    return needed;
}
