// Every character a translation shows has a glyph of its own in the
// built-in font: each catalogue's translated texts (po/*.po), and the
// characters the languages are known to need before their catalogues
// exist. A character without one would show as the replacement glyph.
#include "font.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A character without a glyph, and where it was met.
struct Missing {
    char32_t code;
    std::string where;
};

void Check(std::string_view text, const std::string& where, std::vector<Missing>& missing)
{
    for (size_t at = 0; at < text.size();) {
        const char32_t code = Utf8Next(text, at);
        if (code >= 0x20 && !HasGlyph(code)) missing.push_back({code, where});
    }
}

std::string Describe(const std::vector<Missing>& missing)
{
    std::string text;
    for (const Missing& m : missing) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(m.code));
        std::string character;
        Utf8Append(character, m.code);
        text += code + character + " in " + m.where + "\n";
    }
    return text;
}

// The quoted texts of a catalogue's msgstr lines and their continuations,
// escapes left as they are (they are ASCII).
std::vector<Missing> CheckCatalogue(const std::filesystem::path& path)
{
    std::vector<Missing> missing;
    std::ifstream in(path);
    bool translated = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("msgstr", 0) == 0)
            translated = true;
        else if (line.empty() || line[0] != '"')
            translated = false;
        const size_t open = line.find('"'), close = line.rfind('"');
        if (translated && open != std::string::npos && close > open)
            Check(std::string_view(line).substr(open + 1, close - open - 1),
                  path.filename().string() + ":" + std::to_string(number), missing);
    }
    return missing;
}

TEST(GlyphCheck, EveryCharacterTheLanguagesNeedHasAGlyph)
{
    // Latin-1, the Latin letters of Polish and Turkish, Cyrillic of Russian
    // and Ukrainian, Greek with its accents, and the punctuation and signs
    // the catalogues write.
    const char* const needed[] = {
        "\xC2\xA0\xC2\xA1\xC2\xA2\xC2\xA3\xC2\xA4\xC2\xA5\xC2\xA6\xC2\xA7\xC2\xA8\xC2\xA9\xC2\xAA\xC2\xAB"
        "\xC2\xAC\xC2\xAD\xC2\xAE\xC2\xAF\xC2\xB0\xC2\xB1\xC2\xB2\xC2\xB3\xC2\xB4\xC2\xB5\xC2\xB6\xC2\xB7"
        "\xC2\xB8\xC2\xB9\xC2\xBA\xC2\xBB\xC2\xBC\xC2\xBD\xC2\xBE\xC2\xBF",
        "\xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\x84\xC3\x85\xC3\x86\xC3\x87\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B"
        "\xC3\x8C\xC3\x8D\xC3\x8E\xC3\x8F\xC3\x90\xC3\x91\xC3\x92\xC3\x93\xC3\x94\xC3\x95\xC3\x96\xC3\x97"
        "\xC3\x98\xC3\x99\xC3\x9A\xC3\x9B\xC3\x9C\xC3\x9D\xC3\x9E\xC3\x9F",
        "\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA4\xC3\xA5\xC3\xA6\xC3\xA7\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB"
        "\xC3\xAC\xC3\xAD\xC3\xAE\xC3\xAF\xC3\xB0\xC3\xB1\xC3\xB2\xC3\xB3\xC3\xB4\xC3\xB5\xC3\xB6\xC3\xB7"
        "\xC3\xB8\xC3\xB9\xC3\xBA\xC3\xBB\xC3\xBC\xC3\xBD\xC3\xBE\xC3\xBF",
        // U+0100..U+017F
        "\xC4\x80\xC4\x81\xC4\x82\xC4\x83\xC4\x84\xC4\x85\xC4\x86\xC4\x87\xC4\x88\xC4\x89\xC4\x8A\xC4\x8B"
        "\xC4\x8C\xC4\x8D\xC4\x8E\xC4\x8F\xC4\x90\xC4\x91\xC4\x92\xC4\x93\xC4\x94\xC4\x95\xC4\x96\xC4\x97"
        "\xC4\x98\xC4\x99\xC4\x9A\xC4\x9B\xC4\x9C\xC4\x9D\xC4\x9E\xC4\x9F\xC4\xA0\xC4\xA1\xC4\xA2\xC4\xA3"
        "\xC4\xA4\xC4\xA5\xC4\xA6\xC4\xA7\xC4\xA8\xC4\xA9\xC4\xAA\xC4\xAB\xC4\xAC\xC4\xAD\xC4\xAE\xC4\xAF"
        "\xC4\xB0\xC4\xB1\xC4\xB2\xC4\xB3\xC4\xB4\xC4\xB5\xC4\xB6\xC4\xB7\xC4\xB8\xC4\xB9\xC4\xBA\xC4\xBB"
        "\xC4\xBC\xC4\xBD\xC4\xBE\xC4\xBF\xC5\x80\xC5\x81\xC5\x82\xC5\x83\xC5\x84\xC5\x85\xC5\x86\xC5\x87"
        "\xC5\x88\xC5\x89\xC5\x8A\xC5\x8B\xC5\x8C\xC5\x8D\xC5\x8E\xC5\x8F\xC5\x90\xC5\x91\xC5\x92\xC5\x93"
        "\xC5\x94\xC5\x95\xC5\x96\xC5\x97\xC5\x98\xC5\x99\xC5\x9A\xC5\x9B\xC5\x9C\xC5\x9D\xC5\x9E\xC5\x9F"
        "\xC5\xA0\xC5\xA1\xC5\xA2\xC5\xA3\xC5\xA4\xC5\xA5\xC5\xA6\xC5\xA7\xC5\xA8\xC5\xA9\xC5\xAA\xC5\xAB"
        "\xC5\xAC\xC5\xAD\xC5\xAE\xC5\xAF\xC5\xB0\xC5\xB1\xC5\xB2\xC5\xB3\xC5\xB4\xC5\xB5\xC5\xB6\xC5\xB7"
        "\xC5\xB8\xC5\xB9\xC5\xBA\xC5\xBB\xC5\xBC\xC5\xBD\xC5\xBE\xC5\xBF",
        // U+0400..U+045F, Ґ ґ
        "\xD0\x80\xD0\x81\xD0\x82\xD0\x83\xD0\x84\xD0\x85\xD0\x86\xD0\x87\xD0\x88\xD0\x89\xD0\x8A\xD0\x8B"
        "\xD0\x8C\xD0\x8D\xD0\x8E\xD0\x8F\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97"
        "\xD0\x98\xD0\x99\xD0\x9A\xD0\x9B\xD0\x9C\xD0\x9D\xD0\x9E\xD0\x9F\xD0\xA0\xD0\xA1\xD0\xA2\xD0\xA3"
        "\xD0\xA4\xD0\xA5\xD0\xA6\xD0\xA7\xD0\xA8\xD0\xA9\xD0\xAA\xD0\xAB\xD0\xAC\xD0\xAD\xD0\xAE\xD0\xAF"
        "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4\xD0\xB5\xD0\xB6\xD0\xB7\xD0\xB8\xD0\xB9\xD0\xBA\xD0\xBB"
        "\xD0\xBC\xD0\xBD\xD0\xBE\xD0\xBF\xD1\x80\xD1\x81\xD1\x82\xD1\x83\xD1\x84\xD1\x85\xD1\x86\xD1\x87"
        "\xD1\x88\xD1\x89\xD1\x8A\xD1\x8B\xD1\x8C\xD1\x8D\xD1\x8E\xD1\x8F\xD1\x90\xD1\x91\xD1\x92\xD1\x93"
        "\xD1\x94\xD1\x95\xD1\x96\xD1\x97\xD1\x98\xD1\x99\xD1\x9A\xD1\x9B\xD1\x9C\xD1\x9D\xD1\x9E\xD1\x9F"
        "\xD2\x90\xD2\x91",
    };
    std::vector<Missing> missing;
    for (const char* text : needed) Check(text, "the list of needed characters", missing);
    EXPECT_TRUE(missing.empty()) << Describe(missing);
}

