// gif_check.cpp: reads an animated GIF of the screen back with giflib and
// says what it holds: the number of frames, the picture's size and the sum
// of the frames' delays. With EXPECTED.png it also looks, frame by frame
// (each frame drawn over the ones before, its transparent pixels leaving
// those below, as a viewer shows them), for the picture EXPECTED.png shows.
//
// Usage: gif_check FILE.gif [EXPECTED.png]. Prints "frames N size WxH
// delays MS ms"; exit 0 when the file reads (and, with EXPECTED.png, one
// frame shows that picture), 1 when no frame does, 2 when a file cannot be
// read. Depends on giflib and libpng.
#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <vector>

static bool ReadRgb(const char* path, unsigned& width, unsigned& height, std::vector<unsigned char>& rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    width = image.width, height = image.height;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return true;
    png_image_free(&image);
    return false;
}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: gif_check FILE.gif [EXPECTED.png]\n");
        return 2;
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        std::fprintf(stderr, "gif_check: %s: %s\n", argv[1], GifErrorString(gif ? gif->Error : error));
        return 2;
    }
    unsigned width = 0, height = 0;
    std::vector<unsigned char> expected;
    if (argc == 3 && !ReadRgb(argv[2], width, height, expected)) {
        std::fprintf(stderr, "gif_check: cannot read %s\n", argv[2]);
        return 2;
    }
    const int screenWidth = gif->SWidth, screenHeight = gif->SHeight;
    std::vector<int> canvas(size_t(screenWidth) * screenHeight, gif->SBackGroundColor);
    long delayMs = 0;
    bool found = false;
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& frame = gif->SavedImages[f];
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        if (DGifSavedExtensionToGCB(gif, f, &control) == GIF_OK) delayMs += 10L * control.DelayTime;
        const GifImageDesc& d = frame.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = frame.RasterBits[size_t(y) * d.Width + x];
                if (d.Top + y < screenHeight && d.Left + x < screenWidth && index != control.TransparentColor)
                    canvas[size_t(d.Top + y) * screenWidth + d.Left + x] = index;
            }
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (expected.empty() || found || !map || unsigned(screenWidth) != width ||
            unsigned(screenHeight) != height)
            continue;
        bool same = true;
        for (size_t i = 0; same && i < canvas.size(); ++i) {
            const GifColorType c = map->Colors[canvas[i] % map->ColorCount];
            same =
                c.Red == expected[3 * i] && c.Green == expected[3 * i + 1] && c.Blue == expected[3 * i + 2];
        }
        found = same;
    }
    std::printf("frames %d size %dx%d delays %ld ms\n", gif->ImageCount, screenWidth, screenHeight, delayMs);
    DGifCloseFile(gif, &error);
    if (argc == 3 && !found) {
        std::fprintf(stderr, "gif_check: no frame shows %s\n", argv[2]);
        return 1;
    }
    return 0;
}
