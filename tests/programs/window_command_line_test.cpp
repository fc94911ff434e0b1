// window_command_line_test.cpp: pendravik's command line, read into its
// record (a table of cases), and the program run with the command lines
// that must never open a window: their output, where, and the status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options/window_options.h"
#include "app/programs/version.h"
#include "tests/support/run_program.h"

namespace {

// Checks the window program's command line at two levels. The parsing tests put a program name
// before each row's arguments, call ParseWindowCommandLine in this process and compare the record
// it returns. The later tests start the built program through RunWindowProgram and look at its
// status, standard output and standard error. The two levels meet in the refused lines: the first
// checks the reason in the record, the second that such a line ends the program with status 2.
struct ParseCase {
    std::vector<const char*> args; // after the program's name
    WindowCommand command;
    // Compared only where the line is not refused; in a Refused row this and the scale are
    // fillers.
    bool fullScreen;
    // 0 stands for a line without --scale, since the accepted sizes start at 1.
    int scale;
    const char* error; // what the reason must contain ("" : none)
};

TEST(WindowCommandLine, EachLineReadsAsItsCommandAndOptions)
{
    using C = WindowCommand;
    // The rows also fix what wins when options meet: the last --scale counts (2 then 4 reads as
    // 4), --help beats --version, and a bad option refuses the line even after --help.
    const ParseCase cases[] = {
        {{}, C::Run, false, 0, ""},
        {{"--fullscreen"}, C::Run, true, 0, ""},
        {{"--scale", "1"}, C::Run, false, 1, ""},
        {{"--scale", "8"}, C::Run, false, 8, ""},
        {{"--scale=3"}, C::Run, false, 3, ""},
        {{"--scale", "2", "--fullscreen", "--scale", "4"}, C::Run, true, 4, ""},
        {{"--help"}, C::Help, false, 0, ""},
        {{"-h"}, C::Help, false, 0, ""},
        {{"--fullscreen", "--help"}, C::Help, true, 0, ""},
        {{"--version", "--help"}, C::Help, false, 0, ""},
        {{"--version"}, C::Version, false, 0, ""},
        {{"--scale", "0"}, C::Refused, false, 0, "--scale needs a whole number from 1 to 8, not '0'"},
        {{"--scale", "9"}, C::Refused, false, 0, "not '9'"},
        {{"--scale", "2.5"}, C::Refused, false, 0, "not '2.5'"},
        {{"--scale", "-1"}, C::Refused, false, 0, "not '-1'"},
        {{"--scale", "02"}, C::Refused, false, 0, "not '02'"},
        {{"--scale", " 2"}, C::Refused, false, 0, "not ' 2'"},
        {{"--scale="}, C::Refused, false, 0, "not ''"},
        {{"--scale"}, C::Refused, false, 0, "--scale needs a whole number from 1 to 8"},
        {{"--bogus"}, C::Refused, false, 0, "unknown option '--bogus'"},
        {{"--help", "--bogus"}, C::Refused, false, 0, "unknown option '--bogus'"},
        {{"-"}, C::Refused, false, 0, "unexpected argument '-'"},
        {{"file.txt"}, C::Refused, false, 0, "unexpected argument 'file.txt'"},
        {{"--Fullscreen"}, C::Refused, false, 0, "unknown option '--Fullscreen'"},
        {{"--record"}, C::Refused, false, 0, "--record needs a file name"},
        {{"--record="}, C::Refused, false, 0, "--record needs a file name"},
        {{"--record", ""}, C::Refused, false, 0, "--record needs a file name"},
        {{"--mass", "2"}, C::Refused, false, 0, "unknown option '--mass'"},
        {{"--help", "--k", "x"}, C::Refused, false, 0, "--k: 'x' is not a decimal number"},
        {{"--m"}, C::Refused, false, 0, "--m needs a decimal number"},
    };
    for (const ParseCase& c : cases) {
        // The list has no null pointer at its end, unlike the one main receives, so the parser
        // must stop by the count: {"--scale", "1"} gives a count of 3.
        std::vector<const char*> argv = {"pendravik"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const char* a : c.args) shown += std::string(" ") + a;
        const WindowCommandLine line = ParseWindowCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.command, c.command) << shown;
        // The reason is matched as a part of the text, so a row may give just "not '9'". The other
        // fields of a refused line are left unchecked.
        if (c.command == C::Refused) {
            EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << ": " << line.error;
            continue;
        }
        EXPECT_EQ(line.fullScreen, c.fullScreen) << shown;
        EXPECT_EQ(line.scale, c.scale) << shown;
        EXPECT_EQ(line.error, "") << shown;
    }
}

