// icon.h: the program's own icon for the window, the picture of the desktop
// icon (data/pendravik.svg) rendered at build time to a 64 x 64 PNG and
// built into the program, so that no file is looked for at run time.
// Internal to the window device.
//
// Depends on nothing (the .cpp: libpng).
#pragma once

#include <cstdint>
#include <vector>

constexpr int WindowIconSize = 64; // pixels, square

// The icon as RGBA bytes, row by row, top first (4 * 64 * 64); false when it
// cannot be decoded (then the window keeps the system's icon).
bool DecodeWindowIcon(std::vector<uint8_t>& rgba);
