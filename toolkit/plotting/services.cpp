// services.cpp: small services over the keyboard, the speaker, the console
// colours and the mouse driver. Every mouse operation does nothing when no
// driver answered DetectMouse, so callers use them unconditionally.
//
// Depends on the console services (platform/console.h) and the settings.
#include "toolkit/plotting/services.h"

#include "platform/console.h"
#include "toolkit/plotting/settings.h"

void WaitForKey()
{
    (void)ReadKey();
}

void WaitForWholeKey()
{
    if (ReadKey() == 0) ReadKey();
}

void SoundAlarm()
{
    Sound(220);
    Delay(200);
    NoSound();
}

void SetConsoleColours()
{
    TextColor(LabelBoxColour);
    TextBackground(TextColour);
}

bool DetectMouse()
{
    MousePresent = MouseReset() != 0;
    return MousePresent;
}

void ShowPointer()
{
    if (MousePresent) MouseShowPointer();
}

void HidePointer()
{
    if (MousePresent) MouseHidePointer();
}

void ReadPointer(uint16_t& x, uint16_t& y, uint16_t& buttons)
{
    if (MousePresent) MouseReadState(buttons, x, y);
}

bool ClickReleased(bool& pressed)
{
    uint16_t x = 0, y = 0, buttons = 0;
    ReadPointer(x, y, buttons);
    if (buttons != 0) pressed = true;
    return buttons == 0 && pressed;
}

void WaitForClick()
{
    if (MousePresent) {
        uint16_t x = 0, y = 0, buttons = 0;
        ShowPointer();
        do PollIdleDraws(IdleDraws::Nothing), ReadPointer(x, y, buttons);
        while (buttons == 0);
        do PollIdleDraws(IdleDraws::Nothing), ReadPointer(x, y, buttons);
        while (buttons != 0);
    }
    HidePointer();
}
