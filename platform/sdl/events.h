// events.h: taking in SDL's events. Internal to the window device.
//
// Depends on nothing.
#pragma once

void HandlePendingEvents(); // every waiting event; a quit request ends the program
bool WindowSettling(); // a window event came lately: its size may still be changing without an event here
void WaitForEvent(
    int timeoutMs);       // block until an event comes (and handle it) or the time is up; -1: no time limit
bool TakeRedrawRequest(); // the window needs its picture again (and forget the request)
