// menu.cpp: the menu bar along the top edge of the screen: boxed buttons
// chosen by first letter, arrows, Enter or a mouse click, and the date box.
//
// Depends on: controls.h (DrawBox), message_bar.h (ShowMessage), services.h
// (pointer and key services), platform graph.h and console.h (text, Bar3D,
// keys, date).
#include "toolkit/interaction/menu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/console.h"
#include "platform/graph.h"
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/services.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

constexpr int NoLetter = -1; // first letter of an empty label: matches no key
constexpr int EnterKey = 13; // chooses the highlighted item

static int16_t ItemCount(const MenuBar& menu)
{
    return std::clamp<int16_t>(menu.count, 1, MaxMenuItems);
}

static int16_t BarCentreY()
{
    return static_cast<int16_t>(CellHeight / 2 + 2);
}
static int16_t ButtonCentreX(int item)
{
    return static_cast<int16_t>(90 * item - 50);
}
static int16_t HalfButtonWidth()
{
    return static_cast<int16_t>(5 * CellWidth);
}

// Where a button stands: its centre and half its width (pixels).
struct ButtonPlace {
    int16_t centre;
    int16_t halfWidth;
};

static constexpr int16_t PackedMargin = 2; // pixels between a packed label and its outline
static constexpr int16_t PackedGap = 4; // from a packed button's outline to the next, its 3-D side included

static std::string ShownLabel(const std::string& label)
{
    return FirstCharacters(label, 10);
}

// NOTE: at the 90-pixel pitch six buttons fit left of the date box. A menu
// of more is packed instead: each button as wide as its label, one beside
// the other from the left edge. Menus of up to six items keep the pitch.
static bool MenuIsPacked(const MenuBar& menu)
{
    const int lastRight = ButtonCentreX(ItemCount(menu)) + HalfButtonWidth() + 3;
    return lastRight >= GetMaxX() - 60 - HalfButtonWidth();
}

// A packed bar that would still reach the date box (the methods lab's and a
// measurement's items together) is packed tighter: a pixel of margin and
// two of gap.
static constexpr int16_t TightMargin = 1, TightGap = 2;

static int PackedRight(const MenuBar& menu, int margin, int gap)
{
    int right = 0;
    for (int16_t i = 1; i <= ItemCount(menu); ++i)
        right +=
            static_cast<int>(CharacterCount(ShownLabel(menu.labels[i]))) * CellWidth + 2 * margin + 1 + gap;
    return right;
}

static ButtonPlace PlaceOfButton(const MenuBar& menu, int16_t item)
{
    if (!MenuIsPacked(menu)) return {ButtonCentreX(item), HalfButtonWidth()};
    const bool tight = PackedRight(menu, PackedMargin, PackedGap) >= GetMaxX() - 60 - HalfButtonWidth();
    const int margin = tight ? TightMargin : PackedMargin, gap = tight ? TightGap : PackedGap;
    int left = 0;
    for (int16_t i = 1;; ++i) {
        const int half =
            static_cast<int>(CharacterCount(ShownLabel(menu.labels[i]))) * CellWidth / 2 + margin;
        if (i == item) return {static_cast<int16_t>(left + half), static_cast<int16_t>(half)};
        left += 2 * half + 1 + gap;
    }
}

static void DrawButton(ButtonPlace place, int16_t y, int16_t highlighted, const std::string& label);

enum class MenuEvent { Key, Click };

// Polls keyboard and mouse until a key is waiting or a click (press, then
// release, both seen here) has happened. A click wins over a waiting key.
static MenuEvent WaitForMenuEvent(bool& pressed, uint16_t& x, uint16_t& y)
{
    for (;;) {
        PollIdleDraws(IdleDraws::Nothing);
        const bool key = KeyPressed();
        if (MousePresent) {
            uint16_t buttons = 0;
            ReadPointer(x, y, buttons);
            if (buttons != 0) pressed = true;
            if (pressed && buttons == 0) {
                pressed = false;
                return MenuEvent::Click;
            }
        }
        if (key) return MenuEvent::Key;
    }
}

static std::vector<int> ProgramKeys; // SetMenuKeys
static int ProgramKeyTaken = 0;      // TakeMenuKey

void SetMenuKeys(std::vector<int> scans)
{
    ProgramKeys = std::move(scans);
}

int TakeMenuKey()
{
    return std::exchange(ProgramKeyTaken, 0);
}

// The key that chooses an item: its label's first character as written
// for ASCII; beyond it the first letter folded as a typed key is
// (KeyOfLetter: either case, a letter with a diacritic by its base letter,
// in Latin, Greek and Cyrillic).
static int MenuLetter(const std::string& label)
{
    if (label.empty()) return NoLetter;
    const auto first = static_cast<unsigned char>(label[0]);
    if (first < 0x80) return first;
    const char32_t key = KeyOfFirstLetter(label);
    return key ? static_cast<int>(key) : NoLetter;
}

static void EraseBar()
{
    SetFillStyle(SolidFill, BackgroundColour);
    SetColor(BackgroundColour);
    Bar3D(0, 0, GetMaxX(), static_cast<int16_t>(CellHeight / 2 + 10), 3, true);
}

// The menu over a kept message, once a key or click ends it.
static void BringMenuBack(const MenuBar& menu)
{
    HidePointer();
    EraseBar();
    DrawMenuBar(menu);
}

