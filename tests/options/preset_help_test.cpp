// preset_help_test.cpp: the --help lines made from the tables of options:
// their wrapping, and the preset's lines, each name with its start-up value.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/model/model.h"
#include "app/options/command_line.h"
#include "app/options/preset_text.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(HelpEntry, WrapsWithinTheLineAndIndentsToTheColumn)
{
    const std::string keep = std::string("(default") + HelpKeepTogether + "0.15)";
    const struct {
        std::string lead, text;
        std::vector<std::string> lines;
    } cases[] = {
        {"  --m X", "mass, kg", {"  --m X     mass, kg"}},
        {"  --convergence", "rows", {"  --convergence", "            rows"}}, // the lead reaches the column
        {"  --a",
         std::string(60, 'w') + " " + std::string(20, 'v'),
         {"  --a       " + std::string(60, 'w'), "            " + std::string(20, 'v')}},
        {"  --b",
         std::string(60, 'w') + " " + keep,
         {"  --b       " + std::string(60, 'w'), "            (default 0.15)"}},  // never "(default" alone
        {"  --c", std::string(90, 'w'), {"  --c       " + std::string(90, 'w')}}, // a word longer than a line
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(HelpEntry(c.lead, c.text, 12)), c.lines) << c.lead;
}

// Each name of the language is an option with a line of help, and the
// default a number names is the start-up value that the word with it gives.
TEST(PresetHelp, EachNameIsListedWithItsStartUpValue)
{
    const std::vector<OptionRule> rules = PresetOptionRules();
    const std::vector<std::string> words = Lines(PresetWordsHelp(16));
    for (const OptionRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        EXPECT_TRUE(IsPresetName(rule.name));
        EXPECT_FALSE(rule.help.empty());
        bool listed = false;
        for (const std::string& line : words)
            listed = listed || line.rfind(std::string("  ") + rule.name, 0) == 0;
        EXPECT_TRUE(listed);
        if (std::string(rule.placeholder) != "X" && std::string(rule.placeholder) != "N")
            continue; // lab, lang
        const size_t at = rule.help.rfind(std::string("(default") + HelpKeepTogether);
        ASSERT_NE(at, std::string::npos) << rule.help;
        const std::string shown = rule.help.substr(at + 9, rule.help.size() - at - 10);
        SetDefaults();
        Preset preset;
        ASSERT_TRUE(ReadPresetWords({std::string(rule.name) + "=" + shown}, preset).empty()) << shown;
        const std::string before = PresetWordsInUse(" ");
        ApplyPreset(preset);
        EXPECT_EQ(PresetWordsInUse(" "), before) << shown;
    }
    for (const std::string& line : words) EXPECT_LE(line.size(), 79u) << line;
}

// lab is a word of the language like the others: a flag alone, never with a value.
TEST(PresetHelp, LabIsAFlagWord)
{
    Preset preset;
    EXPECT_EQ(ReadPresetWords({"lab=1"}, preset),
              std::vector<std::string>{"lab: takes no value (lab alone)"});
    EXPECT_FALSE(preset.lab);
    std::string why;
    EXPECT_TRUE(ReadPresetValue("lab", "", preset, why));
    EXPECT_TRUE(preset.lab);
    SetDefaults();
    EXPECT_EQ(PresetWordsInUse("&", true).rfind("lab&m=2&", 0), 0u);
}

} // namespace
