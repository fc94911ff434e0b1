// replay_record_test.cpp: "record" in a pendravik-replay script, run as a
// program: the whole time-graph animation recorded and read back with
// giflib, a long recording in flat memory, and recordings that cannot be
// written, at the start or while they go.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>

#include "platform/png.h"
#include "tests/support/gif_frames.h"
#include "tests/support/run_program.h"

namespace {

class ReplayRecord : public testing::Test {
protected:
    std::string folder;

    void SetUp() override
    {
        folder = testing::TempDir() + "replay_record_" + std::to_string(getpid());
        ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir '" + folder + "'").c_str()), 0);
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string At(const std::string& name) const { return folder + "/" + name; }
    ProgramRun Replay(const std::string& script)
    {
        std::ofstream(At("run.script")) << script;
        const std::string command =
            "cd '" + folder + "' && '" PENDRAVIK_REPLAY_PATH "' run.script >run.log 2>run.err";
        return {RunShell(command), ReadWholeFile(At("run.log")), ReadWholeFile(At("run.err"))};
    }
};

// The animation at the start-up delay: 199 pauses of 5 ms. Its frames come
// every 20 ms; their delays add up to the 995 ms between the record and its
// stop (both logged), the last frame is held 3 s and is the final shot.
TEST_F(ReplayRecord, TheTimeGraphAnimationReadsBackFrameByFrame)
{
    const ProgramRun run =
        Replay("time\nrecord anim.gif\nkey g\ntime\nrecord stop\nshot final.png\nkey m\nkey q\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "time 0\nmessage \"\"\ntime 995\nexit 0\n");
    GifFrames frames;
    ASSERT_TRUE(ReadGifFrames(At("anim.gif"), frames));
    EXPECT_TRUE(frames.loopsForever);
    ASSERT_EQ(frames.pictures.size(), 51u); // the menu, then one every 20 ms up to 995
    EXPECT_EQ(std::accumulate(frames.delaysCs.begin(), frames.delaysCs.end() - 1, 0), 100);
    EXPECT_EQ(frames.delaysCs.back(), 300);
    for (size_t i = 0; i + 1 < frames.delaysCs.size(); ++i) EXPECT_GE(frames.delaysCs[i], 2) << i;
    std::vector<uint8_t> shot;
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(ReadPalettePng(At("final.png"), shot, width, height, error)) << error;
    EXPECT_EQ(frames.pictures.back(), shot);
    EXPECT_LT(ReadWholeFile(At("anim.gif")).size(), 100'000u);
}

// Without "record stop" the end of the run finishes the file; a second
// record ends the first.
TEST_F(ReplayRecord, TheNextRecordOrTheEndOfTheRunFinishesTheFile)
{
    const ProgramRun run = Replay("record a.gif\nkey h\nrecord b.gif\nkey Esc\nkey q\nkey q\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"a.gif", "b.gif"}) {
        GifFrames frames;
        EXPECT_TRUE(ReadGifFrames(At(name), frames)) << name;
    }
}

// As a shot that cannot be written: reported with the script line, the run
// goes on, and it ends with status 4.
TEST_F(ReplayRecord, ARecordingThatCannotBeWrittenFailsLikeAShot)
{
    ASSERT_EQ(mkdir(At("folder.gif").c_str(), 0755), 0);
    const ProgramRun run = Replay("record missing/a.gif\nrecord folder.gif\nkey q\nkey q\n");
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.out.find("exit 0\n"), std::string::npos) << run.out;
    for (const char* line : {"line 1: cannot write missing/a.gif", "line 2: cannot write folder.gif"})
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    struct stat info {};
    ASSERT_EQ(lstat(At("folder.gif").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// A recording that fails while it goes (here at the file size limit; a
// full disk alike) is reported then with its script line; the run goes on
// and ends with status 4; the old file is as it was and nothing is left.
TEST_F(ReplayRecord, ARecordingThatFailsWhileItGoesLeavesTheOldFile)
{
    std::ofstream(At("anim.gif")) << "before";
    std::ofstream(At("run.script")) << "record anim.gif\nkey g\nrecord stop\nkey m\nkey q\n";
    const int status = RunShell(
        "cd '" + folder + "' && ulimit -f 30 && '" PENDRAVIK_REPLAY_PATH "' run.script >run.log 2>run.err");
    const std::string out = ReadWholeFile(At("run.log")), err = ReadWholeFile(At("run.err"));
    EXPECT_EQ(status, 4) << err;
    EXPECT_NE(out.find("exit 0\n"), std::string::npos) << out;
    EXPECT_NE(err.find("line 1: cannot write anim.gif: File too large"), std::string::npos) << err;
    EXPECT_EQ(ReadWholeFile(At("anim.gif")), "before");
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr)
        EXPECT_EQ(std::string(entry->d_name).find(".tmp"), std::string::npos) << entry->d_name;
    if (dir) closedir(dir);
}

// Ten minutes of the two graph screens in turn at delay 0, one a second, as
// a class shows them: a recording written as it goes keeps the resident
// memory within 5 MB of where it was after its first seconds.
TEST_F(ReplayRecord, ATenMinuteRecordingKeepsMemoryFlat)
{
    auto peakKb = [&](int seconds) {
        std::string script = "key o\nkey Tab\nkey Tab\ntype 0\nkey Enter\nrecord long.gif\nkey g\n";
        for (int second = 0; second < seconds; second += 2) script += "wait 1000\nkey p\nwait 1000\nkey x\n";
        std::ofstream(At("long.script")) << script << "key m\nkey q\n";
        const pid_t child = fork();
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            if (chdir(folder.c_str()) != 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(127);
            // Under AddressSanitizer freed blocks wait in its quarantine (up
            // to 256 MB), which is the sanitizer's memory, not the program's.
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options = std::string(asan ? asan : "") + ":quarantine_size_mb=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
            execl(PENDRAVIK_REPLAY_PATH, "pendravik-replay", "long.script", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        EXPECT_EQ(wait4(child, &status, 0, &usage), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return usage.ru_maxrss;
    };
    const long start = peakKb(4), after = peakKb(600);
    const std::string gif = ReadWholeFile(At("long.gif"));
    EXPECT_GT(gif.size(), 4'000'000u); // more than memory may grow, with the slack of a growing buffer
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(gif.back(), ';'); // the trailer: the file is whole
    EXPECT_LE(after - start, 5 * 1024)
        << "KB after ten minutes " << after << ", after four seconds " << start;
}

TEST_F(ReplayRecord, RecordNeedsAFileName)
{
    const ProgramRun run = Replay("record\nkey q\nkey q\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 1: record needs a file name, or stop"), std::string::npos) << run.err;
}

} // namespace
