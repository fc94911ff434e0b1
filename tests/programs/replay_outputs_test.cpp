// replay_outputs_test.cpp: pendravik-replay's output files and its log, run
// as a program: a target that is not a regular file is left as it was, and
// a log or an output that could not be written ends the run with status 4.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"

namespace {

class ReplayOutputs : public ::testing::Test {
protected:
    std::string folder;

    void SetUp() override
    {
        folder = ::testing::TempDir() + "replay_outputs_" + std::to_string(getpid());
        ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir '" + folder + "'").c_str()), 0);
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string At(const std::string& name) const { return folder + "/" + name; }
    // Runs the script in the folder; standard output goes to logTarget, a
    // shell redirection ("" keeps it in a file that ProgramRun::out shows).
    // With standard output closed, no library is preloaded: one that opens a
    // file at start (faketime's does) would be given the closed descriptor.
    ProgramRun Replay(const std::string& script, const std::string& logTarget = "")
    {
        std::ofstream(At("run.script")) << script;
        const std::string preload = logTarget == ">&-" ? "env -u LD_PRELOAD " : "";
        const std::string command = "cd '" + folder + "' && " + preload +
                                    "'" PENDRAVIK_REPLAY_PATH "' run.script " +
                                    (logTarget.empty() ? ">run.log" : logTarget) + " 2>run.err";
        return {RunShell(command), ReadWholeFile(At("run.log")), ReadWholeFile(At("run.err"))};
    }
};

const char* const Quit = "key q\nkey q\n";

TEST_F(ReplayOutputs, WrittenOutputsEndWithTheProgramsStatus)
{
    const ProgramRun run = Replay(std::string("shot a.png\ntables a.csv\n") + Quit);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadWholeFile(At("a.png")).substr(1, 3), "PNG");
    EXPECT_EQ(ReadWholeFile(At("a.csv")).substr(0, 18), "i,t,x,v,a,p,pe,ke,");
}

// Each target exists and is not a regular file; before, a failed picture
// deleted a link through which it could not write.
TEST_F(ReplayOutputs, TargetsThatAreNotRegularFilesAreLeftAndTheRunEndsWith4)
{
    ASSERT_EQ(symlink("/dev/full", At("full.png").c_str()), 0);
    ASSERT_EQ(mkfifo(At("pipe.csv").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(At("folder.png").c_str(), 0755), 0);
    const ProgramRun run = Replay(std::string("shot full.png\ntables pipe.csv\nshot folder.png\n") + Quit);
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.out.find("exit 0\n"), std::string::npos) << run.out; // the program's own status
    for (const char* line : {"line 1: cannot write full.png", "line 2: tables: cannot write pipe.csv",
                             "line 3: cannot write folder.png"})
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    struct stat info {};
    ASSERT_EQ(lstat(At("full.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(lstat(At("pipe.csv").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(lstat(At("folder.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(ReplayOutputs, ALogThatCannotBeWrittenEndsTheRunWith4)
{
    for (const char* target : {">/dev/full", ">&-"}) {
        SCOPED_TRACE(target);
        const ProgramRun run = Replay(std::string("tables a.csv\n") + Quit, target);
        EXPECT_EQ(run.status, 4);
        EXPECT_NE(run.err.find("the log could not be written"), std::string::npos) << run.err;
        // With standard output closed, the table must not take its place.
        EXPECT_EQ(ReadWholeFile(At("a.csv")).substr(0, 18), "i,t,x,v,a,p,pe,ke,");
        EXPECT_EQ(ReadWholeFile(At("a.csv")).find("exit"), std::string::npos);
    }
}

// A log of about 300 kB, more than a pipe holds, into a pipe whose reader
// ends at once: the write fails whenever the reader ends, and the run goes
// on to write its table.
TEST_F(ReplayOutputs, ALogIntoAPipeWithoutReaderEndsTheRunWith4)
{
    std::string script;
    for (int i = 0; i < 300; ++i) script += "text\n";
    std::ofstream(At("run.script")) << script << "tables a.csv\n" << Quit;
    const std::string command = "cd '" + folder +
                                "' && { '" PENDRAVIK_REPLAY_PATH
                                "' run.script 2>run.err; echo $? >run.status; } | true";
    ASSERT_EQ(RunShell(command), 0);
    EXPECT_EQ(ReadWholeFile(At("run.status")), "4\n") << ReadWholeFile(At("run.err"));
    EXPECT_NE(ReadWholeFile(At("run.err")).find("the log could not be written"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(At("a.csv")).substr(0, 18), "i,t,x,v,a,p,pe,ke,");
}

} // namespace
