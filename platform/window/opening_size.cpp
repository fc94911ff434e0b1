// opening_size.cpp: the window's opening size (see opening_size.h).
//
// Depends on opening_size.h.
#include "platform/window/opening_size.h"

#include <algorithm>

constexpr int ScreenWidth = 640, ScreenHeight = 480;

int LargestWholeScale(int roomWidth, int roomHeight)
{
    return std::max(1, std::min(roomWidth / ScreenWidth, roomHeight / ScreenHeight));
}

WindowSize OpeningSize(int roomWidth, int roomHeight, int scale)
{
    if (scale > 0) return {ScreenWidth * scale, ScreenHeight * scale};
    const int sharp = LargestWholeScale(roomWidth, roomHeight);
    const int unit = std::min(roomWidth / 4, roomHeight / 3); // the largest 4:3 size is 4 x 3 units
    if (ScreenHeight * sharp * 4 >= unit * 3 * 3) return {ScreenWidth * sharp, ScreenHeight * sharp};
    return {4 * unit, 3 * unit};
}