TEST(WindowCommandLine, RecordTakesTheNextArgumentOrTheTextAfterEquals)
{
    struct Case {
        std::vector<const char*> args;
        const char* path;
    };
    // A repeated --record keeps the last name, a space inside a name stays, and a line without the
    // option leaves the path empty.
    const Case cases[] = {
        {{"--record", "lab.gif"}, "lab.gif"},
        {{"--record=slides/lab 1.gif"}, "slides/lab 1.gif"},
        {{"--record", "--fullscreen"}, "--fullscreen"}, // a file name, as the user wrote it
        {{"--record", "a.gif", "--record", "b.gif"}, "b.gif"},
        {{"--fullscreen"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"pendravik"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const WindowCommandLine line = ParseWindowCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.command, WindowCommand::Run);
        EXPECT_EQ(line.recordPath, c.path);
    }
}

// A preset's values are taken; a refused one is named and the window
// still opens with the others.
TEST(WindowCommandLine, PresetOptionsNameTheStartUpValues)
{
    // One character over the limit of 60 that the refusal names. The cases hold a pointer into
    // this string, so it must outlive them unchanged.
    static const std::string LongLesson(61, 'x');
    const struct {
        std::vector<const char*> args;
        // Compared whole and in order, unlike the error fragments above: each refusal must have
        // exactly this text, in this sequence.
        std::vector<std::string> refused;
        int named; // values the preset names
    } cases[] = {
        {{"--m", "2", "--k=5", "--method", "1", "--delay", "0", "--scale", "2"}, {}, 4},
        {{"--k", "x", "--m", "3"}, {"--k: 'x' is not a decimal number"}, 1},
        {{"--method", "4", "--damping", "0"},
         {"--method: '4' is not one of 1 Euler, 2 RK2, 3 RK4",
          "--damping: '0' is not one of 1 viscous, 2 friction, 3 drag, 4 user defined"},
         0},
        {{"--delay", "99999"}, {"--delay: '99999' is not from -32768 to 32767"}, 0},
        {{"--lab"}, {}, 0},
        {{"--k", "3.7218", "--hide", "k", "--lock", "m,dt", "--lesson", "Find k from the period"}, {}, 1},
        {{"--lock", "mass", "--hide=k,", "--lesson", LongLesson.c_str(), "--m", "3"},
         {"--lock: 'mass' is not one of m, k, b, dt, x0, v0, method, damping, delay",
          "--hide: '' is not one of m, k, b, dt, x0, v0, method, damping, delay",
          "--lesson: longer than 60 characters"},
         1},
    };
    // Each row needs at least one argument, because args[0] labels its failures.
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"pendravik"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const WindowCommandLine line = ParseWindowCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.command, WindowCommand::Run) << c.args[0] << ": " << line.error;
        EXPECT_EQ(line.presetRefused, c.refused) << c.args[0];
        int named = 0;
        // Counts the entries that are set, not their sizes: in the first row --delay 0 counts
        // along with m, k and method, which makes 4, while --scale is no preset value.
        for (const auto& value : line.preset.values) named += value ? 1 : 0;
        EXPECT_EQ(named, c.named) << c.args[0];
    }
    // The table only shows that --lab names no value; the flag itself is checked here.
    const char* lab[] = {"pendravik", "--lab"};
    EXPECT_TRUE(ParseWindowCommandLine(2, lab).preset.lab);
    const char* lesson[] = {"pendravik", "--hide", "k", "--lock", "m,dt", "--lesson", "Find k"};
    // The count is written by hand and must match the array: the program's name and six arguments.
    // "m,dt" must lock two values.
    const Preset preset = ParseWindowCommandLine(7, lesson).preset;
    EXPECT_TRUE(preset.hidden[PresetK] && preset.locked[PresetM] && preset.locked[PresetDt]);
    EXPECT_EQ(preset.lesson, "Find k");
}

// Without a display and with no input: a window that opened all the same
// would fall to the terminal and end by its own timeout, not by these.
ProgramRun RunWindowProgram(const std::string& args, const std::string& stdoutTarget = "")
{
    // The arguments go to the shell unquoted, so "--scale 9" arrives as two. If the program still
    // runs after 10 seconds, timeout ends it with status 124, which no test here expects.
    return RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 '" +
                          std::string(PENDRAVIK_WINDOW_PATH) + "' " + args + " </dev/null",
                      stdoutTarget);
}

TEST(WindowCommandLine, HelpAndVersionPrintAndEndWithoutAWindow)
{
    const ProgramRun help = RunWindowProgram("--help");
    EXPECT_EQ(help.status, 0);
    // Compared whole, so an extra line on standard output would fail too.
    EXPECT_EQ(help.out, WindowUsageText);
    EXPECT_EQ(help.err, "");
    const ProgramRun version = RunWindowProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("pendravik ") + PENDRAVIK_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(WindowCommandLine, HelpThatCannotBeWrittenEndsWithStatus1)
{
    // Writing to /dev/full fails as on a full disk, while standard error stays readable for the
    // message.
    for (const char* args : {"--help", "--version"}) {
        const ProgramRun run = RunWindowProgram(args, "/dev/full");
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_NE(run.err.find("pendravik: cannot write the text"), std::string::npos)
            << args << ": " << run.err;
    }
}

TEST(WindowCommandLine, ARefusedLineGivesTheUsageOnStandardErrorAndStatusTwo)
{
    // The --record line has a well-formed name, but its folder does not exist; it must end like a
    // bad option.
    for (const char* args : {"--bogus", "--scale 9", "--scale", "extra", "--record /nonexistent/folder/s.gif",
                             "--help --bogus", "--help --k x"}) {
        const ProgramRun run = RunWindowProgram(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to open with the program's name.
        EXPECT_EQ(run.err.rfind("pendravik: ", 0), 0u) << args << ": " << run.err;
        EXPECT_NE(run.err.find(WindowUsageText), std::string::npos) << args << ": " << run.err;
    }
}

} // namespace
