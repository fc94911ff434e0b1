// surface.h: the 640 x 480 surface of colour numbers, read-only, for the
// devices (presenting, screenshots) and for tests. Drawing goes through
// graph.h only.
//
// Depends on nothing.
#pragma once

#include <cstdint>

constexpr int SurfaceWidth = 640;
constexpr int SurfaceHeight = 480;

struct PaletteColour {
    uint8_t red, green, blue;
};

const uint8_t* SurfacePixels();        // SurfaceWidth * SurfaceHeight colour numbers, row-major
const PaletteColour* SurfacePalette(); // the 16 colours, by colour number
bool SurfaceChanged();                 // drawn on since the last SurfaceMarkShown
bool SurfaceChangedBox(int& left, int& top, int& right, int& bottom); // the pixels drawn on since then
// The columns of a row, left..right; right < left: none.
struct SurfaceSpan {
    int16_t left, right;
};
// Row by row (SurfaceHeight of them), the columns drawn on since then, within
// that box, once a device has asked to have them kept (the others' drawing
// does not pay for it): a present of a tall, narrow box (markers moving
// down a column of panels) need not take the rows between them.
void SurfaceKeepChangedRows();
const SurfaceSpan* SurfaceChangedRows();
void SurfaceMarkShown(); // the device has shown the current pixels
// The same for a recording (gif_record.h), kept apart from what is shown.
bool SurfaceRecordBox(int& left, int& top, int& right, int& bottom); // drawn on since SurfaceMarkRecorded
void SurfaceMarkRecorded(); // the recording has taken the current pixels
void SurfaceClearAll();     // every pixel 0 (device start-up, tests)
// The rectangle, in screen pixels, that a write may touch: the viewport
// when clipping, else the screen; never outside the screen either way.
void SurfaceWritableArea(int& left, int& top, int& right, int& bottom);
