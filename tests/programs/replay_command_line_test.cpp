// replay_command_line_test.cpp: pendravik-replay run as a program: what each
// command line prints, where, and the exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/programs/version.h"
#include "tests/support/run_program.h"

// Runs the replay program through the shell with different arguments and checks its exit status
// and both output streams. RunReplay quotes the arguments and collects the run, and each test then
// compares the captured text. A script is written to a scratch file where a real replay is needed;
// the other cases end before any replay starts.
static void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program opens it.
    std::ofstream(path) << text;
}

// Per process: ctest may run several of these tests at once.
static std::string ScratchPath(const std::string& suffix)
{
    return ::testing::TempDir() + "pendravik_replay_cl_" + std::to_string(getpid()) + suffix;
}

static ProgramRun RunReplay(const std::vector<std::string>& args)
{
    return RunProgram(QuotedCommand(PENDRAVIK_REPLAY_PATH, args));
}

struct CommandLineCase {
    std::vector<std::string> args;
    int status;
    const char* out; // what standard output must contain ("" : nothing at all)
    const char* err; // what standard error must contain ("" : nothing at all)
};

TEST(ReplayCommandLine, EachCommandLineGivesItsOutputAndStatus)
{
    const std::string script = ScratchPath(".script");
    WriteFile(script, "key q\nkey q\n");
    // An unknown option is reported ahead of a wrong number of arguments: "--help --bogus" names
    // the option, while "--help extra" gets the usage text. Errors in the command line leave
    // standard output empty, but an unreadable script still logs its "exit 2" there.
    const CommandLineCase cases[] = {
        {{"--help"}, 0, "Usage: pendravik-replay", ""},
        {{"-h"}, 0, "Usage: pendravik-replay", ""},
        {{script}, 0, "exit 0", ""},
        {{}, 2, "", "Usage: pendravik-replay"},
        {{script, script}, 2, "", "Usage: pendravik-replay"},
        {{"--help", "extra"}, 2, "", "Usage: pendravik-replay"},
        {{"--bogus"}, 2, "", "unknown option '--bogus'"},
        {{"--help", "--bogus"}, 2, "", "unknown option '--bogus'"},
        {{"-x"}, 2, "", "unknown option '-x'"},
        {{"/nonexistent/a.script"}, 2, "exit 2", "cannot read the script"},
    };
    for (const CommandLineCase& c : cases) {
        const ProgramRun run = RunReplay(c.args);
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
        // An empty expectation needs its own branch, because find("") succeeds on any text and
        // would let stray output through.
        if (*c.out)
            EXPECT_NE(run.out.find(c.out), std::string::npos) << shown << ": " << run.out;
        else
            EXPECT_EQ(run.out, "") << shown;
        if (*c.err)
            EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << ": " << run.err;
        else
            EXPECT_EQ(run.err, "") << shown;
    }
    std::remove(script.c_str());
}

// --help names every action of a script, each at the start of its line,
// and every key name.
TEST(ReplayCommandLine, HelpListsEveryActionAndKeyName)
{
    const ProgramRun run = RunReplay({"--help"});
    ASSERT_EQ(run.status, 0);
    // The line break and two spaces in front tie each action to the start of a help line, and the
    // space after it keeps "press" from matching a longer word.
    for (const char* action : {"key K", "type TEXT", "move X Y", "press", "release", "click X Y", "wait MS",
                               "shot FILE", "record FILE", "time", "nomouse", "date Y M D", "tables FILE"})
        EXPECT_NE(run.out.find(std::string("\n  ") + action + " "), std::string::npos) << action;
    EXPECT_NE(run.out.find("\"record stop\""), std::string::npos);
    for (const char* name : {"Enter", "Esc",  "Tab", "Backspace", "Space", "ShiftTab", "Up",  "Down", "Left",
                             "Right", "Home", "End", "PgUp",      "PgDn",  "Ins",      "Del", "F1",   "F2",
                             "F3",    "F4",   "F5",  "F6",        "F7",    "F8",       "F9",  "F10"}) {
        // A name must stand between a space and a space or line end; otherwise "F1" would be found
        // inside "F10" even if it were missing.
        const std::string word = std::string(" ") + name;
        EXPECT_TRUE(run.out.find(word + " ") != std::string::npos ||
                    run.out.find(word + "\n") != std::string::npos)
            << name;
    }
    EXPECT_NE(run.out.find("Escape and Return"), std::string::npos);
}

// A terminal of 80 columns shows every line of --help whole.
TEST(ReplayCommandLine, HelpLinesFitIn80Columns)
{
    const ProgramRun run = RunReplay({"--help"});
    ASSERT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    // getline drops the line break, so the size is the number of characters shown.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(ReplayCommandLine, HelpThatCannotBeWrittenEndsWithStatus1)
{
    for (const char* argument : {"--help", "--version"}) {
        // Standard output goes to /dev/full, which opens normally but refuses every write. As
        // output is usually buffered, the failure may only appear on flushing, so the program has
        // to check that before it chooses its status.
        const ProgramRun run = RunProgram(QuotedCommand(PENDRAVIK_REPLAY_PATH, {argument}), "/dev/full");
        EXPECT_EQ(run.status, 1) << argument;
        EXPECT_NE(run.err.find("pendravik-replay: cannot write the text"), std::string::npos)
            << argument << ": " << run.err;
    }
}

TEST(ReplayCommandLine, VersionPrintsTheProgramsVersion)
{
    const ProgramRun run = RunReplay({"--version"});
    EXPECT_EQ(run.status, 0);
    // Compared whole, so additional text or a missing line break counts as a difference; the
    // version comes from the same header constant.
    EXPECT_EQ(run.out, std::string("pendravik-replay ") + PENDRAVIK_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}
