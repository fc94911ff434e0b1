// error_language_test.cpp: the programs' command-line faults told in the
// language asked for (--lang, or the environment as gettext reads it), in
// English by default; the replay's in its script's language only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

struct FaultCase {
    const char* environment; // put before the command ("" : none; ctest unsets the language variables)
    const char* program;
    std::vector<std::string> args;
    const char* err; // what standard error must hold
};

TEST(ErrorLanguage, CommandLineFaultsInTheLanguageAskedForEnglishByDefault)
{
    std::vector<FaultCase> cases = {
        {"", PENDRAVIK_TABLE_PATH, {"--m", "x"}, "--m: 'x' is not a decimal number (try --help)"},
        {"",
         PENDRAVIK_TABLE_PATH,
         {"--lang", "de", "--m", "x"},
         "--m: 'x' ist keine Dezimalzahl (siehe --help)"},
        {"LANG=de_DE.UTF-8 ",
         PENDRAVIK_TABLE_PATH,
         {"--fit"},
         "--fit braucht einen Dateinamen (siehe --help)"},
        {"LANGUAGE=de LANG=en_US.UTF-8 ",
         PENDRAVIK_TABLE_PATH,
         {"--exact", "--damping", "3"},
         "hat keine exakte Bewegung; bekannt ist sie für --damping 1 ("},
        {"",
         PENDRAVIK_TABLE_PATH,
         {"--lang", "de", "--fit", "/nonexistent/m.csv"},
         "/nonexistent/m.csv: kann nicht geöffnet werden"},
        // --lang wins over the environment, wherever it stands.
        {"LANG=fr_FR.UTF-8 ", PENDRAVIK_TABLE_PATH, {"--bogus", "--lang=de"}, "unbekannte Option '--bogus'"},
        {"", PENDRAVIK_REPLAY_PATH, {"--bogus"}, "unknown option '--bogus'"},
        {"LANG=de_DE.UTF-8 ", PENDRAVIK_REPLAY_PATH, {"--bogus"}, "unbekannte Option '--bogus'"},
#ifdef PENDRAVIK_WINDOW_PATH
        {"", PENDRAVIK_WINDOW_PATH, {"--scale", "9"}, "--scale needs a whole number from 1 to 8, not '9'"},
        {"",
         PENDRAVIK_WINDOW_PATH,
         {"--scale", "9", "--lang", "de"},
         "--scale braucht eine ganze Zahl von 1 bis 8, nicht '9'"},
        {"",
         PENDRAVIK_WINDOW_PATH,
         {"--lang", "de", "--k", "x", "--help"},
         "--k: 'x' ist keine Dezimalzahl\nAufruf: pendravik"},
#endif
    };
    for (const FaultCase& c : cases) {
        const ProgramRun run = RunProgram(c.environment + QuotedCommand(c.program, c.args));
        EXPECT_EQ(run.status, 2) << c.environment << c.args[0];
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.environment << c.args[0] << ":\n" << run.err;
    }
}

// A replay shows the same on every machine: a failure of its run is told in
// its script's language, never the environment's.
TEST(ErrorLanguage, ReplayFollowsItsScriptNotTheEnvironment)
{
    const std::string script = ::testing::TempDir() + "pendravik_error_language_" + std::to_string(getpid());
    const std::string shot = "shot /nonexistent/folder/a.png\nkey q\nkey q\n";
    struct Case {
        const char* environment;
        std::string script;
        const char* err;
    };
    const Case cases[] = {
        {"LANG=de_DE.UTF-8 ", shot, "the output file of script line 1 was not written"},
        {"", "preset lang=de\n" + shot, "die Ausgabedatei der Skriptzeile 2 wurde nicht geschrieben"},
    };
    for (const Case& c : cases) {
        std::ofstream(script) << c.script;
        const ProgramRun run = RunProgram(c.environment + QuotedCommand(PENDRAVIK_REPLAY_PATH, {script}));
        EXPECT_EQ(run.status, 4) << c.script << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.script << run.err;
    }
    std::remove(script.c_str());
}

} // namespace
