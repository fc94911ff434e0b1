// png_without_libpng.cpp: png.h where the system has no libpng (Windows):
// pictures encoded by the project's own encoder (png_deflate.cpp), the same
// pixels; reading pictures back, which only the tests do, is refused.
//
// Depends on png.h.
#include "platform/png.h"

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
