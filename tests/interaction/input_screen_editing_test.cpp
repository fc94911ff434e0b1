// Input screen editing: keys and clicks on a scripted device, the exit
// keys, pages without anything to edit, and reading numbers back.
#include <gtest/gtest.h>

#include <array>

#include "platform/headless/headless.h"
#include "platform/input.h" // MousePointerVisible: the driver's show/hide count
#include "tests/support/session.h"
#include "toolkit/interaction/input_screen.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"

namespace {

// Grid cell (c, r) to a screen pixel inside it, for the InputPort of the
// application's screens (left 0, top 38) and 8 x 20 cells.
std::string ClickAt(int column, int row)
{
    // Column 5, row 3 gives "click 36 90": 8 * 4 + 4 is the middle of the cell's 8 pixels, and 50
    // + 20 * 2 lies 12 pixels below the row's top at 78. The closing newline lets clicks be joined
    // with other script lines.
    return "click " + std::to_string(8 * (column - 1) + 4) + " " + std::to_string(50 + 20 * (row - 1)) + "\n";
}

// A test lays out its form with Page and then plays a script with Run. The screen member outlives
// the run, so texts, exit key and current field are read from it afterwards.
class EditingTest : public HeadlessSession {
protected:
    InputScreen screen{};

    void Page(const std::vector<std::string>& lines)
    {
        // ScreenLines is shared by all pages, so the rows of a longer page before this one have to
        // go first.
        for (auto& line : ScreenLines) line.clear();
        // Rows count from 1: lines[0] becomes row 1, the numbering that ClickAt uses too.
        for (size_t i = 0; i < lines.size(); ++i) ScreenLines[i + 1] = lines[i];
        BuildInputScreen(screen, static_cast<int16_t>(lines.size()));
    }

    // The script, or keys queued beforehand, must hold a key that ends the screen, because
    // RunInputScreen returns only on such a key.
    void Run(const std::string& script)
    {
        Start(script);
        // The port leaves the top 8 percent of the screen free: 0.08 * 480 = 38.4, hence the top
        // row 38 that ClickAt and the pixel checks below count on.
        DefineInputPort(0, 1, 0, 0.92);
        RunInputScreen(screen);
    }

