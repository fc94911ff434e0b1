// x11_desktop.h: what SDL does not tell of an X desktop, or does not
// guard against: whether a window manager runs there that honours full
// screen, and an error late at the end. Without one (a kiosk, plain
// X), SDL takes a window to be full screen while the window keeps its size,
// and a window has no frame. Internal to the window device.
//
// Depends on nothing (SDL and Xlib stay inside the .cpp file).
#pragma once

struct SDL_Window;
struct SDL_Surface;

// True but on X11 without a window manager that names itself
// (_NET_SUPPORTING_WM_CHECK, on the root window and on its own window) and
// lists _NET_WM_STATE_FULLSCREEN among what it supports. Built without
// Xlib, always true.
bool WindowManagerHonoursFullScreen(SDL_Window* window);

// SDL wakes a wait for events by sending its window an event through a
// second connection to X; sent just before the window is destroyed on
// the first one, it may reach X after, and the BadWindow it brings back,
// read as SDL closes that connection, would end the program with status 1
// through Xlib's default handler. Installed before SDL's video starts (SDL
// keeps it as the handler it passes on to and gives back at SDL_Quit),
// this handler drops that error and hands every other one on.
void IgnoreEventsSentToGoneWindows();

// The box x, y, width, height of the window's framebuffer (its SDL window
// surface, 32-bit pixels) sent to X without waiting for an answer: SDL's
// own update waits for the server after each one, a round trip and a
// wake-up more for every blink, where a small box's pixels are copied into
// the request as it is made. False, nothing sent, where the window is not
// on X11, Xlib is not built in, or the pixels are not X's own form: the
// caller sends it through SDL. ForgetWindowOnX before the window goes.
bool SendToX(SDL_Window* window, SDL_Surface* framebuffer, int x, int y, int width, int height);
void ForgetWindowOnX();
