// mouse.cpp: the mouse driver's functions 0 to 3 over the pointer state the
// device keeps up to date. The driver counts hides and shows: the pointer
// shows only once every hide is matched; the reset counts as one hide.
//
// Depends on console.h, input.h, surface.h, device.h.
#include "device.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/surface.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
struct MouseDriver {
    bool present;                       // the last reset found a pointing device
    int hides;                          // unmatched hides; visible at 0
    uint16_t x, y;                      // pointer, screen pixels
    uint16_t buttons;                   // held buttons, bit 0 left
    bool changeUnseen;                  // moved or buttons changed since the last read
    uint16_t readX, readY, readButtons; // what the last read reported
};

static MouseDriver Mouse = {false, 1, SurfaceWidth / 2, SurfaceHeight / 2, 0, false, 0, 0, 0};
static unsigned long MouseChanges = 0; // moves and button changes since the start, for the pacing
static bool DroppingPresses = false;   // the program waits for a key only

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void UpdatePointer()
{
    DeviceShowPointer(MousePointerVisible());
}

// ---------------------------------------------------------------------------
// Device side (input.h)
// ---------------------------------------------------------------------------
void MouseDeviceMoved(int x, int y)
{
    const uint16_t cx = static_cast<uint16_t>(std::clamp(x, 0, SurfaceWidth - 1));
    const uint16_t cy = static_cast<uint16_t>(std::clamp(y, 0, SurfaceHeight - 1));
    if (cx == Mouse.x && cy == Mouse.y) return;
    Mouse.x = cx;
    Mouse.y = cy;
    if (!DroppingPresses) Mouse.changeUnseen = true;
    ++MouseChanges;
}

// A press while the program waits for a key only would otherwise wait and
// be taken by the screen after it as a click. A release is kept, so the
// buttons never read as held when none is.
void MouseDeviceButtons(uint16_t mask)
{
    if (DroppingPresses) mask &= Mouse.buttons;
    if (mask == Mouse.buttons) return;
    Mouse.buttons = mask;
    if (!DroppingPresses) Mouse.changeUnseen = true;
    ++MouseChanges;
}

void MouseDropPresses(bool dropping)
{
    DroppingPresses = dropping;
}

unsigned long MouseChangesSoFar()
{
    return MouseChanges;
}

bool MouseChangeUnseen()
{
    return Mouse.present && Mouse.changeUnseen;
}

bool MousePointerVisible()
{
    return Mouse.present && Mouse.hides == 0;
}

void MouseDriverClear()
{
    DroppingPresses = false;
    Mouse = {false, 1, SurfaceWidth / 2, SurfaceHeight / 2, 0, false, 0, 0, 0};
}

// ---------------------------------------------------------------------------
// Public functions (console.h)
// ---------------------------------------------------------------------------
int16_t MouseReset()
{
    Mouse.present = DeviceHasMouse();
    Mouse.hides = 1;
    UpdatePointer();
    return Mouse.present ? -1 : 0;
}

void MouseShowPointer()
{
    if (!Mouse.present || Mouse.hides == 0) return;
    --Mouse.hides;
    UpdatePointer();
}

void MouseHidePointer()
{
    if (!Mouse.present) return;
    ++Mouse.hides;
    UpdatePointer();
}

void MouseReadState(uint16_t& buttons, uint16_t& x, uint16_t& y)
{
    PollBegin();
    const bool changed =
        Mouse.x != Mouse.readX || Mouse.y != Mouse.readY || Mouse.buttons != Mouse.readButtons;
    buttons = Mouse.present ? Mouse.buttons : 0;
    x = Mouse.present ? Mouse.x : 0;
    y = Mouse.present ? Mouse.y : 0;
    Mouse.readX = Mouse.x, Mouse.readY = Mouse.y, Mouse.readButtons = Mouse.buttons;
    Mouse.changeUnseen = false;
    PollEnd(PollKind::Mouse, changed);
}
