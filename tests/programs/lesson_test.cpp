// lesson_test.cpp: a lesson in the replay and the table tool: the words
// lock, hide and lesson taken and refused, a hidden value in no output
// (the log, its text screens, tables, shots), an answer to it checked, and
// the lesson's motion the table tool's for the same values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

std::string Scratch(const std::string& suffix)
{
    return ::testing::TempDir() + "lesson_" + std::to_string(getpid()) + suffix;
}

ProgramRun Replay(const std::string& script)
{
    return RunReplayScript(PENDRAVIK_REPLAY_PATH, script);
}

// Every form a reader could meet the value in: as written, with a decimal
// comma, and in the 4 figures of a readout.
void ExpectNoHiddenValue(const std::string& where, const std::string& text)
{
    for (const char* form : {"3.7218", "3,7218", "3.722", "3,722"})
        EXPECT_EQ(text.find(form), std::string::npos) << where << " shows " << form << ":\n" << text;
}

TEST(Lesson, AHiddenValueIsInNoOutputAndItsMotionIsTheTableTools)
{
    const std::string csv = Scratch(".csv"), shot = Scratch(".png"), shotOptions = Scratch("-o.png");
    const ProgramRun run = Replay(
        "preset k=3.7218 m=0.5 hide=k lock=m lesson=\"Find k from the period\"\n"
        "text\n"
        "key s\ntext\nshot " +
        shot +
        "\nkey Enter\n"
        "key v\ntext\nclick 300 100\nwait 100\ntext\nclick 5 470\n"
        "key p\ntext\nkey m\n"
        "key o\ntext\nshot " +
        shotOptions +
        "\nkey Enter\n"
        "tables " +
        csv + "\nkey m\nkey q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("message \"Find k from the period\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("text \"Lesson: Find k from the period\""), std::string::npos);
    EXPECT_NE(run.out.find("k  =   ?"), std::string::npos);
    EXPECT_NE(run.out.find("locked"), std::string::npos);
    ExpectNoHiddenValue("the log", run.out + run.err);
    const std::string table = ReadWholeFile(csv);
    ExpectNoHiddenValue("the tables", table);
    ExpectNoHiddenValue("a shot", ReadWholeFile(shot) + ReadWholeFile(shotOptions));
    // The table tool takes the words too, and writes the same motion.
    const ProgramRun tool =
        RunProgram(QuotedCommand(PENDRAVIK_TABLE_PATH, {"--k", "3.7218", "--m", "0.5", "--hide", "k",
                                                        "--lock", "m", "--lesson", "x"}));
    EXPECT_EQ(tool.status, 0) << tool.err;
    EXPECT_FALSE(table.empty());
    EXPECT_EQ(table, tool.out);
    for (const std::string& file : {csv, shot, shotOptions}) std::remove(file.c_str());
}

// The methods lab's Compare and Order, their legends and captions, with a
// hidden spring and mass.
TEST(Lesson, TheLabShowsNoHiddenValue)
{
    const ProgramRun run = Replay(
        "preset lab k=3.7218 m=3.7218 hide=k,m\n"
        "key g\nkey c\nwait 3000\ntext\nkey o\nwait 3000\ntext\nkey m\nkey q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Order: E = max"), std::string::npos) << run.out; // Order was drawn
    ExpectNoHiddenValue("the lab", run.out + run.err);
}

// A locked value stays whatever is typed over it; a hidden one takes an
// answer: close within 5 % or not yet, the tries counted, the field ? again.
TEST(Lesson, LockedFieldsRefuseKeysAndAHiddenOneChecksAnswers)
{
    const std::string csv = Scratch(".csv");
    const ProgramRun run = Replay(
        "preset k=3.7218 hide=k lock=m,dt\n"
        "key s\ntype 9\nkey Del\nkey Tab\ntype 4\nkey Enter\n"
        "key Tab\ntype 3.6\nkey Enter\ntext\n"
        "key Tab\ntype abc\nkey Enter\n"
        "key Esc\n"
        "tables " +
        csv + "\nkey m\nkey q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string log = run.out;
    const size_t locked = log.find("message \"Set by your teacher\"");
    const size_t notYet = log.find("message \"k: not yet (tries: 1)\"");
    const size_t close = log.find("message \"k: close: within 5 % (tries: 2)\"");
    const size_t letters = log.find("message \"k: type a number\"");
    EXPECT_TRUE(locked < notYet && notYet < close && close < letters) << log;
    EXPECT_NE(log.find("Spring Constant       k  =   ?"), std::string::npos) << log;
    const ProgramRun tool =
        RunProgram(QuotedCommand(PENDRAVIK_TABLE_PATH, {"--k", "3.7218"})); // m and dt as they were
    EXPECT_EQ(ReadWholeFile(csv), tool.out);
    std::remove(csv.c_str());
}

// Bad values of the words are named and refused, the others used: status 2.
TEST(Lesson, BadWordsAreNamedAndTheRestApplied)
{
    const ProgramRun run = Replay("preset k=3 lock=mass hide=k,zz lesson=\"" + std::string(61, 'x') +
                                  "\"\nkey s\ntext\nkey Esc\nkey m\nkey q\n");
    EXPECT_EQ(run.status, 2);
    for (const char* why :
         {"lock: 'mass' is not one of", "hide: 'zz' is not one of", "lesson: longer than 60 characters"})
        EXPECT_NE(run.err.find(why), std::string::npos) << why << "\n" << run.err;
    EXPECT_NE(run.out.find("k  =   3 "), std::string::npos) << run.out; // shown: hide was refused
    const ProgramRun tool = RunProgram(QuotedCommand(PENDRAVIK_TABLE_PATH, {"--hide", "m,", "--k", "3"}));
    EXPECT_EQ(tool.status, 2);
    EXPECT_NE(tool.err.find("'' is not one of m, k, b"), std::string::npos) << tool.err;
}

} // namespace
