// device.h: the seam between the generic platform layer and a device. Each
// device (sdl/ the window, headless/ the script) implements exactly these
// functions; the program is linked with one of them.
//
// Depends on console.h for DateRecord.
#pragma once

#include "platform/console.h"

#include <cstdint>
#include <string>

int16_t DeviceOpenDisplay();                      // InitGraph: show the surface; 0, or a graphics result code
void DeviceCloseDisplay();                        // RestoreCrtMode: back to the text screen
void DeviceShutdown();                            // EndProgram: tone off, release everything; before the exit
void DevicePumpEvents();                          // at each input poll: take in pending input
void DeviceIdle();                                // a poll found nothing new: yield briefly
void DeviceDelay(uint16_t ms);                    // let ms pass, keeping the device responsive
void DeviceTone(uint16_t hertz);                  // square wave on; 0 turns it off
bool DeviceHasMouse();                            // the mouse driver answers the reset
void DeviceShowPointer(bool visible);             // the driver's count says show or hide
DateRecord DeviceDate();                          // today
void DeviceConsoleWrite(const std::string& text); // console text, already coloured
void DeviceExit(int16_t exitCode);                // last words before the process ends (log, flush)

// A poll that finds nothing new yields this long, on the real clock or the
// virtual one; with one yield per polling pass, 1000 passes take about 0.5 s.
constexpr int IdleYieldMicroseconds = 500;
