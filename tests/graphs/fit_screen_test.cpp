// The Fit screen in other languages: its numbers with the language's decimal
// mark, its title within its room.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/graphs/measured.h"
#include "app/measurement/synthetic_trace.h"
#include "platform/text_map.h"
#include "tests/graphs/graphs_test.h"
#include "toolkit/translation/translation.h"

class FitScreen : public GraphScreens {
protected:
    void TearDown() override
    {
        ChooseLanguage("en");
        measured = Measurement{};
        GraphScreens::TearDown();
    }

    // The Fit screen of a viscous trace in `language`, left with Escape.
    void ShowFit(const char* language, const std::string& file)
    {
        StartGraphScreens("key Esc\n");
        ASSERT_TRUE(ChooseLanguage(language));
        m = 0.5;
        measured =
            SyntheticTrace({Viscous, 0.5, 20, 0.1, 0.05, 0, 0, Quantity::Position, 100, 0.05, 6, 0.01, 5});
        measured.file = file;
        measured.column = "x (m)";
        DisplayFitScreen();
    }
};

TEST_F(FitScreen, GermanNumbersHaveTheDecimalComma)
{
    ShowFit("de", "schwingung.csv");
    std::string screen;
    for (const std::string& line : TextMapWords()) screen += line + "\n";
    EXPECT_NE(screen.find("m = 0,5 kg"), std::string::npos) << screen;
    // a number of the table (k, b, RMS, AIC) with a comma, none with a point
    EXPECT_TRUE(std::regex_search(screen, std::regex("\\b20,0")) ||
                std::regex_search(screen, std::regex("\\b19,9")))
        << screen;
    EXPECT_FALSE(std::regex_search(screen, std::regex("[0-9]\\.[0-9]"))) << screen;
    EXPECT_NE(screen.find("N.s/m"), std::string::npos) << "units keep their point\n" << screen;
}

// A long title gives up the file name's end before the mass; a title too
// long even so is cut between characters.
TEST_F(FitScreen, LongRussianTitleKeepsTheMassOrIsCutBetweenCharacters)
{
    std::string longName;
    for (int i = 0; i < 70; ++i) longName += "ф"; // two bytes each
    ShowFit("ru", "/data/" + longName + ".csv");
    const std::vector<std::string> lines = TextMapWords();
    std::string title;
    for (const std::string& line : lines)
        if (line.find("Аппроксимация:") != std::string::npos) title = line;
    ASSERT_FALSE(title.empty());
    EXPECT_LE(CharacterCount(title), 73u) << title;
    EXPECT_NE(title.find("m = 0,5 кг"), std::string::npos) << title;
    EXPECT_NE(title.find("ф..."), std::string::npos) << title;
    for (size_t i = 0; i < title.size();) { // whole UTF-8 characters only
        const unsigned char lead = title[i];
        const size_t size = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
        ASSERT_NE(size, 0u) << "a continuation byte where a character should start, at " << i;
        ASSERT_LE(i + size, title.size());
        i += size;
    }
}
