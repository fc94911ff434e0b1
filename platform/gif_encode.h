// gif_encode.h: the blocks of a GIF89a file, appended to bytes in memory,
// for the screen recording (gif_record.h): the header with its global
// colour table, the loop-forever block, a frame (its graphic control and
// its image, compressed with LZW) and the trailer.
//
// Depends on nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GifColour {
    uint8_t red, green, blue;
};

constexpr int GifNoTransparency = -1;
constexpr int GifMaxDelayCs = 65535; // the largest delay a frame can carry, hundredths of a second

// The logical screen, its colour table (2, 4, ..., 256 colours) and the
// block that makes viewers loop for ever. The table starts at byte
// GifColourTableOffset, so that it can be written again at the end.
constexpr size_t GifColourTableOffset = 13;
void AppendGifHeader(std::vector<uint8_t>& out, int width, int height, const GifColour* colours, int count);

// One frame: shown for delayCs hundredths and left in place (no disposal);
// transparent: the index that leaves the pixel below as it is, or
// GifNoTransparency. pixels holds width * height colour indexes, row by row,
// each below 1 << codeBits (codeBits 2..8).
struct GifFrame {
    int left, top, width, height;
    int delayCs;
    int transparent;
    int codeBits;
    const uint8_t* pixels;
};
void AppendGifFrame(std::vector<uint8_t>& out, const GifFrame& frame);

void AppendGifTrailer(std::vector<uint8_t>& out);

// The fewest LZW code bits (2..8) for indexes up to highest.
int GifCodeBitsFor(int highest);
