// Menu bar: keys, clicks, the version line, the date box and what the bar
// leaves behind.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/input.h" // MousePointerVisible: the driver's show/hide count
#include "platform/surface.h"
#include "platform/text_map.h"
#include "tests/support/session.h"
#include "toolkit/interaction/menu.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"

namespace {

// Drives RunMenu with scripted keys and clicks and checks the item it leaves in the menu's
// selected field. Start loads the script, RunMenu then plays it against the bar until an item is
// chosen, and Choose joins the two for tests that need only the result. Labels count from 1, so
// element 0 is an empty filler. Actions registered as "look" run while the menu waits, which lets
// a test read the screen and pointer in the middle of a run.
MenuBar MainMenu(int16_t selected)
{
    return MenuBar{selected, 5, {"", "Set data", "Graphs", "Options", "Help", "Quit"}};
}

MenuBar GraphsMenu(int16_t selected)
{
    return MenuBar{selected, 6, {"", "X,V vs T", "Phase plot", "Values", "Set data", "Help", "Main Menu"}};
}

class MenuTest : public HeadlessSession {
protected:
    // The menu is taken by value, so RunMenu changes only this copy and one MenuBar can serve
    // several calls, each opening on the same highlight.
    int16_t Choose(MenuBar menu, const std::string& script)
    {
        Start(script);
        RunMenu(menu);
        return menu.selected;
    }
};

struct MenuCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and made of letters and
    // digits.
    const char* name;
    int16_t selectedOnEntry;
    std::string script;
    int16_t chosen;
};

class MenuKeys : public MenuTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuKeys, Choose)
{
    EXPECT_EQ(Choose(MainMenu(GetParam().selectedOnEntry), GetParam().script), GetParam().chosen);
}

// Button centres lie at 90 * item - 50, so x 130 is item 2, 220 item 3 and 310 item 4. Item 1 has
// its outline at columns 0 and 80, and 85 falls in the gap before item 2. Row 21 still belongs to
// the bar, row 22 does not. Where an input must do nothing, the Enter after it ends the menu and
// shows that the highlight has not moved.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuKeys,
    testing::Values(MenuCase{"RightOnLastWrapsToFirst", 5, "key Right\nkey Enter", 1},
                    MenuCase{"LeftOnFirstWrapsToLast", 1, "key Left\nkey Enter", 5},
                    MenuCase{"UpIsPrevious", 3, "key Up\nkey Enter", 2},
                    MenuCase{"DownIsNext", 3, "key Down\nkey Enter", 4},
                    MenuCase{"OtherExtendedKeyIsNext", 2, "key Home\nkey F2\nkey Enter", 4},
                    MenuCase{"LowerCaseFirstLetterChoosesAtOnce", 1, "key q", 5},
                    MenuCase{"UpperCaseFirstLetterChoosesAtOnce", 1, "key H", 4},
                    MenuCase{"LetterStartingNoLabelDoesNothing", 2, "key x\nkey Enter", 2},
                    MenuCase{"SpaceMovesOnAndWraps", 5, "key Space\nkey Enter", 1},
                    MenuCase{"TabAndBackspaceMoveOn", 1, "key Tab\nkey Backspace\nkey Enter", 3},
                    MenuCase{"EscapeDoesNothing", 3, "key Esc\nkey Enter", 3},
                    MenuCase{"DigitDoesNothing", 3, "key 7\nkey Enter", 3},
                    MenuCase{"EnterChoosesHighlighted", 4, "key Enter", 4},
                    MenuCase{"SelectedZeroOpensOnLast", 0, "key Enter", 5},
                    MenuCase{"SelectedAboveCountOpensOnFirst", 9, "key Enter", 1},
                    MenuCase{"ClickOnItem", 1, "click 130 12", 2},
                    MenuCase{"ClickJustAboveTheLimit", 1, "click 220 21", 3},
                    MenuCase{"ClickBelowTheBarDoesNothing", 1, "click 220 22\nkey Enter", 1},
                    MenuCase{"ClickOnDateBoxDoesNothing", 2, "click 579 12\nkey Enter", 2},
                    MenuCase{"ClickBetweenButtonsDoesNothing", 2, "click 85 12\nkey Enter", 2},
                    MenuCase{"ClickOnOutlineColumnDoesNothing", 2, "click 80 12\nclick 0 12\nkey Enter", 2},
                    MenuCase{"PressOverOneReleaseOverAnother", 1, "move 40 12\npress\nmove 310 12\nrelease",
                             4},
                    MenuCase{"KeysWithoutMouse", 1, "nomouse\nkey Right\nkey Enter", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, SameFirstLetterTakesTheLowerItem)
{
    MenuBar menu{1, 3, {"", "Quit", "Set data", "Sound"}};
    EXPECT_EQ(Choose(menu, "key s"), 2);
}

TEST_F(MenuTest, LabelStartingLowerCaseCannotBeTyped)
{
    // A typed q matches "Quit" in the main menu but not "quit" here: the key's case is ignored,
    // the label's is not.
    MenuBar menu{1, 2, {"", "One", "quit"}};
    EXPECT_EQ(Choose(menu, "key q\nkey Q\nkey Enter"), 1);
}

// A translated label is chosen by its first letter typed on the language's
// own layout, in either case, and by its base letter's key: a letter with a
// diacritic, Greek tonos, final sigma, Cyrillic ё and й. Letters that only
// look alike in another script, and what is no letter, choose nothing.
TEST_F(MenuTest, TypedLetterOfAnyScriptChoosesByItsBaseLetter)
{
    const MenuBar translated{
        10, 10, {"", "Édition", "Άνοιγμα", "Σύνολο", "Ёлка", "Йод", "Їжак", "Ґанок", "Ωμέγα", "Жук", "Quit"}};
    struct Case {
        char32_t typed;
        int16_t chosen; // 10: none, Enter then takes the highlighted last item
    };
    const Case cases[] = {
        {U'e', 1},  {U'É', 1},     {U'é', 1},    {U'ê', 1},    {U'α', 2},      {U'Α', 2},
        {U'ά', 2},  {U'σ', 3},     {U'ς', 3},    {U'Σ', 3},    {U'е', 4},      {U'ё', 4},
        {U'Ё', 4},  {U'й', 5},     {U'и', 5},    {U'ї', 6},    {U'і', 6},      {U'ґ', 7},
        {U'ώ', 8},  {U'Ω', 8},     {U'ж', 9},    {U'г', 10},   {U'a', 10},     {U'а', 10},
        {U'ο', 10}, {0x1F600, 10}, {0x0301, 10}, {0xFFFD, 10}, {0x10FFFF, 10}, {0x0141, 10},
    };
    for (const Case& c : cases) {
        MenuBar menu = translated;
        Start("key Enter");
        QueueKey(c.typed);
        RunMenu(menu);
        EXPECT_EQ(menu.selected, c.chosen) << "U+" << std::hex << static_cast<unsigned long>(c.typed);
    }
}

TEST_F(MenuTest, CountOutsideOneToTenRunsClamped)
{
    EXPECT_EQ(Choose(MenuBar{1, 0, {"", "Only"}}, "key Right\nkey Enter"), 1);
    std::string error;
    for (int16_t count : {-3, 11, 99}) {
        ASSERT_TRUE(LoadScriptText("key Right\nkey Enter", error)) << error;
        // The highlight starts on the last item of the clamped menu, so Right must wrap to 1. With
        // 11 or 99 it goes from 10 to 1; with -3 the only item wraps to itself.
        MenuBar menu{count > 0 ? int16_t{10} : int16_t{1},
                     count,
                     {"", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}};
        RunMenu(menu);
        EXPECT_EQ(menu.selected, 1) << "count " << count;
    }
}

TEST_F(MenuTest, F1ShowsVersionUntilAKeyAndKeepsTheHighlight)
{
    EXPECT_EQ(Choose(MainMenu(2), "key F1\nkey a\nkey Enter"), 2);
    // The empty second message is the version line being cleared by the dismissing key.
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"Q.U.A.R.T.Z. ver 6.01", ""}));
}

