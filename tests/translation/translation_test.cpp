// The lookup, the plurals, the placeholders and the language choice, over
// the test catalogues xx (a comma language with three plural forms) and pt_BR.
#include "toolkit/translation/translation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The chosen language outlives a test, so each test of this fixture hands English back, even when
// an ASSERT ended it early.
struct English : testing::Test {
    void TearDown() override { ChooseLanguage("en"); }
};

TEST_F(English, ReturnsTheVeryTextGivenAndAPointDecimal)
{
    const char* text = "Mass";
    // On two char pointers EXPECT_EQ compares addresses: English must return the caller's own
    // pointer, not a copy. The EXPECT_STREQ checks compare the characters.
    EXPECT_EQ(Tr(text), text);
    EXPECT_EQ(LanguageCode(), "en");
    EXPECT_EQ(DecimalMark(), '.');
    EXPECT_EQ(LocalDecimal("1.5"), "1.5");
    EXPECT_STREQ(TrPlural("1 point", "{1} points", 1), "1 point");
    // In English only 1 takes the singular, so 0 gets the plural form. The {1} stays in the
    // result, as TrPlural picks a form without filling it in.
    EXPECT_STREQ(TrPlural("1 point", "{1} points", 0), "{1} points");
}

TEST_F(English, ACatalogueGivesTranslatedEntriesOnly)
{
    ASSERT_TRUE(ChooseLanguage("xx"));
    EXPECT_STREQ(Tr("Mass"), "Masse");
    EXPECT_STREQ(Tr("Spring"), "Spring");   // fuzzy
    EXPECT_STREQ(Tr("Damping"), "Damping"); // untranslated
    EXPECT_STREQ(Tr("Not in it"), "Not in it");
    EXPECT_STREQ(Tr("Quote \" and \\ back"), "«Zitat» \" \\ ?? zwei Zeilen");
    EXPECT_EQ(DecimalMark(), ',');
    // Each decimal point in the text is replaced, here in two numbers at once, while sign,
    // exponent and space stay as they are.
    EXPECT_EQ(LocalDecimal("-1.5e-3 2.25"), "-1,5e-3 2,25");
}

// A text found only in a place left out (another program's), or only in
// the desktop entry, is not carried; one found there and elsewhere is.
TEST_F(English, TextsOfOtherPlacesAreLeftOut)
{
    ASSERT_TRUE(ChooseLanguage("xx"));
    EXPECT_STREQ(Tr("Left out"), "Left out");
    EXPECT_STREQ(Tr("Desktop only"), "Desktop only");
    EXPECT_STREQ(Tr("Kept"), "Behalten");
}

TEST_F(English, PluralFormsFollowTheCataloguesRule)
{
    ASSERT_TRUE(ChooseLanguage("xx"));
    // 1 and 21 take the first form, 2, 4 and 22 the second, the rest the third. 11 and 12 show
    // that the last digit alone does not decide: 12 ends in 2 like 22, yet takes the form of 5.
    const std::map<unsigned long, std::string> forms = {
        {1, "{1} punkt"},    {2, "{1} punkty"}, {4, "{1} punkty"},  {5, "{1} punktów"}, {11, "{1} punktów"},
        {12, "{1} punktów"}, {21, "{1} punkt"}, {22, "{1} punkty"}, {0, "{1} punktów"}};
    for (const auto& [n, form] : forms) EXPECT_EQ(TrPlural("1 point", "{1} points", n), form) << n;
    ASSERT_TRUE(ChooseLanguage("pt_BR"));
    EXPECT_STREQ(TrPlural("1 point", "{1} points", 0), "{1} points"); // not in pt_BR: English's rule
}

