// window.h: the SDL window that shows the surface, and the tone. Internal
// to the window device.
//
// Depends on nothing (SDL stays inside the .cpp files).
#pragma once

#include <cstdint>

int16_t OpenWindow(); // create once, then show again; 0 or grNotDetected
void HideWindow();    // back to the text screen
void CloseWindow();   // everything released, SDL_Quit
bool WindowShown();
// Surface pixels left..right, top..bottom (inclusive) into the window now; whole: all of the
// window, letterbox too (its picture was lost).
void PresentSurface(int left, int top, int right, int bottom, bool whole);
unsigned long PresentsSent(); // presents that sent pixels to the window so far (benchmarks)
void WindowToSurface(int windowX, int windowY, int& x, int& y); // window pixels to surface pixels (unclamped)
void ToggleFullScreen();                                        // Alt+Enter
void ShowSystemPointer(bool visible);
bool WindowScreenRect(int& x, int& y, int& width, int& height); // desktop pixels (tests)
void PlaceWindow(int x, int y, int width, int height);          // desktop pixels (tests, benchmarks)

void OpenTone();              // audio is optional: silent when it cannot open
void SetTone(uint16_t hertz); // 0: silence; a tone opens the audio device when it is closed
void CloseToneWhenQuiet();    // at pumps: the device closes after a while of silence
int64_t
ToneCloseMicros(); // how soon CloseToneWhenQuiet closes the silent device; -1: none open, or it sounds
void CloseTone();
