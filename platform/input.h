// input.h: the device side of the keyboard queue and the mouse driver, and
// the pacing rule shared by every input poll. The devices fill the queues;
// console.h reads them. Internal to platform/.
//
// Depends on nothing.
#pragma once

#include <cstdint>

// Keyboard queue (keyboard.cpp)
void QueueKey(char32_t character);    // a typed character, its code point (0 is dropped)
void QueueExtendedKey(char scanCode); // a key without one: 0, then the scan code
bool KeyQueueEmpty();
unsigned long KeysQueuedSoFar(); // keys the device queued since the start
void KeyQueueClear();

// Mouse driver state fed by the device (mouse.cpp); screen pixels
void MouseDeviceMoved(int x, int y);    // clamped to the screen
void MouseDeviceButtons(uint16_t mask); // bit 0 left, 1 right, 2 middle
bool MouseChangeUnseen();               // a change no MouseReadState has reported yet
unsigned long MouseChangesSoFar();      // moves and button changes the device gave since the start
bool MousePointerVisible();             // driver present and every hide matched
void MouseDropPresses(bool dropping);   // while true, presses are dropped and moves and releases
                                        // taken silently: no change counts as unseen
void MouseDriverClear();                // before any reset: no driver, centre, no buttons

// Pacing (poll.cpp): every input poll starts with PollBegin and ends with
// PollEnd; a poll that found nothing new yields unless a poll of the other
// kind already yielded since this kind's previous call, so one polling pass
// of the program (a key test and a mouse read) yields once.
enum class PollKind { Keyboard, Mouse };
void PollBegin();
void PollEnd(PollKind kind, bool foundNew);
void PollReset(); // no yields seen, nothing presented or slept yet (device reset)