    // Fields count from 1, so field n stands at index n - 1 of the result.
    std::vector<std::string> Texts(int count) const
    {
        std::vector<std::string> texts;
        for (int n = 1; n <= count; ++n) texts.push_back(screen.fields[n].text);
        return texts;
    }
};

// Fields: 1 number r2 c5 (5 cells), 2 text r2 c15 (3), 3 switch r3 c5,
// 4 number r3 c8 "0.2++", 5 number r5 c5 (5); then four labels.
const std::vector<std::string> FormLines = {
    "", "\"A\" 12345 \"B\" xy@", "\"C\" #t 0.2++", "", "\"D\" 7++++",
};
// The texts after building and before any key: padding marks have become blanks, so each text
// keeps its field's full width, and the switch "#t" reads "T".
const std::vector<std::string> FormTexts = {"12345", "xy ", "T", "0.2  ", "7    "};

// One run on the form. The script leaves out the final Enter, which the test adds, and changed
// names only the fields that differ from FormTexts.
struct EditCase {
    const char* name;
    std::string script;
    std::vector<std::pair<int, std::string>> changed; // field, text after the run
    // The field the cursor is in when Enter arrives, which need not be the last one edited, since
    // a full field passes the cursor on.
    int16_t currentField;
};

std::string Keys(const std::string& key, int times)
{
    std::string script;
    for (int i = 0; i < times; ++i) script += "key " + key + "\n";
    return script;
}

class Editing : public EditingTest, public testing::WithParamInterface<EditCase> {};

TEST_P(Editing, Form)
{
    Page(FormLines);
    Run(GetParam().script + "key Enter\n");
    std::vector<std::string> expected = FormTexts;
    // Field numbers start at 1 and the vector at 0, hence the - 1.
    for (const auto& [field, text] : GetParam().changed) expected[field - 1] = text;
    EXPECT_EQ(Texts(5), expected);
    EXPECT_EQ(ExitKey(screen), "return");
    EXPECT_EQ(CurrentField(screen), GetParam().currentField);
    EXPECT_FALSE(InputEscaped(screen));
    EXPECT_FALSE(MousePointerVisible());
}

// A typed character replaces the one under the cursor, and filling the last cell moves on to the
// next field. So "9876543" puts 98765 in field 1 and 43 in field 2, whose third cell turns blank.
// Two Rights stand on the 3 of 12345, and Backspace then removes the 2, giving "1345 ". Up from
// field 5 skips the empty row 4 and lands on field 4, the rightmost of row 3. A click on column 7
// hits the third cell of field 1, which starts at column 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Editing,
    testing::Values(
        EditCase{"NothingTyped", "", {}, 1},
        EditCase{"TypingRunsIntoTheNextField", "type 9876543\n", {{1, "98765"}, {2, "43 "}}, 2},
        EditCase{"TypingInTheLastFieldRunsIntoTheFirst",
                 Keys("Tab", 4) + "type 123456\n",
                 {{5, "12345"}, {1, "62345"}},
                 1},
        EditCase{"BackspaceInFirstCellGoesBackDeletingNothing",
                 "key Tab\nkey Backspace\ntype 9\n",
                 {{1, "92345"}},
                 1},
        EditCase{"LeftInFirstCellGoesBack", "key Tab\nkey Left\ntype 9\n", {{1, "92345"}}, 1},
        EditCase{"BackspaceDeletesTheCellBefore", Keys("Right", 2) + "key Backspace\n", {{1, "1345 "}}, 1},
        EditCase{"RightInLastCellGoesOn", Keys("Right", 5) + "type q\n", {{2, "qy "}}, 2},
        EditCase{"TabGoesOnFromAnyCell", "key Right\nkey Tab\ntype q\n", {{2, "qy "}}, 2},
        EditCase{"UpGoesToRightmostOfPreviousRow", Keys("Tab", 4) + "key Up\ntype 9\n", {{4, "9.2  "}}, 4},
        EditCase{"UpFromLeftmostGoesToRightmostAbove", Keys("Tab", 2) + "key Up\ntype z\n", {{2, "zy "}}, 2},
        EditCase{"UpFromFirstRowGoesToLastField", "key Up\ntype 9\n", {{5, "9    "}}, 5},
        EditCase{"DownGoesToLeftmostOfNextRow", "key Tab\nkey Down\n", {}, 3},
        EditCase{"DownSkipsEmptyLines", Keys("Tab", 3) + "key Down\n", {}, 5},
        EditCase{"DownFromLastRowGoesToFieldOne", Keys("Tab", 4) + "key Down\ntype 9\n", {{1, "92345"}}, 1},
        EditCase{
            "KeyOnSwitchTogglesAndMovesOn", Keys("Tab", 2) + "type x\ntype 5\n", {{3, "F"}, {4, "5.2  "}}, 4},
        EditCase{"KeyOnOffSwitchTurnsItOn", Keys("Tab", 2) + "type x\nkey ShiftTab\ntype x\n", {{3, "T"}}, 4},
        EditCase{"ClickOnSwitchTogglesAndStays", ClickAt(5, 3), {{3, "F"}}, 3},
        // The wait lets the second press come while the cursor waits: a click
        // counts when one wait sees both its press and its release.
        EditCase{"SecondClickOnSwitchTogglesBack", ClickAt(5, 3) + "wait 100\n" + ClickAt(5, 3), {}, 3},
        EditCase{"DelOnNumber", Keys("Tab", 3) + "key Del\n", {{4, ".2   "}}, 4},
        EditCase{"InsOnNumber", Keys("Tab", 3) + "key Ins\n", {{4, " 0.2 "}}, 4},
        EditCase{"DelOnSwitchLeavesABlank", Keys("Tab", 2) + "key Del\n", {{3, " "}}, 3},
        EditCase{"InsOnSwitchLeavesABlank", Keys("Tab", 2) + "key Ins\n", {{3, " "}}, 3},
        EditCase{"ShiftTabGoesBack", "key Tab\nkey ShiftTab\ntype 9\n", {{1, "92345"}}, 1},
        EditCase{"ShiftTabOnFirstGoesToLast", "key ShiftTab\ntype 9\n", {{5, "9    "}}, 5},
        EditCase{"TildeIgnored", "type ~~\n", {}, 1},
        EditCase{"ClickPutsCursorOnTheCharacter", ClickAt(7, 2) + "type 9\n", {{1, "12945"}}, 1},
        EditCase{"ClickInAnotherField", ClickAt(6, 5) + "type 9\n", {{5, "79   "}}, 5},
        EditCase{"ClickOnLabelChangesNothing", "key Right\n" + ClickAt(2, 2) + "type 9\n", {{1, "19345"}}, 1},
        EditCase{
            "ClickOnBlankCellChangesNothing", "key Right\n" + ClickAt(10, 2) + "type 9\n", {{1, "19345"}}, 1},
        EditCase{"ClickOutsideThePortChangesNothing",
                 "key Right\nclick 320 10\nclick 639 479\ntype 9\n",
                 {{1, "19345"}},
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingTest, ControlCharactersAndHighCodesIgnored)
{
    Page(FormLines);
    // Beyond ASCII too: no code point, whatever its low byte ('A' of Ł), is a field's.
    for (char32_t c : {1, 7, 10, 126, 127, 200, 255, 0x141, 0x3B1, 0x1F600}) QueueKey(c);
    // 13 is Enter. It has to come last in the queue, since it ends the run and anything behind it
    // would go unread.
    QueueKey(13);
    // The keys are already queued, so the script is empty; the queue must survive the start of the
    // session.
    Run("");
    EXPECT_EQ(Texts(5), FormTexts);
    EXPECT_EQ(ExitKey(screen), "return");
    EXPECT_EQ(CurrentField(screen), 1);
}

TEST_F(EditingTest, ExampleClickPicksRowFiveColumnFortyFour)
{
    Page({"", "", "", "", std::string(12, ' ') + "\"Spring Constant       k  = \" 0.8++ \"N/m\""});
    // x 345 falls in column 345 div 8 + 1 = 44 and y 130 in row (130 - 38) div 20 + 1 = 5. The
    // label with its quotes ends at column 41 and the field starts at 43, so the click lands on
    // its second cell, the point, which the 9 replaces.
    Run("click 345 130\ntype 9\nkey Enter\n");
    EXPECT_EQ(screen.fields[1].text, "098  ");
}

TEST_F(EditingTest, EveryEndingKeyHasItsName)
{
    // The script's key name, then the name ExitKey reports; they differ only for Enter and Esc.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"Enter", "return"}, {"Esc", "escape"}, {"F1", "F1"},     {"F2", "F2"},  {"F3", "F3"}, {"F4", "F4"},
        {"F5", "F5"},        {"F6", "F6"},      {"F7", "F7"},     {"F8", "F8"},  {"F9", "F9"}, {"F10", "F10"},
        {"PgUp", "PgUp"},    {"PgDn", "PgDn"},  {"Home", "Home"}, {"End", "End"}};
    Page(FormLines);
    // The session starts once. Each key below then gets a fresh script on the same running device
    // and the same screen.
    Start("");
    DefineInputPort(0, 1, 0, 0.92);
    for (const auto& [key, name] : keys) {
        std::string error;
        // The Tab shows that the field is reported as it was left. Ending in field 2 every time
        // also proves that each run begins again in field 1.
        ASSERT_TRUE(LoadScriptText("key Tab\nkey " + key + "\n", error)) << error;
        RunInputScreen(screen);
        EXPECT_EQ(ExitKey(screen), name) << key;
        EXPECT_EQ(CurrentField(screen), 2) << key;
        EXPECT_EQ(InputEscaped(screen), key == "Esc") << key;
    }
}

// Escape only sets the flag and does not bring the old texts back, so a caller that wants to drop
// the edits has to test InputEscaped and leave the fields unread.
TEST_F(EditingTest, EscapeKeepsTheEditedTexts)
{
    Page(FormLines);
    Run("type 9\nkey Esc\n");
    EXPECT_TRUE(InputEscaped(screen));
    EXPECT_EQ(ExitKey(screen), "escape");
    EXPECT_EQ(screen.fields[1].text, "92345");
}

TEST_F(EditingTest, RunAgainStartsInFieldOneWithTheLastTexts)
{
    Page(FormLines);
    Run("key Tab\ntype ab\nkey Enter\n");
    std::string error;
    // The script is loaded directly instead of through Run, so the second run goes on in the same
    // session, and Page is not called again, so the fields keep what the first run left.
    ASSERT_TRUE(LoadScriptText("type c\nkey Enter\n", error)) << error;
    RunInputScreen(screen);
    // A letter is accepted in a numeric field while editing; it is reported only when FieldNumber
    // reads the field.
    EXPECT_EQ(screen.fields[1].text, "c2345");
    EXPECT_EQ(screen.fields[2].text, "ab ");
    EXPECT_EQ(CurrentField(screen), 1);
}

TEST_F(EditingTest, PointerShownWhileTheCursorWaits)
{
    bool visible = false;
    // The action is carried out in the middle of the run, while the editor waits for a key. After
    // the run the pointer is hidden again, so a later check could not see this.
    RegisterScriptAction("look", [&](const std::string&) { visible = MousePointerVisible(); });
    Page(FormLines);
    Run("look\nkey Enter\n");
    EXPECT_TRUE(visible);
    EXPECT_FALSE(MousePointerVisible());
}

// The cursor cell of field 1 (row 2, column 5) alternates between its
// normal box (FieldBoxColour) and the swapped colours every BlinkPeriod
// passes; the device's virtual clock runs half a millisecond a pass.
TEST_F(EditingTest, CursorCellBlinksAndEndsInItsNormalStyle)
{
    std::vector<int16_t> seen;
    // Column 5 starts at x 32 and row 2 at y 38 + 20 = 58, so pixel (35, 61) lies inside the
    // cursor cell, near its top edge.
    RegisterScriptAction("look", [&](const std::string&) { seen.push_back(Pixel(35, 38 + 23)); });
    Page(FormLines);
    // The looks come about 250, 750 and 1250 ms into the run, so they meet the normal, the swapped
    // and again the normal phase.
    Run("wait 250\nlook\nwait 500\nlook\nwait 500\nlook\nkey Enter\n");
    EXPECT_EQ(seen,
              (std::vector<int16_t>{ScreenFieldBoxColour, ScreenFieldTextColour, ScreenFieldBoxColour}));
    EXPECT_EQ(Pixel(35, 38 + 23), ScreenFieldBoxColour);
}

TEST_F(EditingTest, WithoutMouseKeysStillWork)
{
    Page(FormLines);
    // "nomouse" stands in the script handed to the start, because it has to be known before
    // graphics begin.
    Run("nomouse\ntype 77\nkey Enter\n");
    EXPECT_EQ(screen.fields[1].text, "77345");
}

// Pages that the editor cannot put a cursor on: drawn, then the first key
// that ends a screen; every other key is passed over.
TEST_F(EditingTest, PageWithoutEditableFieldWaitsForAnEndingKey)
{
    // Labels alone, switches without a t or f, and no lines at all: none of these offers a cell
    // for the cursor.
    for (const auto& lines : {std::vector<std::string>{"\"Help\"", "\"text\""},
                              std::vector<std::string>{"\"x\" # #", "#"}, std::vector<std::string>{}}) {
        Page(lines);
        Run("type abc\nkey Tab\nkey Left\nkey Del\nkey F5\n");
        EXPECT_EQ(ExitKey(screen), "F5");
        // 0 means no field, as real fields start at 1.
        EXPECT_EQ(CurrentField(screen), 0);
        EXPECT_FALSE(MousePointerVisible());
    }
}

TEST_F(EditingTest, UpAndDownOnASingleRowStayInTheField)
{
    Page({"1 2 3"});
    // Tab goes to field 2 and Down stays there. The 9 fills its only cell and moves on to field 3,
    // Up stays there, and the 8 fills that and wraps round to field 1.
    Run("key Tab\nkey Down\ntype 9\nkey Up\ntype 8\nkey Enter\n");
    EXPECT_EQ(Texts(3), (std::vector<std::string>{"1", "9", "8"}));
    EXPECT_EQ(CurrentField(screen), 1);
}

TEST_F(EditingTest, BareSwitchIsPassedOver)
{
    // The bare switches still count as fields 2 and 4, with empty texts; only the cursor skips
    // them.
    Page({"1 # 2", "# 3"});
    Run("key Tab\ntype 5\nkey Down\ntype 6\nkey Left\nkey Left\ntype 7\nkey Enter\n");
    // 1 -> Tab -> 3 ("2"), typed 5 -> 5 ("3"), Down -> 1, typed 6 -> 3,
    // Left -> 1, Left -> 5, typed 7 -> 1.
    EXPECT_EQ(Texts(5), (std::vector<std::string>{"6", "", "5", "", "7"}));
    EXPECT_EQ(CurrentField(screen), 1);
}

// ---------------------------------------------------------------------------
// FieldNumber
// ---------------------------------------------------------------------------

const std::string LettersMessage = " INPUT SCREEN ERROR: Letters in Numeric field ";

class FieldNumberTest : public HeadlessSession {
protected:
    InputScreen screen{};

