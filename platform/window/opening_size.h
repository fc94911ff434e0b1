// opening_size.h: the size a window opens at, in the room the desktop
// leaves it (its work area less the window's frame). Where a whole factor
// of the screen fills most of the room's height the window opens sharp at
// it; else at the largest 4:3 size, drawn between whole factors
// (scaling.h), so that a 1366 x 768 projector shows more than 640 x 480.
// Shared by the window devices; pure.
//
// Depends on nothing.
#pragma once

struct WindowSize {
    int width = 0, height = 0;
};

// The largest whole factor of the 640 x 480 screen that fits the room; 1
// when none does.
int LargestWholeScale(int roomWidth, int roomHeight);
// scale 0: the largest whole factor when it is at least three quarters of
// the largest 4:3 size's height, else that size; scale N: N times the
// screen. Never under 640 x 480.
WindowSize OpeningSize(int roomWidth, int roomHeight, int scale);
