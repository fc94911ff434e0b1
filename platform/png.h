// png.h: pictures of the surface as 640 x 480 PNG files in the 16-colour
// palette, and reading them back as colour numbers for picture tests. The
// encoders work in memory, so a device without files can still offer a
// picture; the writers encode, then write the file safely (output_file.h).
//
// Depends on libpng where the system has it (png.cpp); the project's own
// encoder (png_deflate.cpp) serves where it has not (Windows,
// png_without_libpng.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// colours: width * height colour numbers 0..15, row-major. png gets the
// whole PNG file's bytes; false with a reason (png is then empty).
bool EncodePalettePng(const uint8_t* colours, int width, int height, std::vector<uint8_t>& png,
                      std::string& error);
bool EncodeSurfacePng(std::vector<uint8_t>& png, std::string& error); // the surface as it is now
// The same pixels by the project's own encoder (4 bits a pixel, deflate's
// fixed codes): what EncodePalettePng is where there is no libpng.
bool EncodePalettePngOwn(const uint8_t* colours, int width, int height, std::vector<uint8_t>& png,
                         std::string& error);

// The encoded picture written with WriteOutputFile: a failure leaves the
// file at path as it was. False with a reason.
bool WritePalettePng(const std::string& path, const uint8_t* colours, int width, int height,
                     std::string& error);
bool WriteSurfacePng(const std::string& path, std::string& error); // the surface as it is now
// Any PNG whose every pixel is one of the 16 palette colours; colours gets
// width * height colour numbers, row-major. False with a reason otherwise,
// and always where there is no libpng (only the tests read pictures).
bool ReadPalettePng(const std::string& path, std::vector<uint8_t>& colours, int& width, int& height,
                    std::string& error);
