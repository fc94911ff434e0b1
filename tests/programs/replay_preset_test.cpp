// replay_preset_test.cpp: the replay's preset action, run as a program: the
// screens show the values in use, the first motion is the table tool's with
// the same options, and a refused value is named and ends the run with 2.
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
    return ::testing::TempDir() + "replay_preset_" + std::to_string(getpid()) + suffix;
}

// The script after the preset line writes the first motion, then quits.
ProgramRun ReplayWithPreset(const std::string& preset, const std::string& csv, const std::string& more = "")
{
    const std::string script = Scratch(".script");
    std::ofstream(script) << preset << "\ntables " << csv << "\n" << more << "key q\nkey q\n";
    const ProgramRun run = RunProgram(QuotedCommand(PENDRAVIK_REPLAY_PATH, {script}));
    std::remove(script.c_str());
    return run;
}

std::string TableTool(const std::vector<std::string>& options)
{
    return RunProgram(QuotedCommand(PENDRAVIK_TABLE_PATH, options)).out;
}

TEST(ReplayPreset, TheScreensShowTheValuesAndTheMotionIsTheTableTools)
{
    const std::string csv = Scratch(".csv");
    const ProgramRun run = ReplayWithPreset("preset m=2.5 k=5 b=1e-3 method=1 damping=4 delay=0", csv,
                                            "key s\ntext\nkey Esc\nkey m\nkey o\ntext\nkey Esc\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* shown : {"text \"Mass of Projectile    m  =   2.5    kg\"",
                              "text \"Spring Constant       k  =   5      N/m\"",
                              "text \"Damping coefficient   b  =   0.001  N.s/m\"",
                              "text \"Time step             dt =   0.15   sec\"",
                              "text \"Position              x0 =   0      m\"",
                              "text \"Velocity              v0 =   0.8    m/sec\"",
                              "text \"Enter the code for the one you want 1\"",
                              "text \"Enter the code for the one you want 4\"", "text \"Time delay = 0\""})
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
    EXPECT_EQ(ReadWholeFile(csv), TableTool({"--m", "2.5", "--k", "5", "--b", "1e-3", "--method", "1",
                                             "--damping", "4", "--delay", "0"}));
    std::remove(csv.c_str());
}

// Each refused value is named with its line; the run goes on with the good
// ones and ends with 2 where the program ends with 0.
TEST(ReplayPreset, RefusedValuesAreNamedAndTheGoodOnesUsed)
{
    const struct {
        const char* preset;
        const char* named;
        std::vector<std::string> goodOptions;
    } cases[] = {
        {"preset m=3 k=x", "line 1: preset: k: 'x' is not a decimal number: refused", {"--m", "3"}},
        {"preset mass=2 dt=0.05", "line 1: preset: unknown name 'mass': refused", {"--dt", "0.05"}},
        {"preset method=4 m=3", "method: '4' is not one of 1 Euler, 2 RK2, 3 RK4", {"--m", "3"}},
        {"preset damping=0 m=3", "damping: '0' is not one of", {"--m", "3"}},
        {"date 2027 1 1\npreset m=1e-400 k=2", "line 2: preset: m: '1e-400' is too small", {"--k", "2"}},
        {"preset k=2\npreset delay=1.5", "line 2: preset: delay: '1.5' is not a whole number", {"--k", "2"}},
    };
    for (const auto& c : cases) {
        const std::string csv = Scratch(".csv");
        const ProgramRun run = ReplayWithPreset(c.preset, csv);
        EXPECT_EQ(run.status, 2) << c.preset;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.preset << ": " << run.err;
        EXPECT_NE(run.out.find("exit 0\n"), std::string::npos) << run.out; // the program's own
        EXPECT_EQ(ReadWholeFile(csv), TableTool(c.goodOptions)) << c.preset;
        std::remove(csv.c_str());
    }
}

// Without a preset the data screen first shows its own values.
TEST(ReplayPreset, WithoutAPresetTheDataScreenIsAsEver)
{
    const ProgramRun run = ReplayWithPreset("", Scratch(".csv"), "key s\ntext\nkey Esc\nkey m\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("text \"Mass of Projectile    m  =   0.2    kg\""), std::string::npos) << run.out;
    std::remove(Scratch(".csv").c_str());
}

TEST(ReplayPreset, APresetAfterAnotherActionOrWithoutValuesIsRefused)
{
    for (const char* script : {"key q\npreset m=1", "preset", "preset # the values"}) {
        const std::string path = Scratch(".script");
        std::ofstream(path) << script << "\n";
        const ProgramRun run = RunProgram(QuotedCommand(PENDRAVIK_REPLAY_PATH, {path}));
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.err.find("preset"), std::string::npos) << script << ": " << run.err;
        EXPECT_EQ(run.out, "exit 2\n") << script;
        std::remove(path.c_str());
    }
}

} // namespace
