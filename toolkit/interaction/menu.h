// menu.h: the menu bar along the top edge, with the date box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/plotting/settings.h"

// Until a choice; the choice is left in menu.selected. A kept message
// (ShowKeptMessage) stays on the bar, the buttons drawn only at the first
// key or click, which then counts as on the drawn menu.
void RunMenu(MenuBar& menu);
void DrawMenuBar(const MenuBar& menu); // date box and items 1..count, menu.selected highlighted
void DrawLabelButton(int16_t x, int16_t y, int16_t highlighted, const std::string& label);
void DrawDateBox();
std::string DateText(); // month/day/yy without leading zeros
void ShowVersion();     // version line until a key
// Function keys a program takes on a menu bar beside its letters (scan
// codes; none by default): RunMenu returns at one of them with the
// highlight where it was, and TakeMenuKey gives it (0 when an item was
// chosen, as always before).
void SetMenuKeys(std::vector<int> scans);
int TakeMenuKey();
