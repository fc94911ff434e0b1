// png.cpp: palette PNG pictures of the surface, through libpng's simplified
// interface (or, without libpng, the project's own encoder): encoded in
// memory, written with the safe file write.
//
// Depends on png.h, output_file.h, surface.h, libpng (PENDRAVIK_LIBPNG).
#include "platform/png.h"
#include "platform/output_file.h"
#include "platform/surface.h"

#ifdef PENDRAVIK_LIBPNG
#include <png.h>
#endif

#include <cstring>

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
#ifdef PENDRAVIK_LIBPNG
static int PaletteIndex(const uint8_t* rgb)
{
    const PaletteColour* palette = SurfacePalette();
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
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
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
    if (png_image_write_to_memory(&image, nullptr, &size, 0, colours, width, colourMap)) {
        png.resize(size);
        if (png_image_write_to_memory(&image, png.data(), &size, 0, colours, width, colourMap)) {
            png.resize(size);
            return true;
        }
    }
    error = std::string("cannot encode the picture: ") + image.message;
    png.clear();
    return false;
}

#else
bool EncodePalettePng(const uint8_t* colours, int width, int height, std::vector<uint8_t>& png,
                      std::string& error)
{
    return EncodePalettePngOwn(colours, width, height, png, error);
}

bool ReadPalettePng(const std::string& path, std::vector<uint8_t>&, int&, int&, std::string& error)
{
    error = "cannot read " + path + ": this build reads no PNG pictures (it has no libpng)";
    return false;
}
#endif

bool EncodeSurfacePng(std::vector<uint8_t>& png, std::string& error)
{
    return EncodePalettePng(SurfacePixels(), SurfaceWidth, SurfaceHeight, png, error);
}

bool WritePalettePng(const std::string& path, const uint8_t* colours, int width, int height,
                     std::string& error)
{
    std::vector<uint8_t> png;
    return EncodePalettePng(colours, width, height, png, error) &&
           WriteOutputFile(path, png.data(), png.size(), error);
}

bool WriteSurfacePng(const std::string& path, std::string& error)
{
    return WritePalettePng(path, SurfacePixels(), SurfaceWidth, SurfaceHeight, error);
}

#ifdef PENDRAVIK_LIBPNG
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
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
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
            error = path + ": pixel " + std::to_string(i % width) + "," + std::to_string(i / width) +
                    " is not a palette colour";
            return false;
        }
        colours[i] = static_cast<uint8_t>(index);
    }
    return true;
}
#endif
