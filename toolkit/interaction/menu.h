// menu.h: the menu bar along the top edge, with the date box.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/plotting/settings.h"

void RunMenu(MenuBar& menu);           // until a choice; the choice is left in menu.selected
void DrawMenuBar(const MenuBar& menu); // date box and items 1..count, menu.selected highlighted
void DrawLabelButton(int16_t x, int16_t y, int16_t highlighted, const std::string& label);
void DrawDateBox();
std::string DateText(); // month/day/yy without leading zeros
void ShowVersion();     // version line until a key
// Function keys a program gives a menu bar beside its letters: handler gets
// the bar and the key's scan code and returns true when it took the key
// (the highlight then stays). nullptr, the default: none.
using MenuKeyHandler = bool (*)(const MenuBar& menu, int scan);
void SetMenuKeyHandler(MenuKeyHandler handler);
