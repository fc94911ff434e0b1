// window_program.h: what the window program asks of the window device
// beyond the program's own interface (console.h, graph.h): how the window
// first opens. Set before the program starts its graphics.
//
// Depends on nothing (SDL stays inside the device's .cpp files).
#pragma once

// fullScreen: open in full screen. scale: a window of 640 * scale x
// 480 * scale pixels, or the largest whole scale that fits when it does not
// fit the desktop (one line on standard error then); 0 chooses that largest.
void SetWindowStartup(bool fullScreen, int scale);
