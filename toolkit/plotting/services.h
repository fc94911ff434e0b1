// services.h: mouse, keyboard and tone services over the console and the
// mouse driver. Every mouse operation is a no-op without a mouse.
#pragma once

#include <cstdint>

void WaitForKey();        // reads exactly one character and discards it
void WaitForWholeKey();   // one key press, both codes of an extended key, so that its scan code
                          // cannot act as a letter in the menu that follows
void SoundAlarm();        // 220 Hz for 200 ms, then silence
void SetConsoleColours(); // console text LabelBoxColour, background TextColour
bool DetectMouse();       // resets the driver; sets and returns MousePresent
void ShowPointer();       // driver show, only with a mouse
void HidePointer();       // driver hide, only with a mouse
void ReadPointer(uint16_t& x, uint16_t& y, uint16_t& buttons); // screen pixels; untouched without a mouse
void WaitForClick();                                           // press then release, pointer shown meanwhile
// One look at the pointer for a wait of one's own: true once a press
// (remembered in pressed) has been released.
bool ClickReleased(bool& pressed);
