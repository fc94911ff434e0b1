// mouse_changes.cpp: the mouse changes of a window device, each press read
// before what follows it (mouse_changes.h).
//
// Depends on mouse_changes.h, input.h.
#include "platform/window/mouse_changes.h"

#include "platform/input.h"

#include <cstddef>
#include <deque>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
struct MouseChange {
    int x, y;         // surface pixels, unclamped
    uint16_t buttons; // held buttons after the change
};

// A program that does not read the mouse for a while (an animation) lets at
// most this many changes wait; older ones are then applied unread.
constexpr size_t MaxWaitingChanges = 16;

static uint16_t AppliedButtons = 0;     // what the mouse driver has been given
static bool ButtonChangeUnread = false; // the last change applied was of the buttons
static std::deque<MouseChange> Waiting; // mouse changes not yet given to the driver, oldest first

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void ApplyMouseChange(const MouseChange& change)
{
    MouseDeviceMoved(change.x, change.y); // clamps what lies in the letterbox
    if (change.buttons == AppliedButtons) return;
    AppliedButtons = change.buttons;
    MouseDeviceButtons(change.buttons);
    ButtonChangeUnread = true;
}

// False while a change of the buttons has not yet been read by the program.
static bool MouseMayChange()
{
    if (ButtonChangeUnread && MouseChangeUnseen()) return false;
    ButtonChangeUnread = false;
    return true;
}

// ---------------------------------------------------------------------------
// Public functions (mouse_changes.h)
// ---------------------------------------------------------------------------
bool WaitingMouseChangeMayApply()
{
    return !Waiting.empty() && !(ButtonChangeUnread && MouseChangeUnseen());
}

void ApplyWaitingMouseChanges()
{
    while (!Waiting.empty() && MouseMayChange()) {
        ApplyMouseChange(Waiting.front());
        Waiting.pop_front();
    }
}

void TakeMouseChange(int x, int y, uint16_t buttons)
{
    const MouseChange change = {x, y, buttons};
    ApplyWaitingMouseChanges();
    if (Waiting.empty() && MouseMayChange()) return ApplyMouseChange(change);
    const bool onlyMoves =
        !Waiting.empty() && Waiting.back().buttons == buttons &&
        (Waiting.size() > 1 ? Waiting[Waiting.size() - 2].buttons : AppliedButtons) == buttons;
    if (onlyMoves) {
        Waiting.back() = change; // a move after a move: only the last position matters
        return;
    }
    Waiting.push_back(change);
    while (Waiting.size() > MaxWaitingChanges) {
        ApplyMouseChange(Waiting.front());
        Waiting.pop_front();
    }
}
