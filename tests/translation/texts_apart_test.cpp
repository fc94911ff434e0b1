// The page's form of the catalogues: tables without entries, and each
// language's texts in a file of their own (catalogues.py --texts-apart),
// fetched at run time and given to LoadCatalogueTexts. Over the test
// catalogue xx, whose file TEXTS_APART_FOLDER/xx.txt the build writes.
#include "toolkit/translation/translation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string TextsOf(const std::string& code)
{
    std::ifstream in(std::string(TEXTS_APART_FOLDER) + "/" + code + ".txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct TextsApart : testing::Test {
    void TearDown() override { ChooseLanguage("en"); }
};

// Before its texts come the language is English, said so; once loaded it
// reads as the built-in tables do, plurals and the decimal comma included.
TEST_F(TextsApart, ALanguageIsEnglishUntilItsTextsAreLoaded)
{
    EXPECT_FALSE(ChooseLanguage("xx"));
    EXPECT_TRUE(TextsMissing("xx"));
    EXPECT_FALSE(TextsMissing("yy")); // no such catalogue: nothing to miss
    EXPECT_STREQ(Tr("Mass"), "Mass");
    EXPECT_EQ(DecimalMark(), '.');

    ASSERT_TRUE(LoadCatalogueTexts(TextsOf("xx")));
    ASSERT_TRUE(ChooseLanguage("xx"));
    EXPECT_FALSE(TextsMissing("xx"));
    EXPECT_STREQ(Tr("Mass"), "Masse");
    EXPECT_STREQ(Tr("Spring"), "Spring"); // fuzzy: not carried
    EXPECT_STREQ(Tr("Kept"), "Behalten");
    EXPECT_STREQ(Tr("Quote \" and \\ back"), "«Zitat» \" \\ ?? zwei Zeilen");
    EXPECT_STREQ(TrPlural("1 point", "{1} points", 5), "{1} punktów");
    EXPECT_STREQ(TrPlural("1 point", "{1} points", 22), "{1} punkty");
    EXPECT_EQ(DecimalMark(), ',');
    EXPECT_FALSE(ChooseLanguage("pt_BR")); // its texts were not loaded
}

// Whatever the network handed over: texts of no catalogue, or cut off
// anywhere, are refused or loaded whole, never read past their end.
TEST_F(TextsApart, TextsOfNoCatalogueOrCutOffAreRefused)
{
    const std::string texts = TextsOf("xx");
    ASSERT_GT(texts.size(), 20u);
    EXPECT_FALSE(LoadCatalogueTexts("yy" + texts.substr(2)));
    EXPECT_FALSE(LoadCatalogueTexts(""));
    EXPECT_FALSE(LoadCatalogueTexts(std::string("xx\0\0Masse\0\0", 12))); // an entry without English
    EXPECT_FALSE(LoadCatalogueTexts(std::string("xx\0Mass\0\0", 9)));     // an entry without a form
    for (size_t size = 0; size < texts.size(); ++size) {
        const bool loaded = LoadCatalogueTexts(texts.substr(0, size));
        if (!loaded) continue;
        EXPECT_EQ(texts.substr(size - 2, 2), std::string(2, '\0')) << size; // cut between two entries
        if (ChooseLanguage("xx")) Tr("Mass");
    }
    ASSERT_TRUE(LoadCatalogueTexts(texts));
    ASSERT_TRUE(ChooseLanguage("xx"));
    EXPECT_STREQ(Tr("Mass"), "Masse");
}

} // namespace
