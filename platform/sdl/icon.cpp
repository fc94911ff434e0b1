// icon.cpp: decoding the built-in icon (see icon.h) with libpng.
//
// Depends on icon.h, the generated window_icon_png.cpp, libpng.
#include "platform/sdl/icon.h"

#include <png.h>

#include <cstddef>
#include <cstring>

extern const unsigned char WindowIconPng[]; // the PNG file's bytes (generated)
extern const size_t WindowIconPngSize;

bool DecodeWindowIcon(std::vector<uint8_t>& rgba)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, WindowIconPng, WindowIconPngSize)) return false;
    image.format = PNG_FORMAT_RGBA;
    if (image.width != WindowIconSize || image.height != WindowIconSize) {
        png_image_free(&image);
        return false;
    }
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return true;
    png_image_free(&image);
    rgba.clear();
    return false;
}
