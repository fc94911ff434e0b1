// mouse_changes.h: a window device's mouse changes into the mouse driver.
// A press and its release often arrive in one batch (a tap on a touchpad, a
// fast click): after each change of the buttons the changes that follow
// wait here until the program has read the mouse state, so every press is
// read at least once with its button down. Shared by the window devices;
// its objects go into each device's library with the window session's.
//
// Depends on input.h (the mouse driver).
#pragma once

#include <cstdint>

// x, y: surface pixels, unclamped; buttons: held after the change (bit 0
// left, 1 right, 2 middle). Applied at once unless a button change before
// it is still unread.
void TakeMouseChange(int x, int y, uint16_t buttons);
// The waiting changes that may now be applied (at each pump).
void ApplyWaitingMouseChanges();
// A waiting change may now be applied: the next pump takes it in, and no
// event would end a wait for input meanwhile.
bool WaitingMouseChangeMayApply();
