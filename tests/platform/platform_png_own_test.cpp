// The project's own PNG encoder (the Windows build's), read back by libpng:
// the same pixels for every picture a run can make, from one pixel to the
// screen, and with matches at every distance it uses (a run, the row above,
// a repeat seen earlier) and literals of every code length.
#include "platform/png.h"
#include "platform/surface.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

std::vector<uint8_t> ReadBack(const std::vector<uint8_t>& png, const std::string& path, int& width,
                              int& height)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    std::vector<uint8_t> colours;
    std::string error;
    EXPECT_TRUE(ReadPalettePng(path, colours, width, height, error)) << error;
    return colours;
}

TEST(PngOwn, LibpngReadsTheSamePixels)
{
    ScratchFolder folder;
    std::mt19937 random(7);
    struct Case {
        const char* name;
        int width, height;
        int (*colour)(int x, int y, std::mt19937& random);
    };
    const Case cases[] = {
        {"one pixel", 1, 1, [](int, int, std::mt19937&) { return 9; }},
        {"odd width, stripes", 641, 3, [](int x, int, std::mt19937&) { return x / 7 % 16; }},
        {"noise: literals", 640, 480, [](int, int, std::mt19937& r) { return static_cast<int>(r() % 16); }},
        {"rows repeated", 640, 480, [](int x, int y, std::mt19937&) { return (x * 3 + y / 40) % 16; }},
        {"a flat screen", 640, 480, [](int, int, std::mt19937&) { return 0; }},
        {"a long period", 640, 480, [](int x, int y, std::mt19937&) { return (x * x + y * 13) % 16; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> colours(static_cast<size_t>(c.width) * c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                colours[static_cast<size_t>(y) * c.width + x] = static_cast<uint8_t>(c.colour(x, y, random));
        std::vector<uint8_t> png;
        std::string error;
        ASSERT_TRUE(EncodePalettePngOwn(colours.data(), c.width, c.height, png, error)) << c.name << error;
        int width = 0, height = 0;
        EXPECT_EQ(ReadBack(png, folder.path + "/p.png", width, height), colours) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

TEST(PngOwn, AFlatScreenIsSmallAndNoSizeIsRefused)
{
    std::vector<uint8_t> colours(640 * 480, 3);
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodePalettePngOwn(colours.data(), 640, 480, png, error));
    EXPECT_LT(png.size(), 2000u);
    EXPECT_FALSE(EncodePalettePngOwn(colours.data(), 0, 480, png, error));
    EXPECT_TRUE(png.empty());
    EXPECT_NE(error.find("0 x 480"), std::string::npos) << error;
}

} // namespace