// The key that dismisses the version line is taken whole: the scan code of
// Down (80, a capital P) must not choose "Phase plot".
TEST_F(MenuTest, ArrowDismissingTheVersionLineDoesNotChoose)
{
    // Moving the highlight on and choosing "Phase plot" would both give 2, so 1 rules out either.
    EXPECT_EQ(Choose(GraphsMenu(1), "key F1\nkey Down\nkey Enter"), 1);
}

TEST_F(MenuTest, PointerShownWhileWaitingHiddenAfter)
{
    // These are filled in by reference while Choose runs; if the action never ran, the pointer
    // check below would fail.
    bool visibleWhileWaiting = false;
    int16_t highlightFill = -1, normalFill = -1;
    RegisterScriptAction("look", [&](const std::string&) {
        visibleWhileWaiting = MousePointerVisible();
        // 38 left of the centre is just inside the outline, clear of the label: x 362 for item 5
        // and x 2 for item 1.
        highlightFill = Pixel(90 * 5 - 50 - 38, 6); // item 5, opened on from 0
        normalFill = Pixel(90 * 1 - 50 - 38, 6);
    });
    EXPECT_EQ(Choose(MainMenu(0), "look\nkey Enter"), 5);
    EXPECT_TRUE(visibleWhileWaiting);
    EXPECT_FALSE(MousePointerVisible());
    EXPECT_EQ(highlightFill, MenuTextColour);
    EXPECT_EQ(normalFill, MenuBackColour);
}