    // Builds a page by hand, without the editor: n numeric fields holding "1", with the field
    // under test as the last one. The valid neighbours make sure that a message can only come from
    // field n.
    double Read(int16_t kind, const std::string& text, int16_t n = 1)
    {
        Start("");
        FieldCount(screen) = std::max<int16_t>(n, 1);
        for (int16_t i = 1; i <= FieldCount(screen); ++i)
            screen.fields[i] = ScreenField{1, 1, NumberField, "1"};
        if (n >= 1) screen.fields[n] = ScreenField{1, 1, kind, text};
        return FieldNumber(screen, n);
    }

    bool Alarmed() const
    {
        // The alarm has to be switched off as well as on, so both log entries are needed.
        return log.find("sound 220\n") != std::string::npos && log.find("nosound") != std::string::npos;
    }
};

struct NumberCase {
    std::string text;
    double value;
};

class NumberAccepted : public FieldNumberTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberAccepted, ReadsWithoutMessage)
{
    EXPECT_EQ(Read(NumberField, GetParam().text), GetParam().value);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_FALSE(Alarmed());
}

// Blanks are dropped wherever they stand, so "1 2 3" reads 123 and "1 e +2" reads 100. A number
// too small for a double, such as 1e-999, counts as 0 without a message.
INSTANTIATE_TEST_SUITE_P(Cases, NumberAccepted,
                         testing::Values(NumberCase{"0.8  ", 0.8}, NumberCase{"1 2 3", 123},
                                         NumberCase{"  -4.5", -4.5}, NumberCase{"+2", 2},
                                         NumberCase{".5", 0.5}, NumberCase{"5.", 5}, NumberCase{"1e3", 1000},
                                         NumberCase{"2.5E-2", 0.025}, NumberCase{"1 e +2", 100},
                                         NumberCase{"-0", 0}, NumberCase{"1e-999", 0}));

