// message_bar.cpp: the one-line message bar along the top edge and the
// fatal stop that reports a bad definition on it.
//
// Depends on the graphics and console services, the toolkit settings, the
// field drawing of controls.cpp and WaitForKey.
#include "toolkit/plotting/message_bar.h"

#include <utility>

#include "platform/console.h"
#include "platform/graph.h"
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/translation/translation.h"

void (*MessageObserver)(const std::string& shownText) = nullptr;

static constexpr size_t MaxTextLength = 80;
static bool TextOnBar = false;   // TakeTextOnBar
static bool MessageKept = false; // TakeKeptMessage

bool TakeTextOnBar()
{
    return std::exchange(TextOnBar, false);
}

void ShowKeptMessage(const std::string& text)
{
    ShowMessage(text);
    MessageKept = TextOnBar;
}

bool TakeKeptMessage()
{
    return std::exchange(MessageKept, false);
}

void ShowMessage(const std::string& message)
{
    const std::string text = FirstCharacters(message, MaxTextLength);
    SetTextStyle(MessageFont, HorizDir, MessageFontSize);
    SetTextJustify(LeftText, TopText);
    UseWholeScreen();
    const int16_t barBottom = CellHeight / 2 + 10;
    if (!text.empty())
        DrawBox(0, 0, GetMaxX() - 1, barBottom, MenuTextColour, MenuBackColour);
    else
        DrawBox(0, 0, GetMaxX(), barBottom, BackgroundColour, BackgroundColour);
    DrawField(2, 1, PlainText, text);
    TextOnBar = !text.empty();
    MessageKept = false;
    if (MessageObserver) MessageObserver(text);
}

void FatalError(const std::string& message)
{
    ShowMessage(FirstCharacters(message, MaxTextLength));
    WaitForKey();
    // A failure: status 1 tells a calling script apart from Quit (0).
    EndProgram(1);
}
