// Markup and model: ScreenLines text into InputScreen records.
#include <gtest/gtest.h>

#include "toolkit/interaction/input_screen.h"

namespace {

// Rows and columns count from 1, and the text includes the blanks left by fill marks, so its
// length is the field's width.
struct Expected {
    int16_t row, column, kind;
    std::string text;
};

// Builds a page from the given lines (line 1 first).
InputScreen Build(const std::vector<std::string>& lines)
{
    for (auto& line : ScreenLines) line.clear();
    // Lines beyond the table are not stored, but the full count is still passed on, so
    // BuildInputScreen has to limit it itself.
    for (size_t i = 0; i < lines.size() && i < ScreenLineCount; ++i) ScreenLines[i + 1] = lines[i];
    InputScreen screen;
    BuildInputScreen(screen, static_cast<int16_t>(lines.size()));
    return screen;
}

void ExpectFields(const InputScreen& screen, const std::vector<Expected>& expected)
{
    // A wrong count ends this helper at once, so the loop does not compare records that were not
    // built. The calling test still goes on.
    ASSERT_EQ(FieldCount(screen), static_cast<int16_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const ScreenField& f = screen.fields[i + 1];
        SCOPED_TRACE("field " + std::to_string(i + 1));
        EXPECT_EQ(f.row, expected[i].row);
        EXPECT_EQ(f.column, expected[i].column);
        EXPECT_EQ(f.kind, expected[i].kind);
        EXPECT_EQ(f.text, expected[i].text);
    }
}

TEST(BuildInputScreen, ExampleLineGivesNumberFirstThenTwoLabels)
{
    // The opening quote is in column 13, so the label fills columns 14 to 40; after the closing
    // quote and a blank the number starts in 43, and the unit's text in 50.
    const std::string line5 =
        std::string(12, ' ') + "\"Spring Constant       k  = \" 0.8++ \"N/m\"" + std::string(4, ' ');
    const InputScreen s = Build({"", "", "", "", line5});
    ExpectFields(s, {{5, 43, NumberField, "0.8  "},
                     {5, 14, LabelField, "Spring Constant       k  = "},
                     {5, 50, LabelField, "N/m"}});
    // The blank before the closing quote belongs to the label; without it the size would be 26.
    EXPECT_EQ(s.fields[2].text.size(), 27u);
}

TEST(BuildInputScreen, HeaderAfterBuild)
{
    const InputScreen s = Build({"\"a\" 1"});
    // Slot 0 holds no field of the page, which is why the fields start at 1. No field is current
    // until the editor runs.
    EXPECT_EQ(s.fields[0].column, 0);
    EXPECT_EQ(CurrentField(s), 0);
    EXPECT_EQ(ExitKey(s), " ");
}

TEST(BuildInputScreen, LineCountZeroOrLessGivesNoFields)
{
    for (int16_t lineCount : {0, -1, -32768}) {
        ScreenLines[1] = "\"label\" 12";
        InputScreen s;
        BuildInputScreen(s, lineCount);
        EXPECT_EQ(FieldCount(s), 0);
        EXPECT_EQ(CurrentField(s), 0);
        EXPECT_EQ(ExitKey(s), " ");
    }
}

// One line each: what it yields.
struct LineCase {
    const char* name;
    std::string line;
    std::vector<Expected> fields;
};

class MarkupLine : public testing::TestWithParam<LineCase> {};

TEST_P(MarkupLine, Yields)
{
    ExpectFields(Build({GetParam().line}), GetParam().fields);
}

// A number or text runs up to the next blank, so a quote inside it starts no label: "12\"kg\"" is
// one number field. After a label's closing quote a field may follow directly, as the 12 in column
// 5 does. A switch keeps one capital letter, so "#true" gives "T". A character that starts nothing
// is skipped by itself, which is why "*5" still yields a number in column 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupLine,
    testing::Values(
        LineCase{"Empty", "", {}}, LineCase{"Blanks", "      ", {}},
        LineCase{"FieldAtEndOfLine", "x 0.5", {{1, 1, TextField, "x"}, {1, 3, NumberField, "0.5"}}},
        LineCase{"EmptyLabel", "  \"\"", {{1, 4, LabelField, ""}}},
        LineCase{"LabelThenDigits", "\"m=\"12", {{1, 5, NumberField, "12"}, {1, 2, LabelField, "m="}}},
        LineCase{"DigitsThenQuotedUnit",
                 "12\"kg\" 3",
                 {{1, 1, NumberField, "12\"kg\""}, {1, 8, NumberField, "3"}}},
        LineCase{"MinusStartsNumber", "-4.5", {{1, 1, NumberField, "-4.5"}}},
        LineCase{"PointStartsNumber", ".25+", {{1, 1, NumberField, ".25 "}}},
        LineCase{"WordIsText", "abc@@@", {{1, 1, TextField, "abc   "}}},
        LineCase{"ThreeFillMarks", "@@@", {{1, 1, TextField, "   "}}},
        LineCase{"StarThenDigit", "*5", {{1, 2, NumberField, "5"}}},
        LineCase{"BareSwitch", "# 1", {{1, 1, SwitchField, ""}, {1, 3, NumberField, "1"}}},
        LineCase{"SwitchX", "#x", {{1, 1, SwitchField, "X"}}},
        LineCase{"SwitchLowerT", "#true", {{1, 1, SwitchField, "T"}}},
        LineCase{"SwitchF", "#F", {{1, 1, SwitchField, "F"}}},
        LineCase{"LabelKeepsMarks", "\"#@+9\"", {{1, 2, LabelField, "#@+9"}}},
        LineCase{"UnclosedLabel", "\"open end", {{1, 2, LabelField, "open end"}}},
        LineCase{"NothingStarters", "! $ * : ? { ~", {}},
        LineCase{"HighCharacterStartsNothing", "\xe9 7", {{1, 3, NumberField, "7"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The last character of the line must be taken in, and no blank cell added after it.
TEST(BuildInputScreen, FieldAtEndOfLineIsThreeCells)
{
    const InputScreen s = Build({"\"x\" 0.5"});
    ASSERT_EQ(FieldCount(s), 2);
    EXPECT_EQ(s.fields[1].text, "0.5");
    EXPECT_EQ(s.fields[1].column, 5);
}

TEST(BuildInputScreen, EditableFieldsNumberedLineByLineWithLabelsBetween)
{
    const InputScreen s = Build({
        "\"A\" 1 \"B\" abc",
        "\"C\"",
        "#t \"D\" 2.5 \"E\"",
    });
    // Editable fields come first, numbered across the whole page, and the labels follow from 5 to
    // 9. The editor can thus step through the low numbers without meeting a label.
    ExpectFields(s, {{1, 5, NumberField, "1"},
                     {1, 11, TextField, "abc"},
                     {3, 1, SwitchField, "T"},
                     {3, 8, NumberField, "2.5"},
                     {1, 2, LabelField, "A"},
                     {1, 8, LabelField, "B"},
                     {2, 2, LabelField, "C"},
                     {3, 5, LabelField, "D"},
                     {3, 13, LabelField, "E"}});
}

// The fill marks become blanks in the field's text, not in ScreenLines, so the same lines can be
// built again.
TEST(BuildInputScreen, LinesStayAsWritten)
{
    Build({"abc@@@ 1+++"});
    EXPECT_EQ(ScreenLines[1], "abc@@@ 1+++");
}

TEST(BuildInputScreen, RebuildReplacesEverything)
{
    InputScreen s = Build({"1 2 3 4"});
    // The edited text, the exit key and the three extra fields are all leftovers that the second
    // build must replace.
    s.fields[1].text = "9";
    ExitKey(s) = "escape";
    ScreenLines[1] = "5";
    BuildInputScreen(s, 1);
    ExpectFields(s, {{1, 1, NumberField, "5"}});
    EXPECT_EQ(ExitKey(s), " ");
}

// Outside the model: more than 50 fields, lineCount above 25, lines over
// 80 characters. What fits is built; nothing is written past the tables.
TEST(BuildInputScreen, MoreThanFiftyFieldsKeepsTheFirstFifty)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) lines.push_back("1 2 3"); // 75 fields
    const InputScreen s = Build(lines);
    // Sixteen lines of three give 48 fields, so numbers 49 and 50 are the first two of row 17, in
    // columns 1 and 3.
    ASSERT_EQ(FieldCount(s), MaxScreenFields);
    EXPECT_EQ(s.fields[50].row, 17);
    EXPECT_EQ(s.fields[50].column, 3);
}

TEST(BuildInputScreen, LineCountAboveTwentyFiveReadsTwentyFive)
{
    // The one field sits on the last line, so reading too few lines would miss it.
    for (int i = 1; i <= ScreenLineCount; ++i) ScreenLines[i] = (i == 25) ? "7" : "";
    InputScreen s;
    BuildInputScreen(s, 1000);
    ExpectFields(s, {{25, 1, NumberField, "7"}});
}

TEST(BuildInputScreen, LongLineReadUpToEightyCharacters)
{
    // The digits start in column 79, so just two of them fit before the limit of 80.
    const InputScreen s = Build({std::string(78, ' ') + "12345"});
    ExpectFields(s, {{1, 79, NumberField, "12"}});
}

TEST(UpperCaseText, LettersOnlyAndCutToEighty)
{
    // The underscore and the brace lie right beside the letter ranges in ASCII, where a range test
    // that is off by one would change them.
    std::string text = "aZ9_{~xy";
    UpperCaseText(text);
    EXPECT_EQ(text, "AZ9_{~XY");
    std::string longText(90, 'q');
    // The text is changed in place, and the cut shortens the caller's string from 90 characters to
    // 80.
    UpperCaseText(longText);
    EXPECT_EQ(longText, std::string(80, 'Q'));
}

TEST(FirstChar, GivesTheCharacter)
{
    EXPECT_EQ(FirstChar("k"), 'k');
    // An empty string gives the null character, so callers need no length check first.
    EXPECT_EQ(FirstChar(""), '\0');
}

} // namespace
