// platform_window_icon_test.cpp: the window's built-in icon is the desktop
// icon's picture: 64 x 64, transparent round corners, the blue face inside
// a white frame, the yellow mass.
#include "platform/sdl/icon.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::array<int, 4> At(const std::vector<uint8_t>& rgba, int x, int y)
{
    const size_t i = 4 * (static_cast<size_t>(y) * WindowIconSize + x);
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST(WindowIcon, IsTheDesktopIconsPicture)
{
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(DecodeWindowIcon(rgba));
    ASSERT_EQ(rgba.size(), size_t{4} * WindowIconSize * WindowIconSize);
    EXPECT_EQ(At(rgba, 0, 0)[3], 0); // outside the rounded corner
    EXPECT_EQ(At(rgba, 63, 63)[3], 0);
    EXPECT_EQ(At(rgba, 2, 30), (std::array<int, 4>{255, 255, 255, 255})); // the frame
    EXPECT_EQ(At(rgba, 10, 50), (std::array<int, 4>{0, 0, 170, 255}));    // the face
    EXPECT_EQ(At(rgba, 50, 14), (std::array<int, 4>{255, 255, 85, 255})); // the mass
}

} // namespace
