// preset_word_test.cpp: the preset language is one in every program: each
// of its names, lab among them, is taken by the table tool and by a
// script's preset, and lab means the methods lab in the replay both as a
// preset word and as an action of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/options/preset_text.h"
#include "tests/support/run_program.h"

namespace {

ProgramRun Replay(const std::string& script)
{
    return RunReplayScript(PENDRAVIK_REPLAY_PATH, script);
}

// A value each name takes: a number's start-up value, as its help line
// names it (after a blank where the line does not break); English for lang;
// names for lock and hide, a line for lesson.
std::string StartValue(const OptionRule& rule)
{
    if (rule.value == std::string("names of values")) return "m,k"; // lock, hide
    if (rule.value == std::string("a line of text")) return "Task"; // lesson
    const size_t at = rule.help.rfind(std::string("(default") + HelpKeepTogether);
    return at == std::string::npos ? "en" : rule.help.substr(at + 9, rule.help.size() - at - 10);
}

TEST(PresetWord, EveryNameIsTakenByTheTableToolAndAScript)
{
    const std::string plain = RunProgram(QuotedCommand(PENDRAVIK_TABLE_PATH, {})).out;
    for (const OptionRule& rule : PresetOptionRules()) {
        SCOPED_TRACE(rule.name);
        const bool flag = !*rule.value;
        std::vector<std::string> options = {std::string("--") + rule.name};
        if (!flag) options.push_back(StartValue(rule));
        const ProgramRun table = RunProgram(QuotedCommand(PENDRAVIK_TABLE_PATH, options));
        EXPECT_EQ(table.status, 0) << table.err;
        EXPECT_EQ(table.out, plain); // the start-up value, or a word the table does not use
        const std::string word = flag ? rule.name : std::string(rule.name) + "=" + StartValue(rule);
        const ProgramRun replay = Replay("preset " + word + "\nkey q\nkey q\n");
        EXPECT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(replay.err, "");
    }
}

TEST(PresetWord, LabOpensTheMethodsLabAsAWordAndAsAnAction)
{
    const std::string look = "key g\ntext\nkey m\nkey q\n";
    const ProgramRun word = Replay("preset lab\n" + look), action = Replay("lab\n" + look),
                     plain = Replay(look);
    EXPECT_EQ(word.status, 0) << word.err;
    EXPECT_NE(word.out.find("Compare"), std::string::npos) << word.out;
    EXPECT_EQ(word.out, action.out);
    EXPECT_EQ(plain.out.find("Compare"), std::string::npos) << plain.out;
}

} // namespace
