// platform_picture_test.cpp: a changed box of the screen drawn into a
// framebuffer, the way every window device presents: each pixel the one
// its two screen rows and columns make, at 2, 3 and 4 bytes a pixel, only
// the box's part written and clipped to the framebuffer; the bars and the
// picture cover the window once.
#include "platform/window/picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/surface.h"

namespace {

// Checks ScaleBoxIntoFramebuffer and LetterboxBars against slow models simple enough to trust by
// reading. FitPicture makes a layout, a made-up screen is drawn through it into a buffer prefilled
// with 0xA5 bytes, and PixelAt then reads the window back pixel by pixel. Inside the returned box
// a pixel must equal what Expected works out from the layout's tables; outside it the fill must
// still stand. The last test draws nothing and counts how often each window pixel is covered.
constexpr uint32_t Untouched = 0xA5A5A5A5u;

// A screen of runs of equal rows and of colour, as panels and text make.
std::vector<uint8_t> Screen()
{
    std::vector<uint8_t> screen(static_cast<size_t>(SurfaceWidth) * SurfaceHeight);
    unsigned seed = 2027;
    // A small generator with a fixed seed, so each run tests the same screen. The unsigned
    // arithmetic wraps by definition, and dividing by 65536 takes the high bits, which vary better
    // than the low ones.
    auto next = [&seed](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    for (int y = 0; y < SurfaceHeight;) {
        uint8_t* row = &screen[static_cast<size_t>(y) * SurfaceWidth];
        for (int x = 0; x < SurfaceWidth;) {
            const uint8_t colour = static_cast<uint8_t>(next(16));
            for (unsigned n = 1 + next(6); n > 0 && x < SurfaceWidth; --n) row[x++] = colour;
        }
        for (unsigned n = next(5); n > 0 && y + 1 < SurfaceHeight; --n, ++y)
            std::memcpy(row + SurfaceWidth, row, SurfaceWidth);
        ++y;
    }
    return screen;
}

// Picture pixel (tx, ty) from its screen pixels one by one: the columns
// mixed in each of its two rows, then the rows.
uint32_t Expected(const std::vector<uint8_t>& screen, const uint32_t* colours, const PictureLayout& l, int tx,
                  int ty)
{
    // Reads both colours before looking at the weight, so second must be a valid column even where
    // the weight is 0.
    auto inRow = [&](int s) {
        const uint8_t* row = &screen[static_cast<size_t>(s) * SurfaceWidth];
        const uint32_t a = colours[row[l.columns.first[tx]]], b = colours[row[l.columns.second[tx]]];
        return l.columns.weight[tx] == 0 ? a : MixPixels(a, b, l.columns.weight[tx]);
    };
    // Columns come first and rows second because MixPixels drops fractions (FF and 00 at weight
    // 128 give 7F): mixing in the other order could differ in the last bit, and the comparison is
    // exact.
    const uint32_t a = inRow(l.rows.first[ty]);
    return l.rows.weight[ty] == 0 ? a : MixPixels(a, inRow(l.rows.second[ty]), l.rows.weight[ty]);
}

uint32_t PixelAt(const Framebuffer& f, int x, int y)
{
    // Starts at 0 because memcpy fills just 2 or 3 of the 4 bytes on the smaller formats. On a
    // little-endian machine those are the low bytes, which is what the mask in the test keeps.
    // Copying also avoids a misaligned read at 3 bytes a pixel.
    uint32_t pixel = 0;
    std::memcpy(&pixel, f.pixels + y * f.pitch + x * f.bytesPerPixel, static_cast<size_t>(f.bytesPerPixel));
    return pixel;
}

// One window and one change. The box's right and bottom are inclusive, so 0, 0, 639, 479 is the
// whole screen and 639, 479, 639, 479 is its last pixel alone.
struct PictureCase {
    int windowWidth, windowHeight, bytes; // 2 and 3 bytes: the nearer pixel, never mixed
    int left, top, right, bottom;         // the screen box changed
};

TEST(Picture, AChangedBoxIsDrawnAsEachPixelTakenOneByOneAndNothingElse)
{
    const PictureCase cases[] = {
        {640, 480, 4, 0, 0, 639, 479},     {1000, 750, 4, 0, 0, 639, 479},
        {1366, 768, 4, 100, 37, 355, 300}, {1920, 1080, 4, 639, 479, 639, 479},
        {700, 900, 4, 5, 6, 5, 400},       {1024, 768, 3, 0, 0, 639, 479},
        {1000, 750, 3, 320, 0, 330, 479},  {1000, 750, 2, 0, 0, 639, 479},
        {801, 601, 2, 17, 17, 18, 18},
    };
    uint32_t colours[16];
    // Puts the index in the top byte, so a lost or unmixed fourth byte shows at 4 bytes a pixel.
    // Colour 7 is 0x07000000 + 2 * 0x00102030 + 0x000F0F0F = 0x072F4F6F; no byte carries into the
    // next for any of the 16.
    for (int i = 0; i < 16; ++i) colours[i] = 0x01000000u * i + 0x00102030u * (i % 5) + 0x000F0F0Fu * (i / 5);
    const std::vector<uint8_t> screen = Screen();
    for (const PictureCase& c : cases) {
        const PictureLayout l = FitPicture(c.windowWidth, c.windowHeight, c.bytes == 4);
        // Rounds a row up to a multiple of 4 bytes: 801 pixels of 2 bytes are 1602, which becomes
        // 1604. Code that took the width for the pitch would slant the picture in that case.
        const int pitch = (c.windowWidth * c.bytes + 3) / 4 * 4;
        std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * c.windowHeight, 0xA5);
        const Framebuffer f = {pixels.data(), c.windowWidth, c.windowHeight, pitch, c.bytes};
        const WindowBox box =
            ScaleBoxIntoFramebuffer(f, l, screen.data(), colours, c.left, c.top, c.right, c.bottom);
        int fromX, toX, fromY, toY;
        // PictureSpan gives inclusive picture coordinates, hence the + 1 in the sizes below and
        // the added left and top, which turn them into window coordinates.
        ASSERT_TRUE(PictureSpan(l.columns, c.left, c.right, fromX, toX));
        ASSERT_TRUE(PictureSpan(l.rows, c.top, c.bottom, fromY, toY));
        EXPECT_EQ(box.x, l.left + fromX);
        EXPECT_EQ(box.y, l.top + fromY);
        EXPECT_EQ(box.width, toX - fromX + 1);
        EXPECT_EQ(box.height, toY - fromY + 1);
        // Four bytes need their own case, since shifting a 32-bit value by 32 is undefined. Three
        // bytes give 0xFFFFFF and two give 0xFFFF.
        const uint32_t mask = c.bytes == 4 ? ~0u : (1u << (8 * c.bytes)) - 1;
        for (int y = 0; y < c.windowHeight; ++y)
            for (int x = 0; x < c.windowWidth; ++x) {
                const bool inBox =
                    x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
                // The layout's tables count from the picture's corner, so left and top come off
                // again. Expected may be called just inside the box, where these indexes lie
                // within the tables.
                const uint32_t expected =
                    inBox ? Expected(screen, colours, l, x - l.left, y - l.top) & mask : Untouched & mask;
                ASSERT_EQ(PixelAt(f, x, y), expected) << c.windowWidth << "x" << c.windowHeight << " at "
                                                      << c.bytes << " bytes, pixel " << x << "," << y;
            }
    }
}

TEST(Picture, ABoxIsClippedToAFramebufferSmallerThanItsLayout)
{
    const uint32_t colours[16] = {0x111111u, 0x222222u};
    const std::vector<uint8_t> screen(static_cast<size_t>(SurfaceWidth) * SurfaceHeight, 1);
    // The layout is twice the screen's size, with no bars, while the framebuffer below is 800 x
    // 600. Drawing the whole screen must therefore stop at the framebuffer's edge, not at the
    // picture's.
    const PictureLayout l = FitPicture(1280, 960, true); // the window shrank before its next layout
    std::vector<uint8_t> pixels(static_cast<size_t>(800) * 4 * 600, 0xA5);
    const Framebuffer f = {pixels.data(), 800, 600, 800 * 4, 4};
    const WindowBox box = ScaleBoxIntoFramebuffer(f, l, screen.data(), colours, 0, 0, 639, 479);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.width, 800);
    EXPECT_EQ(box.height, 600);
    EXPECT_EQ(PixelAt(f, 799, 599), 0x222222u);
    // At factor 2 this box starts at 1000, 800, past both edges of the framebuffer. Nothing is
    // left to draw, so the returned box must have no area.
    const WindowBox outside = ScaleBoxIntoFramebuffer(f, l, screen.data(), colours, 500, 400, 639, 479);
    EXPECT_EQ(outside.width * outside.height, 0);
}

