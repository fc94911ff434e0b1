// png.h: pictures of the surface as 640 x 480 PNG files in the 16-colour
// palette, and reading them back as colour numbers for picture tests.
//
// Depends on libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WritePalettePng(const std::string& path, const uint8_t* colours, int width, int height,
                     std::string& error);
bool WriteSurfacePng(const std::string& path, std::string& error); // the surface as it is now
// Any PNG whose every pixel is one of the 16 palette colours; colours gets
// width * height colour numbers, row-major. False with a reason otherwise.
bool ReadPalettePng(const std::string& path, std::vector<uint8_t>& colours, int& width, int& height,
                    std::string& error);
