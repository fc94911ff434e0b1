// png_write.cpp: the surface's picture encoded (png.h), and pictures
// written with the safe file write, whichever encoder the build has.
//
// Depends on png.h, output_file.h, surface.h.
#include "platform/output_file.h"
#include "platform/png.h"
#include "platform/surface.h"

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
