// platform_scaling_test.cpp: how the screen fills a window of any size: the
// picture's place, sharp scaling between whole factors (every screen pixel
// equally wide, edges of at most one mixed pixel), the pointer's screen
// pixel, and the part of the picture a changed box redraws.
#include "platform/window/scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Tests the arithmetic that maps screen pixels to picture pixels, without a window. FitPicture
// places the picture, and ScaleAxisFor builds for one direction a table that gives each picture
// pixel a first and a second screen pixel and the weight of the second. The other functions read
// that table: ScreenPixelAt for the pointer, PictureSpan for redraws, ScaleRow for drawing. The
// tests therefore check the table's own properties and then compare each reader with it, pixel by
// pixel.
struct FitCase {
    int windowWidth, windowHeight;
    int left, top, width, height;
};

TEST(Scaling, ThePictureIsTheLargestCentredFourByThreeThatFits)
{
    // At 1366 x 768 the height decides: 768 * 4 / 3 = 1024 columns, and (1366 - 1024) / 2 = 171 is
    // the left bar. At 1280 x 1024 the width decides, which leaves 32 rows above. An odd spare
    // column goes to the right, so 641 x 480 keeps left at 0.
    const FitCase cases[] = {
        {640, 480, 0, 0, 640, 480},       {1280, 960, 0, 0, 1280, 960},     {1366, 768, 171, 0, 1024, 768},
        {1920, 1080, 240, 0, 1440, 1080}, {1280, 1024, 0, 32, 1280, 960},   {800, 1000, 0, 200, 800, 600},
        {641, 480, 0, 0, 640, 480},       {3840, 2160, 480, 0, 2880, 2160},
    };
    for (const FitCase& c : cases) {
        const PictureLayout l = FitPicture(c.windowWidth, c.windowHeight, true);
        EXPECT_EQ(l.left, c.left) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(l.top, c.top) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(l.columns.length, c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(l.rows.length, c.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(Scaling, AtAWholeFactorEveryScreenPixelIsASquareOfWholePixels)
{
    for (int factor = 1; factor <= 4; ++factor) {
        // Weight 0 means the first screen pixel alone is shown. At factor 3, picture pixels 0 to 2
        // show screen pixel 0 and 3 to 5 show screen pixel 1, which is t / factor.
        const ScaleAxis axis = ScaleAxisFor(640, 640 * factor, true);
        for (int t = 0; t < axis.length; ++t) {
            ASSERT_EQ(axis.weight[t], 0) << factor << "x, pixel " << t;
            ASSERT_EQ(axis.first[t], t / factor) << factor << "x, pixel " << t;
        }
    }
}

// Lengths between whole factors, both directions of the common screens.
const int ScreenLengths[] = {640, 480};
// Each length is larger than both screen lengths, so a screen pixel is at least one picture pixel
// wide. The pointer test depends on this when it asks that each one can be hit.
const int Lengths[] = {700, 768, 800, 1024, 1080, 1366, 1440, 1600, 2000, 2160, 2880};

TEST(Scaling, BetweenWholeFactorsEveryScreenPixelIsEquallyWideAndEdgesAreOnePixel)
{
    for (int screen : ScreenLengths)
        for (int length : Lengths) {
            // Leaves out 480 to 1440 and 480 to 2880, which are the whole factors 3 and 6 and have
            // no edges to mix.
            if (length % screen == 0) continue;
            const ScaleAxis axis = ScaleAxisFor(screen, length, true);
            // Adds up how wide each screen pixel comes out, in picture pixels. A picture pixel
            // hands out a total of 1, split by its weight between its two screen pixels.
            std::vector<double> share(static_cast<size_t>(screen), 0.0);
            std::vector<int> mixedAt(static_cast<size_t>(screen), 0); // mixed pixels on each edge
            for (int t = 0; t < length; ++t) {
                const int a = axis.first[t], b = axis.second[t], w = axis.weight[t];
                // The two screen pixels must be the same or neighbours, so a mixed pixel lies on
                // the edge between a and a + 1 and mixedAt can be counted under a alone.
                ASSERT_TRUE(b == a || b == a + 1) << screen << "->" << length << " pixel " << t;
                share[a] += (FullWeight - w) / double(FullWeight);
                if (w > 0) share[b] += w / double(FullWeight);
                if (w > 0 && w < FullWeight) ++mixedAt[a];
            }
            // For 640 to 1024 this is 1.6. Each of a screen pixel's two edges may be off by one
            // step of weight, hence the tolerance of 2 / FullWeight below.
            const double wide = double(length) / screen;
            for (int s = 0; s < screen; ++s) // within the rounding of two edges
                ASSERT_NEAR(share[s], wide, 2.0 / FullWeight)
                    << screen << "->" << length << " screen pixel " << s;
            // Two mixed pixels on one edge would look blurred even where the widths come out
            // right.
            for (int s = 0; s < screen; ++s)
                ASSERT_LE(mixedAt[s], 1) << screen << "->" << length << " screen pixel " << s;
        }
}

TEST(Scaling, WithoutMixingEveryPicturePixelShowsOneScreenPixel)
{
    // The factor is 1.6, so edges do fall inside picture pixels. With mixing off, the weight must
    // still be one of the two ends, giving the first or the second colour unchanged. The 2 and 3
    // byte framebuffers rely on this.
    const ScaleAxis axis = ScaleAxisFor(640, 1024, false);
    for (int t = 0; t < axis.length; ++t) ASSERT_TRUE(axis.weight[t] == 0 || axis.weight[t] == FullWeight);
}

TEST(Scaling, ThePointerIsOnTheScreenPixelShownUnderIt)
{
    for (int screen : ScreenLengths)
        for (int length : Lengths) {
            const ScaleAxis axis = ScaleAxisFor(screen, length, true);
            // Positions just outside the picture give -1 before it and the screen length after it,
            // so a caller can tell the two sides apart.
            EXPECT_EQ(ScreenPixelAt(axis, -1), -1);
            EXPECT_EQ(ScreenPixelAt(axis, length), screen);
            std::vector<bool> hit(static_cast<size_t>(screen), false);
            int before = 0;
            for (int t = 0; t < length; ++t) {
                const int s = ScreenPixelAt(axis, t);
                // A mixed pixel shows two screen pixels, and either is accepted as the one under
                // the pointer.
                const bool shown = s == axis.first[t] || (axis.weight[t] > 0 && s == axis.second[t]);
                ASSERT_TRUE(shown) << screen << "->" << length << " pixel " << t << " gives " << s;
                // The pointer moving right must not make the screen position step back.
                ASSERT_GE(s, before);
                before = s;
                hit[s] = true;
            }
            // A screen pixel that no position reaches could not be clicked in a window of this
            // size.
            for (int s = 0; s < screen; ++s) ASSERT_TRUE(hit[s]) << screen << "->" << length << " " << s;
        }
}

TEST(Scaling, AChangedBoxRedrawsEveryPicturePixelThatShowsIt)
{
    const int boxes[][2] = {{0, 0}, {0, 639}, {100, 107}, {639, 639}, {320, 320}, {5, 6}};
    // Covers the factors 1, 1.6, 2.25 and 3, so spans with and without mixed ends are tried.
    for (int length : {640, 1024, 1440, 1920}) {
        const ScaleAxis axis = ScaleAxisFor(640, length, true);
        for (const auto& box : boxes) {
            int from = -1, to = -1;
            ASSERT_TRUE(PictureSpan(axis, box[0], box[1], from, to));
            for (int t = 0; t < length; ++t) {
                const bool showsFirst = axis.first[t] >= box[0] && axis.first[t] <= box[1];
                const bool showsSecond =
                    axis.weight[t] > 0 && axis.second[t] >= box[0] && axis.second[t] <= box[1];
                // Comparing for equality works both ways: a pixel that shows the box but is left
                // out of the span would stay stale, and one in the span that shows nothing of it
                // would be redrawn for nothing.
                ASSERT_EQ(showsFirst || showsSecond, t >= from && t <= to)
                    << length << " box " << box[0] << ".." << box[1] << " pixel " << t;
            }
        }
    }
}

// Each picture pixel from its two screen pixels, one by one, to check the
// row scaler's runs and changes of colour against.
uint32_t ExpectedPixel(const uint8_t* row, const uint32_t* colours, const ScaleAxis& axis, int t)
{
    const uint32_t a = colours[row[axis.first[t]]], b = colours[row[axis.second[t]]];
    // Equal colours need no mixing, since MixPixels gives back a colour mixed with itself, as
    // PixelsAreMixedByteByByte checks.
    return axis.weight[t] == 0 || a == b ? a : MixPixels(a, b, axis.weight[t]);
}

TEST(Scaling, ARowScaledInRunsEqualsEveryPixelTakenOneByOne)
{
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = 0x01000000u * i + 0x00102030u * (i % 5) + 0x000F0F0Fu * (i / 5);
    // Stands outside the loops, so the sequence runs on and the trials get different rows, yet the
    // same ones in each run.
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    for (int length : {640, 700, 1024, 1280, 1440, 2000}) {
        const ScaleAxis axis = ScaleAxisFor(640, length, true);
        for (int trial = 0; trial < 20; ++trial) {
            uint8_t row[640];
            for (int s = 0; s < 640;) { // runs of 1 to 8 pixels, as text and lines make
                const uint8_t colour = static_cast<uint8_t>(next(16));
                for (unsigned n = 1 + next(8); n > 0 && s < 640; --n) row[s++] = colour;
            }
            int from = static_cast<int>(next(static_cast<unsigned>(length)));
            int to = static_cast<int>(next(static_cast<unsigned>(length)));
            // The first trial of each length takes the whole row; the others take a random part,
            // whose ends are put in order below because both are inclusive.
            if (trial == 0) from = 0, to = length - 1;
            if (from > to) std::swap(from, to);
            // No result can equal this filler: the colours' top bytes go up to 0x0F, and a mix
            // stays between them. A pixel written outside from..to therefore shows up.
            std::vector<uint32_t> out(static_cast<size_t>(length), 0xDEADBEEFu);
            // Takes the start of the whole picture row, not the place of from: picture pixel t is
            // expected at out[t].
            ScaleRow(row, colours, axis, from, to, out.data());
            for (int t = 0; t < length; ++t) {
                const uint32_t expected =
                    t >= from && t <= to ? ExpectedPixel(row, colours, axis, t) : 0xDEADBEEFu;
                ASSERT_EQ(out[t], expected) << length << " pixels, " << from << ".." << to << ", pixel " << t;
            }
        }
    }
}

TEST(Scaling, PixelsAreMixedByteByByte)
{
    EXPECT_EQ(MixPixels(0x00FF00FFu, 0xFF00FF00u, 0), 0x00FF00FFu);
    EXPECT_EQ(MixPixels(0x00FF00FFu, 0xFF00FF00u, FullWeight), 0xFF00FF00u);
    // Half of 255 is 127.5, cut to 127 in each byte, with nothing carried from one byte to the
    // next.
    EXPECT_EQ(MixPixels(0x00000000u, 0xFFFFFFFFu, 128), 0x7F7F7F7Fu);
    EXPECT_EQ(MixPixels(0x10203040u, 0x10203040u, 77), 0x10203040u);
    const uint32_t colours[16] = {0x000000u, 0xFFFFFFu};
    const uint8_t row[640] = {1}; // one white pixel on the left edge, the rest black
    // At factor 1.6 the white pixel covers picture positions 0 to 1.6, so pixel 0 is fully white,
    // while pixel 3 lies beyond it and is black.
    const ScaleAxis axis = ScaleAxisFor(640, 1024, true);
    std::vector<uint32_t> out(1024, 0xDEADBEEFu), mixed(1024);
    ScaleRow(row, colours, axis, 0, 1023, out.data());
    EXPECT_EQ(out[0], 0xFFFFFFu);
    EXPECT_EQ(out[3], 0x000000u);
    // Mixes the scaled row with a black one at weight 128, so white 0xFFFFFF becomes 0x7F7F7F, the
    // same rounding as for single pixels. The unnamed vector lives until the call has returned.
    MixRows(out.data(), std::vector<uint32_t>(1024, 0u).data(), 128, 1024, mixed.data());
    EXPECT_EQ(mixed[0], 0x7F7F7Fu);
}

} // namespace
