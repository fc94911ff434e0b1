// png.cpp: palette PNG pictures encoded in memory and read back through
// libpng's simplified interface, where the system has libpng
// (png_without_libpng.cpp elsewhere).
//
// Depends on png.h, surface.h, libpng.
#include "platform/png.h"
#include "platform/surface.h"

#include <png.h>

#include <cstring>

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static int PaletteIndex(const uint8_t* rgb)
{
    const PaletteColour* palette = SurfacePalette();
    // The match is exact on all three components, and if two entries hold the same colour the
    // lower number wins.
    for (int i = 0; i < 16; ++i)
        if (palette[i].red == rgb[0] && palette[i].green == rgb[1] && palette[i].blue == rgb[2]) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
bool EncodePalettePng(const uint8_t* colours, int width, int height, std::vector<uint8_t>& png,
                      std::string& error)
{
    png_image image;
    // libpng needs the structure zeroed, with its version set, before the first call on it.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // In this format each pixel is one byte, an index into colourMap, whose entries are three
    // bytes in the order red, green, blue.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    uint8_t colourMap[16 * 3];
    for (int i = 0; i < 16; ++i) {
        colourMap[3 * i] = SurfacePalette()[i].red;
        colourMap[3 * i + 1] = SurfacePalette()[i].green;
        colourMap[3 * i + 2] = SurfacePalette()[i].blue;
    }
    // The first call only measures; the second fills a buffer of that size.
    png_alloc_size_t size = 0;
    png.clear();
    // The row stride is width because the colour numbers lie one byte a pixel with no padding
    // between rows.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, colours, width, colourMap)) {
        png.resize(size);
        if (png_image_write_to_memory(&image, png.data(), &size, 0, colours, width, colourMap)) {
            // The second call leaves in size the bytes it really wrote, so the buffer is cut to
            // that.
            png.resize(size);
            return true;
        }
    }
    // Reached when either call fails; image.message then tells of the failing one.
    error = std::string("cannot encode the picture: ") + image.message;
    png.clear();
    return false;
}

bool ReadPalettePng(const std::string& path, std::vector<uint8_t>& colours, int& width, int& height,
                    std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    // Set between the two read calls, so that libpng converts whatever the file holds to 8-bit
    // RGB; PNG_IMAGE_SIZE depends on it too.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, so pixel i starts at byte 3 * i.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    colours.assign(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < colours.size(); ++i) {
        const int index = PaletteIndex(&rgb[3 * i]);
        if (index < 0) {
            // The position is given as column,row: at width 640, i = 1290 is reported as 10,2.
            error = path + ": pixel " + std::to_string(i % width) + "," + std::to_string(i / width) +
                    " is not a palette colour";
            // By now width and height are set and colours is filled up to this pixel, so a caller
            // must not use them after false.
            return false;
        }
        colours[i] = static_cast<uint8_t>(index);
    }
    return true;
}
