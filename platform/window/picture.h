// picture.h: the screen drawn into a window's framebuffer at the scale of
// its picture (scaling.h), a changed box at a time, and the black bars
// around the picture. Shared by the window devices: each hands over its
// framebuffer as bytes and its palette as framebuffer pixels, and sends the
// box drawn to its window itself.
//
// Depends on scaling.h.
#pragma once

#include <cstdint>

#include "platform/window/scaling.h"

// A window's framebuffer: height rows of width pixels, pitch bytes apart,
// each pixel bytesPerPixel bytes (2, 3 or 4; a 32-bit framebuffer's rows
// 4-byte aligned), little-endian.
struct Framebuffer {
    uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0, bytesPerPixel = 4;
};

// Window pixels: a box, empty when width or height is 0.
struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// Screen pixels left..right, top..bottom (inclusive) of screen (colour
// numbers, SurfaceWidth x SurfaceHeight) into target at layout's scale,
// each colour number shown as colours[number]; the window pixels written,
// clipped to the framebuffer. A run of equal screen rows is scaled once,
// and picture rows that show the same as the row above are its copies.
WindowBox ScaleBoxIntoFramebuffer(const Framebuffer& target, const PictureLayout& layout,
                                  const uint8_t* screen, const uint32_t* colours, int left, int top,
                                  int right, int bottom);

// The four bars of a window of width x height around layout's picture
// (above, below, left, right); some may be empty.
void LetterboxBars(const PictureLayout& layout, int width, int height, WindowBox bars[4]);
