// graph_state.h: the drawing state shared by the graphics files of the
// platform (viewport, colours, fill, text style, current point) and the
// pixel writers every drawing operation goes through.
//
// Depends on nothing. Internal to platform/.
#pragma once

#include <cstdint>

struct GraphicsState {
    int viewLeft, viewTop, viewRight, viewBottom; // viewport, screen pixels, as set
    bool clip;                                    // drawing limited to the viewport
    uint8_t colour;                               // lines, outlines, text
    uint8_t fillColour;                           // filled shapes
    uint8_t background;                           // ClearViewPort
    int textDirection;                            // 0 across, 1 upwards
    int textSize;                                 // glyph scale, 1 = 8 x 8
    int justifyHorizontal, justifyVertical;       // LeftText.. / BottomText..TopText
    int pointX, pointY;                           // current point, viewport pixels
};

extern GraphicsState Graphics;

void PlotPixel(int x, int y, uint8_t colour);         // viewport pixels, clipped
void FillSpan(int x1, int x2, int y, uint8_t colour); // one row x1..x2 of viewport pixels, clipped
// A line of viewport pixels, both ends included, the pixels of PlotPixel's
// Bresenham walk: clipped once and noted once where it lies inside.
void WriteLine(int x1, int y1, int x2, int y2, uint8_t colour);
// The filled box between two corners of viewport pixels, clipped and noted once.
void FillBox(int x1, int y1, int x2, int y2, uint8_t colour);
// count unscaled glyphs (8 rows each, bit 7 leftmost) side by side from
// viewport (x, y), their ink in colour: clipped once, each row written
// eight pixels at a time, the changed box noted once. The text map is not
// told: the text's characters went into it before they were drawn.
void WriteGlyphsAcross(int x, int y, const uint8_t* const* glyphs, int count, uint8_t colour);
const char* InitGraphDriverDirectory(); // the driver directory the last InitGraph was given
void ResetGraphicsState();              // the defaults of GraphDefaults
