// screens_test.cpp: the four screens of the shell as built: line lengths,
// the input fields' places, widths and start texts, and the menus' first
// letters.
// What they look like is checked by the golden pictures of the replay cases.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/model/model.h"
#include "app/shell/shell.h"
#include "tests/support/data_screen_values.h"
#include "tests/support/session.h"
#include "toolkit/interaction/input_screen.h"
#include "toolkit/interaction/menu.h"
#include "toolkit/plotting/settings.h"

struct ExpectedField {
    int16_t row, column;
    const char* text;
};

static void ExpectFields(const InputScreen& screen, const std::vector<ExpectedField>& fields)
{
    for (size_t n = 1; n <= fields.size(); ++n) {
        const ScreenField& field = screen.fields[n];
        const ExpectedField& want = fields[n - 1];
        EXPECT_EQ(field.kind, NumberField) << "field " << n;
        EXPECT_EQ(field.row, want.row) << "field " << n;
        EXPECT_EQ(field.column, want.column) << "field " << n;
        EXPECT_EQ(field.text, want.text) << "field " << n;
    }
    EXPECT_NE(screen.fields[fields.size() + 1].kind, NumberField);
}

static void ExpectLengths(const std::vector<size_t>& lengths)
{
    for (size_t line = 1; line <= lengths.size(); ++line)
        EXPECT_EQ(ScreenLines[line].size(), lengths[line - 1]) << "line " << line;
}

TEST(DataScreen, LinesAndSixNumericFieldsInColumn43)
{
    BuildDataScreen();
    ExpectLengths({28, 57, 57, 57, 57, 57, 56, 57, 57, 57, 57, 57});
    ExpectFields(dataScreen, {{4, 43, "0.2  "},
                              {5, 43, "0.8  "},
                              {6, 43, "0.0  "},
                              {7, 43, "0.1  "},
                              {10, 43, "0.5  "},
                              {11, 43, "0    "}});
    // The model's tests compute with these values as the screen shows them.
    const ParameterValues& first = DataScreenFirstValues;
    const double values[] = {first.m, first.k, first.b, first.dt, first.x0, first.v0};
    for (int16_t n = 1; n <= 6; ++n) EXPECT_EQ(FieldNumber(dataScreen, n), values[n - 1]) << "field " << n;
}

TEST(OptionsScreen, FieldsTakeTheirWidthsFromTheSettingsAtBuildTime)
{
    SetDefaults();
    BuildOptionsScreen();
    ExpectLengths({29, 0, 0, 69, 22, 20, 20, 42, 0, 67, 31, 30, 31, 29, 42, 0, 61, 57, 29});
    EXPECT_EQ(ScreenLines[8], "    \"Enter the code for the one you want\"3");
    EXPECT_EQ(ScreenLines[15], "\"    Enter the code for the one you want\"1");
    EXPECT_EQ(ScreenLines[19], "            \"Time delay =\"5++");
    ExpectFields(optionsScreen, {{8, 42, "3"}, {15, 42, "1"}, {19, 27, "5  "}});
}

TEST(TitleAndHelpScreens, LinesAsListedAndLabelsOnly)
{
    BuildTitleScreen();
    ExpectLengths({30, 52, 0, 76, 76, 76, 75, 77, 46, 0, 0, 0, 75, 0, 76, 75, 46, 0, 74, 21});
    EXPECT_EQ(ScreenLines[13], " \"" + std::string(72, '-') + "\"");
    for (int16_t n = 1; n <= FieldCount(titleScreen); ++n) EXPECT_EQ(titleScreen.fields[n].kind, LabelField);
    BuildHelpScreen();
    ExpectLengths({70, 0, 71, 71, 71, 62, 0, 72, 72, 0, 72, 70, 62, 0, 34, 0, 61, 0});
    EXPECT_EQ(ScreenLines[17], R"( "  QUIT:  Ends the program and returns to the desktop.     ")");
    for (int16_t n = 1; n <= FieldCount(helpScreen); ++n) EXPECT_EQ(helpScreen.fields[n].kind, LabelField);
}

// Each item of the program's two menus is chosen by its first letter, in
// either case: a letter that two labels shared would choose only the first.
class Menus : public HeadlessSession {};

TEST_F(Menus, EachItemIsChosenByItsFirstLetter)
{
    BuildMainMenu();
    BuildGraphMenu();
    EXPECT_EQ(mainMenu.count, 5);
    EXPECT_EQ(graphMenu.count, 6);
    EXPECT_EQ(mainMenu.selected, 1);
    EXPECT_EQ(graphMenu.selected, 1);
    for (const MenuBar* built : {&mainMenu, &graphMenu}) {
        for (int16_t i = 1; i <= built->count; ++i) {
            const std::string& label = built->labels[i];
            ASSERT_FALSE(label.empty()) << "item " << i;
            for (const char letter : {static_cast<char>(std::tolower(label[0])), label[0]}) {
                MenuBar menu = *built;
                Restart(std::string("key ") + letter);
                RunMenu(menu);
                EXPECT_EQ(menu.selected, i) << "\"" << label << "\" by " << letter;
            }
        }
    }
}

TEST(GraphMenuHelp, SummaryFitsTheMessageBar)
{
    EXPECT_LE(std::string(GraphMenuSummary).size(), 78u); // 80 cut, and the bar shows 78 from pixel 11
}

// The methods lab: two more items after "Values", each item's action by
// its place, and a Help line naming them; without the lab, as above.
TEST_F(Menus, LabGraphMenuAddsCompareAndOrderAfterValues)
{
    startPreset.lab = true;
    BuildGraphMenu();
    for (int16_t i = 1; i <= graphMenu.count; ++i) {
        MenuBar menu = graphMenu;
        Restart(std::string("key ") + graphMenu.labels[i][0]);
        RunMenu(menu);
        EXPECT_EQ(menu.selected, i) << graphMenu.labels[i];
    }
    const char* const labels[] = {"X,V vs T", "Phase plot", "Values", "Compare",
                                  "Order",    "Set data",   "Help",   "Main Menu"};
    const int16_t actions[] = {GraphTime,  GraphPhase,   GraphValues, GraphCompare,
                               GraphOrder, GraphSetData, GraphHelp,   GraphMainMenu};
    ASSERT_EQ(graphMenu.count, 8);
    for (int16_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(graphMenu.labels[i], labels[i - 1]);
        EXPECT_EQ(GraphMenuAction(i), actions[i - 1]) << "item " << i;
    }
    const std::string help = LabGraphMenuSummary;
    EXPECT_LE(help.size(), 78u);
    EXPECT_NE(help.find("Compare"), std::string::npos);
    EXPECT_NE(help.find("Order"), std::string::npos);

    startPreset.lab = false;
    BuildGraphMenu();
    EXPECT_EQ(graphMenu.count, 6);
    for (int16_t i = 1; i <= 6; ++i) EXPECT_EQ(GraphMenuAction(i), i);
}
