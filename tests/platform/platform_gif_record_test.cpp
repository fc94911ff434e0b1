// The GIF recording of the surface: frames on the clock given, each the
// rectangle that changed with its delay, decoding to the screen it took;
// the palette, the endless loop, the held last frame and long stillness;
// files that cannot be written at the start or while recording.
#include "platform/gif_record.h"
#include "platform/graph.h"
#include "platform/surface.h"

#include "tests/support/gif_frames.h"
#include "tests/support/session.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class GifRecord : public HeadlessSession {
protected:
    std::string folder = testing::TempDir() + "pendravik_gif_" + std::to_string(getpid());
    std::string path = folder + "/a.gif";

    void SetUp() override
    {
        HeadlessSession::SetUp();
        ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir '" + folder + "'").c_str()), 0);
        Start();
    }
    void TearDown() override
    {
        GifRecordCancel();
        std::system(("rm -rf '" + folder + "'").c_str());
        HeadlessSession::TearDown();
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        DIR* dir = opendir(folder.c_str());
        while (dirent* entry = dir ? readdir(dir) : nullptr)
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        if (dir) closedir(dir);
        return names;
    }
    static void Tick(uint64_t ms)
    {
        std::string error;
        ASSERT_TRUE(GifRecordTick(ms, error)) << error;
    }
};

void FillBox(int colour, int left, int top, int right, int bottom)
{
    SetFillStyle(SolidFill, static_cast<int16_t>(colour));
    Bar(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
        static_cast<int16_t>(bottom));
}

std::string FileText(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A change becomes a frame 20 ms after the frame before at the earliest;
// ticks without a change add nothing. Delays: 0 -> 20 -> 45 ms is 2 and 3
// hundredths, then the 3 s hold.
TEST_F(GifRecord, FramesFollowTheClockWithTheChangedRectangleOnly)
{
    std::string error;
    ASSERT_TRUE(GifRecordStart(path, 0, error)) << error;
    EXPECT_TRUE(GifRecordActive());
    FillBox(14, 10, 20, 29, 24);
    Tick(5);
    Tick(19);
    Tick(20); // frame 2
    Tick(30);
    FillBox(9, 600, 400, 609, 479);
    Tick(39);
    Tick(45); // frame 3
    Tick(200);
    ASSERT_TRUE(GifRecordStop(300, error)) << error;
    EXPECT_FALSE(GifRecordActive());

    GifFrames frames;
    ASSERT_TRUE(ReadGifFrames(path, frames));
    EXPECT_EQ(frames.width, 640);
    EXPECT_EQ(frames.height, 480);
    EXPECT_TRUE(frames.loopsForever);
    ASSERT_EQ(frames.palette.size(), 16u); // the surface's colours, each once, in any order
    GifColorType table[16];
    std::copy(frames.palette.begin(), frames.palette.end(), table);
    ColorMapObject map = {16, 4, false, table};
    std::vector<uint8_t> numbers = SurfaceColourNumbers(map);
    numbers.resize(16);
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(numbers[size_t(i)], i);
    EXPECT_EQ(frames.delaysCs, (std::vector<int>{2, 3, 300}));
    EXPECT_EQ(frames.boxes,
              (std::vector<GifFrameBox>{{0, 0, 640, 480}, {10, 20, 20, 5}, {600, 400, 10, 80}}));
    EXPECT_EQ(frames.pictures.front(), std::vector<uint8_t>(640 * 480, 0));
    EXPECT_EQ(frames.pictures.back(), ScreenCopy());
}

// The recording ends on the screen as it is. A last change gets a frame of
// its own when the frame before can still have its two hundredths (frame
// times are rounded to hundredths: 1020 ms is 102, 1035 ms is 104), else it
// goes into the frame before, so no delay is shorter than 2.
TEST_F(GifRecord, TheLastChangeEndsTheRecording)
{
    struct Case {
        uint64_t stopMs;
        std::vector<int> delays;
        GifFrameBox lastBox;
    };
    const Case cases[] = {
        {1032, {2, 300}, {100, 100, 110, 110}},
        {1035, {2, 2, 300}, {200, 200, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopMs);
        Restart("");
        std::string error;
        FillBox(3, 0, 0, 9, 9);
        ASSERT_TRUE(GifRecordStart(path, 1000, error)) << error;
        FillBox(12, 100, 100, 109, 109);
        Tick(1020); // frame 2
        FillBox(5, 200, 200, 209, 209);
        ASSERT_TRUE(GifRecordStop(c.stopMs, error)) << error;
        GifFrames frames;
        ASSERT_TRUE(ReadGifFrames(path, frames));
        EXPECT_EQ(frames.delaysCs, c.delays);
        EXPECT_EQ(frames.boxes.back(), c.lastBox);
        EXPECT_EQ(frames.pictures.back(), ScreenCopy());
    }
}

TEST_F(GifRecord, AStillScreenIsOneFrame)
{
    std::string error;
    ASSERT_TRUE(GifRecordStart(path, 0, error)) << error;
    for (uint64_t ms = 0; ms < 5000; ms += 5) Tick(ms);
    ASSERT_TRUE(GifRecordStop(5000, error)) << error;
    GifFrames frames;
    ASSERT_TRUE(ReadGifFrames(path, frames));
    EXPECT_EQ(frames.delaysCs, std::vector<int>{300});
}

// Nothing starts when the file cannot be written, and nothing is created;
// an existing file stays as it was until the recording is written.
TEST_F(GifRecord, AFileThatCannotBeWrittenIsRefusedAtTheStart)
{
    std::string error;
    for (const std::string& bad :
         {std::string("/nonexistent-folder/a.gif"), testing::TempDir(), std::string()}) {
        EXPECT_FALSE(GifRecordStart(bad, 0, error)) << bad;
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
        EXPECT_FALSE(GifRecordActive());
    }
    std::ofstream(path) << "before";
    ASSERT_TRUE(GifRecordStart(path, 0, error)) << error;
    EXPECT_FALSE(GifRecordStart(path, 0, error)); // one recording at a time
    EXPECT_EQ(FileText(path), "before");
    ASSERT_TRUE(GifRecordStop(100, error)) << error;
    EXPECT_EQ(FileText(path).substr(0, 6), "GIF89a");
    EXPECT_TRUE(GifRecordStop(200, error)); // nothing recording
}

// Boxes of every colour drawn here and there, some over themselves with the
// same colour; each frame, read back over the ones before, is the screen
// it took, whether it was stored whole, in its changed box, with or without
// a transparent index.
TEST_F(GifRecord, EveryFrameDecodesToTheScreenItTook)
{
    std::string error;
    ASSERT_TRUE(GifRecordStart(path, 0, error)) << error;
    std::vector<std::vector<uint8_t>> screens = {ScreenCopy()};
    unsigned seed = 12345;
    auto next = [&](unsigned below) { return (seed = seed * 1103515245u + 12345u) / 65536u % below; };
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame == 10)
            for (int c = 0; c < 16; ++c) FillBox(c, c * 40, 0, c * 40 + 39, 479); // every colour changes
        for (int box = 0; box < 1 + frame % 4; ++box) {
            const int left = int(next(620)), top = int(next(460));
            FillBox(int(next(16)), left, top, left + int(next(40)), top + int(next(30)));
        }
        if (frame % 7 == 0) FillBox(screens.back()[0], 0, 0, 5, 5); // drawn, nothing changed
        Tick(uint64_t(frame) * 20);
        if (ScreenCopy() != screens.back()) screens.push_back(ScreenCopy());
    }
    ASSERT_TRUE(GifRecordStop(1000, error)) << error;
    GifFrames frames;
    ASSERT_TRUE(ReadGifFrames(path, frames));
    ASSERT_EQ(frames.pictures.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) EXPECT_EQ(frames.pictures[i], screens[i]) << "frame " << i;
}