TEST(GlyphCheck, EveryCharacterOfEveryCatalogueHasAGlyph)
{
    const std::filesystem::path folder = std::filesystem::path(PENDRAVIK_SOURCE_DIR) / "po";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no catalogues yet";
    std::vector<Missing> missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".po") {
            const std::vector<Missing> found = CheckCatalogue(entry.path());
            missing.insert(missing.end(), found.begin(), found.end());
        }
    EXPECT_TRUE(missing.empty()) << Describe(missing);
}

// The check itself: a catalogue with a character the font lacks is caught,
// on its msgstr and its continuation lines, not on a comment or msgid.
TEST(GlyphCheck, ACatalogueCharacterWithoutAGlyphIsNamed)
{
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "xx.po";
    std::ofstream(path) << "# \xE4\xB8\xAD comment\n"
                           "msgid \"\xE4\xB8\xAD\"\n"
                           "msgstr \"\"\n"
                           "\"ok \xC3\xA9\\n\"\n"
                           "\"\xE2\x98\x83\"\n"
                           "\n"
                           "msgid \"b\"\n"
                           "msgstr[0] \"x\xE4\xB8\xAD\"\n";
    const std::vector<Missing> missing = CheckCatalogue(path);
    ASSERT_EQ(missing.size(), 2u) << Describe(missing);
    EXPECT_EQ(missing[0].code, 0x2603u);
    EXPECT_EQ(missing[0].where, "xx.po:5");
    EXPECT_EQ(missing[1].code, 0x4E2Du);
    EXPECT_EQ(missing[1].where, "xx.po:8");
}

} // namespace
