// The GIF recording of the surface: frames on the clock given, each the
// rectangle that changed with its delay, the palette, the endless loop and
// the held last frame; files that cannot be written.
#include "platform/gif_record.h"
#include "platform/graph.h"
#include "platform/surface.h"

#include "tests/support/gif_frames.h"
#include "tests/support/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class GifRecord : public HeadlessSession {
protected:
    std::string path = testing::TempDir() + "pendravik_gif_" + std::to_string(getpid()) + ".gif";

    void SetUp() override
    {
        HeadlessSession::SetUp();
        Start();
    }
    void TearDown() override
    {
        GifRecordCancel();
        std::remove(path.c_str());
        HeadlessSession::TearDown();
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
    GifRecordTick(5);
    GifRecordTick(19);
    GifRecordTick(20); // frame 2
    GifRecordTick(30);
    FillBox(9, 600, 400, 609, 479);
    GifRecordTick(39);
    GifRecordTick(45); // frame 3
    GifRecordTick(200);
    ASSERT_TRUE(GifRecordStop(300, error)) << error;
    EXPECT_FALSE(GifRecordActive());

    GifFrames frames;
    ASSERT_TRUE(ReadGifFrames(path, frames));
    EXPECT_EQ(frames.width, 640);
    EXPECT_EQ(frames.height, 480);
    EXPECT_TRUE(frames.loopsForever);
    ASSERT_EQ(frames.palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(frames.palette[i].Red, SurfacePalette()[i].red) << i;
        EXPECT_EQ(frames.palette[i].Green, SurfacePalette()[i].green) << i;
        EXPECT_EQ(frames.palette[i].Blue, SurfacePalette()[i].blue) << i;
    }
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
        GifRecordTick(1020); // frame 2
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
    for (uint64_t ms = 0; ms < 5000; ms += 5) GifRecordTick(ms);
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

} // namespace