// A frame's delay has 16 bits of hundredths (655.35 s): a screen still for
// 700 s becomes frames of equal delays that add up to 700 s.
TEST_F(GifRecord, ALongStillnessIsSplitIntoFramesThatAddUp)
{
    std::string error;
    ASSERT_TRUE(GifRecordStart(path, 0, error)) << error;
    FillBox(14, 10, 10, 20, 20);
    Tick(20);
    FillBox(9, 30, 30, 40, 40);
    Tick(700'020); // the screen of 20 ms was still until now
    ASSERT_TRUE(GifRecordStop(700'040, error)) << error;
    GifFrames frames;
    ASSERT_TRUE(ReadGifFrames(path, frames));
    EXPECT_EQ(frames.delaysCs, (std::vector<int>{2, 35'000, 35'000, 300}));
    EXPECT_EQ(frames.pictures[2], frames.pictures[1]); // the still frame changes nothing
    EXPECT_EQ(frames.pictures.back(), ScreenCopy());
}

// A file that grows past what may be written (here the file size limit; a
// full disk alike) ends the recording when it happens, with the reason: the
// old target stays as it was and no temporary file is left.
TEST_F(GifRecord, AWriteFailureEndsTheRecordingAndLeavesTheTarget)
{
    std::ofstream(path) << "before";
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 20'000;
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string error;
    bool failed = false;
    ASSERT_TRUE(GifRecordStart(path, 0, error)) << error;
    unsigned seed = 1;
    for (int frame = 1; frame <= 40 && !failed; ++frame) {
        for (int y = 0; y < 480; y += 4) // noise, which compresses badly
            for (int x = 0; x < 640; x += 4)
                FillBox(int((seed = seed * 1103515245u + 12345u) >> 28), x, y, x + 3, y + 3);
        failed = !GifRecordTick(uint64_t(frame) * 20, error);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    ASSERT_TRUE(failed);
    EXPECT_EQ(error, "cannot write " + path + ": " + std::strerror(EFBIG));
    EXPECT_FALSE(GifRecordActive());
    EXPECT_TRUE(GifRecordStop(2000, error)); // nothing recording any more
    EXPECT_EQ(FileText(path), "before");
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.gif"});
}

// A folder deleted while its recording goes could never take the file: the
// next frame fails with the reason, when it happens, and so would the stop.
TEST_F(GifRecord, AFolderDeletedMeanwhileFailsTheNextFrame)
{
    for (const bool stopAtOnce : {false, true}) {
        SCOPED_TRACE(stopAtOnce ? "the stop" : "the next frame");
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
        std::string error;
        ASSERT_TRUE(GifRecordStart(path, 0, error)) << error;
        FillBox(14, 10, 10, 20, 20);
        Tick(20);
        ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
        FillBox(9, 30, 30, 40, 40);
        EXPECT_FALSE(stopAtOnce ? GifRecordStop(40, error) : GifRecordTick(40, error));
        EXPECT_EQ(error, "cannot write " + path + ": " + std::strerror(ENOENT));
        EXPECT_FALSE(GifRecordActive());
    }
}

} // namespace
