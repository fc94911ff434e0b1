// window_device.h: the part of the device contract (device.h) that every
// window device (sdl/, win32/) fulfils alike, in window_device.cpp: the
// figures of its pacing and its clock, the display shown and presented
// through its window, the wait for input, the mouse, the console and the
// last words. A window device supplies the functions below and the rest of
// device.h (its pump, tone, pointer, date, terminal key, shutdown).
//
// The wait for input has no time limit unless the device has a moment of
// its own: the recording's next frame of a change, the end of a title
// note, the close of the audio device after its silence; then it ends then.
//
// Depends on nothing.
#pragma once

#include <cstdint>

// At the device's pump: true while its window's picture is lost, now
// (lostNow: exposed, resized) or at a pump before whose present has not
// come; the present that follows draws all of the window.
bool WindowPictureLost(bool lostNow);

// The device's part.
int16_t WindowDeviceOpen(); // its window shown (made once); 0 or a graphics result code (graph.h)
void WindowDeviceHide();    // back to the text screen
bool WindowDeviceShown();
// Surface pixels left..right, top..bottom (inclusive) into the window now;
// whole: all of the window, the bars too.
void WindowDevicePresent(int left, int top, int right, int bottom, bool whole);
// Until an event comes (the next pump takes it in, if this wait has not)
// or timeoutMs has passed; -1: no time limit.
void WindowDeviceWait(int timeoutMs);
// No window is shown: a wait for the terminal's key of at most that long
// (DeviceNoTimeLimit: none), or without a terminal a sleep of at most a
// beat, since nothing else could end it.
void WindowDeviceWaitWithoutWindow(int64_t micros);
// How soon the audio device closes, silent since long enough; -1 while
// none is open or it sounds (the program ends that itself).
int64_t WindowDeviceToneCloseMicros();
