// x11_desktop.h: what SDL does not tell of an X desktop: whether a window
// manager runs there that honours full screen. Without one (a kiosk, plain
// X), SDL takes a window to be full screen while the window keeps its size,
// and a window has no frame. Internal to the window device.
//
// Depends on nothing (SDL and Xlib stay inside the .cpp file).
#pragma once

struct SDL_Window;

// True but on X11 without a window manager that names itself
// (_NET_SUPPORTING_WM_CHECK, on the root window and on its own window) and
// lists _NET_WM_STATE_FULLSCREEN among what it supports. Built without
// Xlib, always true.
bool WindowManagerHonoursFullScreen(SDL_Window* window);