TEST_F(English, CodesAsUsersAndTheEnvironmentWriteThem)
{
    // Encoding and modifier are dropped, "-" counts as "_", and a territory without a catalogue
    // falls back to one of the same language, so pt and pt_PT both reach pt_BR. C and POSIX mean
    // English.
    const std::map<std::string, std::string> chosen = {
        {"xx", "xx"},       {"xx_YY.UTF-8", "xx"}, {"xx-YY", "xx"}, {"xx@euro", "xx"},
        {"pt_BR", "pt_BR"}, {"pt-BR", "pt_BR"},    {"pt", "pt_BR"}, {"pt_PT.UTF-8", "pt_BR"},
        {"C", "en"},        {"POSIX", "en"},       {"en", "en"},    {"en_GB.UTF-8", "en"},
        {"C.UTF-8", "en"}};
    for (const auto& [code, catalogue] : chosen) {
        // Starting from xx makes an "en" result show that the call really switched, not that
        // English was still in force.
        ChooseLanguage("xx_ZZ");
        EXPECT_TRUE(ChooseLanguage(code)) << code;
        EXPECT_EQ(LanguageCode(), catalogue) << code;
    }
    // A refused code does not keep the language chosen before: the call returns false and leaves
    // English. "x" shows that the beginning of a catalogue's code is not enough to match it.
    for (const char* unknown : {"zz", "de", "x", "?"}) {
        ChooseLanguage("xx");
        EXPECT_FALSE(ChooseLanguage(unknown)) << unknown;
        EXPECT_EQ(LanguageCode(), "en") << unknown;
        EXPECT_STREQ(Tr("Mass"), "Mass");
    }
}

TEST(Languages, EnglishFirstThenEachCatalogueByItsOwnName)
{
    auto languages = Languages();
    // ASSERT, not EXPECT, because the lines below index the list and would read past a shorter
    // one.
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_STREQ(languages[0].code, "en");
    EXPECT_STREQ(languages[1].code, "pt_BR");
    EXPECT_STREQ(languages[1].name, "Português");
    EXPECT_STREQ(languages[2].name, "Ixish");
}

TEST(Environment, LanguageListThenTheLocaleAsGettextReadsThem)
{
    struct Case {
        std::map<std::string, std::string> variables;
        std::string language;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG; a variable set to "" counts as unset.
    // The locale comes back as written, encoding included, whereas from LANGUAGE only the one
    // chosen entry is returned.
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "xx_YY.UTF-8"}}, "xx_YY.UTF-8"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "pt_BR"}}, "pt_BR"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "pt_BR"}, {"LC_ALL", "xx"}}, "xx"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}}, "en_US.UTF-8"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zz:xx:pt"}}, "xx"}, // the first with a catalogue
        {{{"LANG", "xx"}, {"LANGUAGE", "en:xx"}}, "en"},             // English asked first
        {{{"LANG", "xx"}, {"LANGUAGE", "zz::"}}, "xx"},              // none usable: the locale
        {{{"LANG", "C"}, {"LANGUAGE", "xx"}}, "C"},                  // the C locale ignores LANGUAGE
        {{{"LANGUAGE", "xx"}}, ""},                                  // as does no locale at all
    };
    for (const Case& c : cases) {
        // A static local can be used in the lambda without a capture, and a lambda without
        // captures converts to a plain function pointer. It is set anew for each case.
        static const std::map<std::string, std::string>* current;
        current = &c.variables;
        auto get = [](const char* name) -> const char* {
            auto found = current->find(name);
            // An absent variable gives a null pointer, as getenv does, which keeps it distinct
            // from one set to "". The pointer otherwise returned stays valid because the map in
            // cases outlives the call.
            return found == current->end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(EnvironmentLanguage(get), c.language) << c.language;
    }
}

TEST(Fill, PlaceholdersByNumberInAnyOrder)
{
    // Numbers start at 1 and two values are given, so {3} and {0} stay as written, as do empty or
    // unclosed braces. A doubled brace stands for one literal brace: "{{1}" becomes "{" followed
    // by the plain text "1}".
    const std::map<std::string, std::string> filled = {{"{1} of {2}", "a of b"},
                                                       {"{2}: {1}", "b: a"},
                                                       {"{1}{1}", "aa"},
                                                       {"{{1}", "{1}"},
                                                       {"{3} {0} {} {x", "{3} {0} {} {x"},
                                                       {"", ""},
                                                       {"{", "{"},
                                                       {"end {2", "end {2"}};
    for (const auto& [pattern, text] : filled) EXPECT_EQ(Fill(pattern, {"a", "b"}), text) << pattern;
    ASSERT_TRUE(ChooseLanguage("xx"));
    // The text is looked up with its placeholders still in it and filled afterwards, which lets
    // the translation swap the order: 3 and 7 come out as "7: 3".
    EXPECT_EQ(Fill(Tr("{1} of {2}"), {"3", "7"}), "7: 3");
    // This test has no fixture to restore English, so it does so itself.
    ChooseLanguage("en");
}

} // namespace
