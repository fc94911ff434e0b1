// gif_frames.h: an animated GIF read back with giflib, for the recording
// tests: each frame as the whole picture it leaves (frames are drawn over
// the ones before, a transparent index leaving the pixel below), in the
// surface's colour numbers found by their colours; its delay, the rectangle
// it stores, the GIF's own colour table and whether it loops forever.
//
// Depends on surface.h (the colours), giflib and GoogleTest (header only).
#pragma once

#include "platform/surface.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct GifFrameBox {
    int left, top, width, height;
    bool operator==(const GifFrameBox&) const = default;
};

struct GifFrames {
    int width = 0, height = 0;
    std::vector<GifColorType> palette;
    bool loopsForever = false;
    std::vector<std::vector<uint8_t>> pictures; // whole pictures, row-major colour numbers (255: none)
    std::vector<int> delaysCs;                  // hundredths of a second
    std::vector<GifFrameBox> boxes;             // what each frame stores
};

// The NETSCAPE2.0 block, with loop count 0, before the first image.
inline bool LoopsForever(const SavedImage& first)
{
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        const ExtensionBlock& next = first.ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1)
            return next.Bytes[1] == 0 && next.Bytes[2] == 0;
    }
    return false;
}

// The surface's colour number of each entry of the GIF's table; 255 for a
// colour that is not one of them.
inline std::vector<uint8_t> SurfaceColourNumbers(const ColorMapObject& table)
{
    std::vector<uint8_t> numbers(256, 255);
    for (int i = 0; i < table.ColorCount; ++i)
        for (int c = 0; c < 16; ++c) {
            const PaletteColour s = SurfacePalette()[c];
            const GifColorType g = table.Colors[i];
            if (s.red == g.Red && s.green == g.Green && s.blue == g.Blue) numbers[size_t(i)] = uint8_t(c);
        }
    return numbers;
}

inline testing::AssertionResult ReadGifFrames(const std::string& path, GifFrames& frames)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return testing::AssertionFailure() << path << ": " << GifErrorString(error);
    if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap || gif->ImageCount == 0) {
        DGifCloseFile(gif, &error);
        return testing::AssertionFailure() << path << ": not a whole GIF with a palette";
    }
    frames.width = gif->SWidth, frames.height = gif->SHeight;
    frames.palette.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    frames.loopsForever = LoopsForever(gif->SavedImages[0]);
    const std::vector<uint8_t> number = SurfaceColourNumbers(*gif->SColorMap);
    std::vector<uint8_t> canvas(size_t(gif->SWidth) * gif->SHeight, number[size_t(gif->SBackGroundColor)]);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[size_t(y) * d.Width + x];
                if (index != control.TransparentColor)
                    canvas[size_t(d.Top + y) * gif->SWidth + d.Left + x] = number[size_t(index)];
            }
        frames.pictures.push_back(canvas);
        frames.delaysCs.push_back(control.DelayTime);
        frames.boxes.push_back({d.Left, d.Top, d.Width, d.Height});
    }
    DGifCloseFile(gif, &error);
    return testing::AssertionSuccess();
}
