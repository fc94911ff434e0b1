// message_bar.h: the one-line message bar along the top edge, who hears
// each message, and the fatal stop that reports a bad definition on it.
#pragma once

#include <string>

void ShowMessage(const std::string& text); // message bar; empty text clears it
// Whether a message is on the bar, forgotten by the asking: a menu drawn
// over it clears the bar first, or its letters stay between the buttons.
bool TakeTextOnBar();
// A message to be read on a menu: the next menu run leaves it on the bar,
// its buttons unseen, until a key or a click, which the menu then takes as
// ever. Any later message ends it.
void ShowKeptMessage(const std::string& text);
bool TakeKeptMessage(); // whether the bar holds one, forgotten by the asking
// Called by ShowMessage with the text exactly as shown (after the cut to 80
// characters; empty when the bar is cleared). Null by default; the replay
// tool sets it to log every message.
extern void (*MessageObserver)(const std::string& shownText);
[[noreturn]] void FatalError(const std::string& message); // message, a key, exit status 1
