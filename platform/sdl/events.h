// events.h: taking in SDL's events. Internal to the window device.
//
// Depends on nothing.
#pragma once

void HandlePendingEvents(); // every waiting event; a quit request ends the program
// Block until an event comes (and handle it) or the time is up; -1: no time limit.
void WaitForEvent(int timeoutMs);
bool TakeRedrawRequest(); // the window needs its picture again (and forget the request)
