// platform_opening_size_test.cpp: the size a window opens at in the room
// its desktop leaves: sharp where a whole factor fills most of it, else the
// largest 4:3 size, and what --scale asks for.
#include "platform/window/opening_size.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    int roomWidth, roomHeight, scale;
    int width, height;
};

TEST(OpeningSize, SharpWhereAWholeFactorFillsMostOfTheRoomElseTheLargestFourByThree)
{
    const SizeCase cases[] = {
        {1364, 743, 0, 988, 741},    // a 1366 x 768 projector, a 25-pixel frame: no longer 640 x 480
        {1366, 768, 0, 1024, 768},   // the same without a frame (no window manager)
        {1024, 720, 0, 960, 720},    //
        {1280, 976, 0, 1280, 960},   // 1280 x 1024: twice the screen is the largest anyway
        {1920, 1032, 0, 1280, 960},  // 1920 x 1080: sharp twice (93 % of the height)
        {2560, 1392, 0, 1856, 1392}, // 2560 x 1440: twice would be 69 %
        {800, 600, 0, 640, 480},     // once is 80 %: sharp
        {853, 640, 0, 640, 480},     // once is 75.1 % of the 639 rows the largest would have: sharp
        {856, 642, 0, 856, 642},     // once would be 74.8 %
        {600, 400, 0, 640, 480},     // smaller than the screen: never less than it
        {0, 0, 0, 640, 480},         //
        {1364, 743, 2, 1280, 960},   // a scale asked for is whole (the device checks it fits)
        {1920, 1032, 1, 640, 480},   //
    };
    for (const SizeCase& c : cases) {
        const WindowSize size = OpeningSize(c.roomWidth, c.roomHeight, c.scale);
        EXPECT_EQ(size.width, c.width) << c.roomWidth << "x" << c.roomHeight << " scale " << c.scale;
        EXPECT_EQ(size.height, c.height) << c.roomWidth << "x" << c.roomHeight << " scale " << c.scale;
    }
}

TEST(OpeningSize, TheLargestWholeScaleIsAtLeastOne)
{
    EXPECT_EQ(LargestWholeScale(1364, 743), 1);
    EXPECT_EQ(LargestWholeScale(1280, 960), 2);
    EXPECT_EQ(LargestWholeScale(1279, 960), 1);
    EXPECT_EQ(LargestWholeScale(3840, 2112), 4);
    EXPECT_EQ(LargestWholeScale(100, 100), 1);
}

} // namespace