// Returns true when the key chose the highlighted item. hidden: a kept
// message is on the bar, which a key of the program's leaves to it.
static bool ActOnKey(MenuBar& menu, int16_t count, const std::array<int, MaxMenuItems + 1>& letters,
                     bool hidden)
{
    const char32_t typed = ReadKey();
    const int scan = typed == 0 ? static_cast<int>(ReadKey()) : 0;
    if (typed == 0 && std::find(ProgramKeys.begin(), ProgramKeys.end(), scan) != ProgramKeys.end()) {
        ProgramKeyTaken = scan;
        return true; // RunMenu returns, the highlight unchanged
    }
    if (hidden) BringMenuBack(menu);
    if (typed == 0) {
        ++menu.selected;
        if (scan == ScanLeft || scan == ScanUp) menu.selected -= 2;
        if (scan == ScanF1) {
            ShowVersion();
            --menu.selected;
        }
        return false;
    }
    // A code point of any script; letters as the labels' are folded.
    const int c = typed == ' ' ? 0 : static_cast<int>(KeyOfLetter(typed));
    bool chosen = c == EnterKey;
    for (int16_t i = 1; i <= count && !chosen; ++i) {
        if (letters[i] == c) {
            menu.selected = i;
            chosen = true;
            DrawMenuBar(menu);
        }
    }
    // Space and the control keys below Enter (Tab, Backspace) move on.
    if (!chosen && c < EnterKey) ++menu.selected;
    return chosen;
}

// Returns true when the click hit a button (strictly inside its outline).
static bool ActOnClick(MenuBar& menu, int16_t count, uint16_t x, uint16_t y)
{
    if (y >= CellHeight / 2 + 12) return false;
    bool chosen = false;
    for (int16_t i = 1; i <= count; ++i) {
        const ButtonPlace place = PlaceOfButton(menu, i);
        if (place.centre - place.halfWidth < x && x < place.centre + place.halfWidth) {
            menu.selected = i;
            chosen = true;
            DrawMenuBar(menu);
        }
    }
    return chosen;
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------

void RunMenu(MenuBar& menu)
{
    const int16_t count = ItemCount(menu);
    bool pressed = false;
    // A kept message stays until the next key or click; another one goes.
    bool hidden = TakeKeptMessage();
    if (TakeTextOnBar() && !hidden) { // not under the pointer
        HidePointer();
        EraseBar();
        ShowPointer();
    }
    ShowPointer();
    SetTextStyle(MenuFont, HorizDir, MenuFontSize);

    std::array<int, MaxMenuItems + 1> letters{};
    for (int16_t i = 1; i <= count; ++i) letters[i] = MenuLetter(menu.labels[i]);

    bool chosen = false;
    while (!chosen) {
        if (menu.selected > count) menu.selected = 1;
        if (menu.selected < 1) menu.selected = count;
        if (!hidden) DrawMenuBar(menu);
        uint16_t x = 0, y = 0;
        const MenuEvent event = WaitForMenuEvent(pressed, x, y);
        if (event == MenuEvent::Click && hidden) BringMenuBack(menu);
        if (event == MenuEvent::Key)
            chosen = ActOnKey(menu, count, letters, hidden);
        else
            chosen = ActOnClick(menu, count, x, y);
        hidden = false;
    }

    HidePointer();
    EraseBar();
    SetColor(MenuTextColour);
}

void DrawMenuBar(const MenuBar& menu)
{
    UseWholeScreen();
    HidePointer();
    DrawDateBox();
    const int16_t count = ItemCount(menu);
    for (int16_t i = 1; i <= count; ++i) {
        const ButtonPlace place = PlaceOfButton(menu, i);
        DrawButton(place, BarCentreY(), i == menu.selected ? 1 : 0, menu.labels[i]);
    }
    ShowPointer();
}

void DrawLabelButton(int16_t x, int16_t y, int16_t highlighted, const std::string& label)
{
    DrawButton({x, HalfButtonWidth()}, y, highlighted, label);
}

static void DrawButton(ButtonPlace place, int16_t y, int16_t highlighted, const std::string& label)
{
    const int16_t x = place.centre;
    const std::string shown = ShownLabel(label);
    const int16_t fill = highlighted == 1 ? MenuTextColour : MenuBackColour;
    const int16_t ink = highlighted == 1 ? MenuBackColour : MenuTextColour;
    DrawBox(static_cast<int16_t>(x - place.halfWidth), static_cast<int16_t>(y - 8),
            static_cast<int16_t>(x + place.halfWidth), static_cast<int16_t>(y + 8), MenuTextColour, fill);
    SetTextStyle(MenuFont, HorizDir, MenuFontSize);
    SetColor(ink);
    SetTextJustify(CenterText, MiddleText);
    OutTextXY(x, y, shown.c_str());
    SetTextJustify(LeftText, TopText);
    SetColor(MenuTextColour); // menus leave the menu text colour set
}

void DrawDateBox()
{
    DrawLabelButton(static_cast<int16_t>(GetMaxX() - 60), BarCentreY(), 0, DateText());
}

std::string DateText()
{
    const DateRecord date = GetDate();
    const std::string year = std::to_string(date.year);
    const std::string shortYear = year.size() >= 4 ? year.substr(2, 2) : year;
    const std::string month = std::to_string(date.month), day = std::to_string(date.day);
    // TRANSLATORS: the date box: {1} the month, {2} the day, {3} the year's last two digits, in your order.
    return Fill(Tr("{1}/{2}/{3}"), {month, day, shortYear});
}

void ShowVersion()
{
    ShowMessage("Q.U.A.R.T.Z. ver 6.01");
    // The whole key: the scan code of Down would otherwise choose an item with P.
    WaitForWholeKey();
    ShowMessage("");
}