TEST(Picture, TheBarsAndThePictureCoverTheWindowOnce)
{
    const int windows[][2] = {{640, 480}, {1366, 768}, {1280, 1024}, {641, 480}, {3840, 2160}, {800, 1000}};
    for (const auto& w : windows) {
        const PictureLayout l = FitPicture(w[0], w[1], true);
        WindowBox boxes[5];
        // Fills the first four boxes; the picture itself becomes the fifth. Where the picture
        // fills the window, as at 640 x 480, the bars have to be empty.
        LetterboxBars(l, w[0], w[1], boxes);
        boxes[4] = {l.left, l.top, l.columns.length, l.rows.length};
        std::vector<int> covered(static_cast<size_t>(w[0]) * w[1], 0);
        for (const WindowBox& b : boxes) {
            // A negative size would pass through the loops below unnoticed, as they would simply
            // not run.
            ASSERT_GE(b.width, 0);
            ASSERT_GE(b.height, 0);
            for (int y = b.y; y < b.y + b.height; ++y)
                for (int x = b.x; x < b.x + b.width; ++x) ++covered[static_cast<size_t>(y) * w[0] + x];
        }
        // A count of 0 is a gap that would keep old contents, and 2 is a pixel painted twice.
        for (size_t i = 0; i < covered.size(); ++i)
            ASSERT_EQ(covered[i], 1) << w[0] << "x" << w[1] << " pixel " << i;
    }
}

} // namespace
