// scaling.h: how the 640 x 480 screen fills a window of any size. The
// picture is the largest 4:3 rectangle that fits, centred, the rest black.
// At a whole factor every screen pixel is a square of whole pixels; between
// whole factors the picture is drawn as if scaled up by the next whole
// factor with nearest neighbour and then down to its size by averaging
// what each picture pixel covers (which is the same as averaging the screen
// pixels it covers): every screen pixel is equally wide, its edges at most
// one mixed pixel, never blurred over, never one column doubled beside
// another left single. Shared by the window devices; pure, so it is
// tested without a window.
//
// Depends on nothing.
#pragma once

#include <cstdint>
#include <vector>

// One direction of the picture: for each of its pixels, the two screen
// pixels it shows and how much of the second (0: only the first, and then
// the second is the first too).
struct ScaleAxis {
    int screenLength = 0; // screen pixels: 640 or 480
    int length = 0;       // picture pixels
    std::vector<uint16_t> first, second;
    std::vector<uint16_t> weight; // of `second`, 0..256
    std::vector<int> begin; // screen pixel s: the first picture pixel that shows it; [screenLength] = length
};

struct PictureLayout {
    int windowWidth = 0, windowHeight = 0; // window pixels
    int left = 0, top = 0;                 // of the picture in the window
    ScaleAxis columns, rows;               // the picture's width and height
};

constexpr int FullWeight = 256;
constexpr int MaxScreenLength = 640; // screen pixels in a row

// blend false: every picture pixel shows one screen pixel, the nearer one
// (for framebuffers whose pixels cannot be mixed byte by byte).
ScaleAxis ScaleAxisFor(int screenLength, int length, bool blend);
PictureLayout FitPicture(int windowWidth, int windowHeight, bool blend);

// The screen pixel shown at picture pixel `at` (the one whose share of the
// picture holds that pixel's centre); -1 before the picture, screenLength
// after it.
int ScreenPixelAt(const ScaleAxis& axis, int at);
// The picture pixels that show any of screen pixels first..last: from..to;
// false when there are none.
bool PictureSpan(const ScaleAxis& axis, int first, int last, int& from, int& to);

// 32-bit pixels mixed byte by byte: a * (256 - weight) + b * weight.
uint32_t MixPixels(uint32_t a, uint32_t b, int weight);
// Picture pixels from..to of one screen row (colour numbers, at most
// MaxScreenLength) into out[from..to].
void ScaleRow(const uint8_t* screenRow, const uint32_t* colours, const ScaleAxis& columns, int from, int to,
              uint32_t* out);
// out[i] = MixPixels(a[i], b[i], weight) for count pixels.
void MixRows(const uint32_t* a, const uint32_t* b, int weight, int count, uint32_t* out);