class NumberRejected : public FieldNumberTest, public testing::WithParamInterface<std::string> {};

TEST_P(NumberRejected, ZeroWithMessageAndAlarm)
{
    // The 0 alone would not tell a rejected text from a typed 0; the message and the alarm do.
    EXPECT_EQ(Read(NumberField, GetParam(), 3), 0);
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{LettersMessage + " 3 "}));
    EXPECT_TRUE(Alarmed());
}

// Infinity, nan and hexadecimal forms are refused although the C library's strtod reads them, and
// so is a number too large for a double, unlike one too small. Tab and newline do not count as
// blanks. The last text is split in two because "\xa05" would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(Cases, NumberRejected,
                         testing::Values("     ", "", "1a", "abc", "1,5", "1.2.3", "--1", ".", "-", "e5",
                                         "1e", "1e+", "inf", "INF", "nan", "infinity", "0x1p3", "0x10",
                                         "1e999", "-1e999", "\t5", "5\n",
                                         "\xa0"
                                         "5"));

TEST_F(FieldNumberTest, MessageForFieldTwelveEndsWithTwelveAndABlank)
{
    // The field number takes two places and a blank follows: field 3 gives " 3 ", field 12 gives
    // "12 ".
    EXPECT_EQ(Read(NumberField, "x", 12), 0);
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{LettersMessage + "12 "}));
}

TEST_F(FieldNumberTest, NotANumericFieldGivesTheMessageAndTheValue)
{
    // The kind of the field is checked apart from its text, so a readable number in a text field
    // still comes back as 42, along with the message.
    EXPECT_EQ(Read(TextField, "42"), 42);
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{LettersMessage + " 1 "}));
    EXPECT_TRUE(Alarmed());
}

TEST_F(FieldNumberTest, FieldNumberOutsideThePageReadsZero)
{
    for (int16_t n : {int16_t{0}, int16_t{-1}, int16_t{51}}) {
        // Messages add up over the loop, so they are cleared to let the count of 1 below stand for
        // this field number alone.
        ShownMessages().clear();
        Start("");
        FieldCount(screen) = 1;
        // The one real field holds 7, so a read that slipped to it would show up as a value other
        // than 0.
        screen.fields[1] = ScreenField{1, 1, NumberField, "7"};
        EXPECT_EQ(FieldNumber(screen, n), 0) << n;
        EXPECT_EQ(ShownMessages().size(), 1u) << n;
    }
}

} // namespace
