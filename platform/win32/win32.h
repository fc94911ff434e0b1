// win32.h: the parts of the Windows device, internal to its folder: the
// window (window_win32.cpp), its input (input_win32.cpp) and its tone
// (tone_win32.cpp); device_win32.cpp is the device over them.
//
// Depends on nothing (windows.h stays in the .cpp files).
#pragma once

#include <cstdint>

// The window: opened at the size opening_size.h gives for the work area
// less its frame, or in full screen; 0 or a graphics result code (graph.h).
int16_t OpenWin32Window();
void HideWin32Window();
void CloseWin32Window();
bool Win32WindowShown();
// The box of the surface (inclusive) drawn into the window; whole: all of
// it and the bars.
void PresentWin32Window(int left, int top, int right, int bottom, bool whole);
void ToggleWin32FullScreen();
void ShowWin32Pointer(bool visible);
// Window pixels to surface pixels (outside the picture: beyond the edges).
void Win32WindowToSurface(int windowX, int windowY, int& x, int& y);

// Every message waiting on the thread's queue handled; the wait for one, at
// most timeoutMs (-1: no time limit, INFINITE). True when the window lost
// its picture meanwhile.
bool HandleWin32Messages();
void WaitForWin32Message(int timeoutMs);
// A window message of the keyboard or the mouse into the key queue and the
// mouse driver; true when it was one (handled).
bool TakeWin32Input(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);

// The square wave of DeviceTone (0: off); closed after 3 s of silence, at
// a pump: Win32ToneCloseMicros says how soon (-1: none open, or it sounds).
void SetWin32Tone(uint16_t hertz);
void CloseWin32ToneWhenQuiet();
int64_t Win32ToneCloseMicros();