// A kept message stays on the bar, no button over it, until the next key or
// click; the menu then takes that key or click as ever, its highlight where
// it was. A function key of the program's goes back to it, the menu unseen.
// A message not kept is cleared before the buttons at once.
TEST_F(MenuTest, KeptMessageStaysUntilTheNextKeyOrClickWhichTheMenuTakes)
{
    const std::string sentence = "The amplitude falls from 1.14 m to 0.146 m.";
    const std::string buttons = "X,V vs T  Phase plot   Values    Set data     Help     Main Menu   12/21/26";
    struct Case {
        const char* name;
        bool kept;
        const char* script; // "look" reads the bar's line
        int16_t chosen;     // from 3, "Values"
        int programKey;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"EnterChoosesTheHighlight", true, "look\nkey Enter", 3, 0, {sentence}},
        {"ArrowMovesAndTheButtonsComeBack",
         true,
         "look\nkey Right\nlook\nkey Enter",
         4,
         0,
         {sentence, buttons}},
        {"LetterChooses", true, "look\nkey h", 5, 0, {sentence}},
        {"EscapeBringsTheButtonsBack", true, "key Esc\nlook\nkey Enter", 3, 0, {buttons}},
        {"ClickChooses", true, "look\nclick 130 12", 2, 0, {sentence}},
        {"ClickBesideTheButtonsBringsThemBack", true, "click 579 12\nlook\nkey Enter", 3, 0, {buttons}},
        {"ProgramKeyGoesBack", true, "look\nkey F2", 3, ScanF2, {sentence}},
        {"NotKeptIsCleared", false, "look\nkey Enter", 3, 0, {buttons}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        std::vector<std::string> seen;
        RegisterScriptAction("look", [&](const std::string&) { seen.push_back(TextMapWords().at(0)); });
        Start(c.script);
        SetMenuKeys({ScanF2});
        c.kept ? ShowKeptMessage(sentence) : ShowMessage(sentence);
        MenuBar menu = GraphsMenu(3);
        RunMenu(menu);
        EXPECT_EQ(menu.selected, c.chosen);
        EXPECT_EQ(TakeMenuKey(), c.programKey);
        EXPECT_EQ(seen, c.seen);
        SetMenuKeys({});
    }
}

TEST_F(MenuTest, TopBandBlankAfterAChoice)
{
    // Choose is not used here because the band has to be painted between Start and RunMenu.
    Start("key Enter");
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, GetMaxX(), 40);
    MenuBar menu = MainMenu(1);
    RunMenu(menu);
    const uint8_t* pixels = SurfacePixels();
    for (int y = 0; y <= CellHeight / 2 + 10; ++y)
        for (int x = 0; x < SurfaceWidth; ++x)
            ASSERT_EQ(pixels[y * SurfaceWidth + x], BackgroundColour) << x << "," << y;
    // The first row below the blanked band keeps the paint, so the menu clears no further down
    // than it should.
    EXPECT_EQ(pixels[(CellHeight / 2 + 11) * SurfaceWidth + 300], 5);
    EXPECT_EQ(GetColor(), MenuTextColour);
}

// Eight items do not fit at the 90-pixel pitch: the buttons are packed, each
// as wide as its label, all of them left of the date box and each one
// chosen by a click on its label's middle.
TEST_F(MenuTest, MenuOfEightItemsIsPackedLeftOfTheDateBox)
{
    const MenuBar eight{
        1, 8, {"", "X,V vs T", "Phase plot", "Values", "Compare", "Order", "Set data", "Help", "Main Menu"}};
    std::vector<int> outlines; // the lit columns of the bar's middle row, left of the date box
    RegisterScriptAction("look", [&](const std::string&) { outlines = LitColumns(12, 0, 538); });
    Choose(eight, "look\nkey Enter");
    ASSERT_FALSE(outlines.empty());
    EXPECT_LT(outlines.back(), 639 - 60 - 40) << "the last button ends before the date box";
    // Neighbouring centres differ by half of each label's width, at 8 pixels a character, plus 9:
    // from "X,V vs T" to "Phase plot" that is 34 + 32 + 40 + 9 = 115. A changed label shifts every
    // centre after it.
    const int middles[] = {0, 34, 115, 188, 249, 306, 367, 424, 485}; // the packed buttons' centres
    for (int16_t item = 1; item <= 8; ++item) {
        SCOPED_TRACE(eight.labels[item]);
        EXPECT_EQ(Choose(eight, "click " + std::to_string(middles[item]) + " 12"), item);
    }
    // Only "Order" starts with O, so 5 means the click was passed over and the key made the
    // choice.
    EXPECT_EQ(Choose(eight, "click 579 12\nkey o"), 5) << "the date box chooses nothing";
}

TEST_F(MenuTest, DateWithoutLeadingZeros)
{
    // The script gives year, month, day; DateText gives month, day and a two-digit year. The date
    // holds as soon as Start returns, without running the menu.
    Start("date 1992 1 5\nkey Enter");
    EXPECT_EQ(DateText(), "1/5/92");
}

TEST_F(MenuTest, DefaultDate)
{
    Start("key Enter");
    EXPECT_EQ(DateText(), "12/21/26");
}

} // namespace
