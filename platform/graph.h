// graph.h: the graphics service. One 640 x 480 surface of colour numbers
// 0..15, reported as VGA. Coordinates are pixels, origin top-left, y down,
// relative to the current viewport unless said otherwise. Drawing is
// clipped to the viewport while its clip flag is on.
//
// Depends on nothing; the device (the window, the headless script or the
// browser page) shows the surface.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Result codes of the start-up (GraphResult, GraphErrorMsg)
// ---------------------------------------------------------------------------
constexpr int16_t grOk = 0;
constexpr int16_t grNotDetected = -2;   // "Graphics hardware not detected"
constexpr int16_t grFileNotFound = -3;  // "Device driver file not found (" name ")"
constexpr int16_t grInvalidDriver = -4; // "Invalid device driver file (" name ")"
constexpr int16_t grNoLoadMem = -5;     // "Not enough memory to load driver"
constexpr int16_t grInvalidMode = -10;  // "Invalid graphics mode for selected driver"

// Adapter kinds and the one mode we offer.
constexpr int16_t Detect = 0;
constexpr int16_t CGA = 1;
constexpr int16_t MCGA = 2;
constexpr int16_t EGA = 3;
constexpr int16_t EGA64 = 4;
constexpr int16_t VGA = 9;
constexpr int16_t VGAHi = 2; // 640 x 480, 16 colours

// Text placement (SetTextJustify) and direction (SetTextStyle).
constexpr int16_t LeftText = 0, CenterText = 1, RightText = 2;
constexpr int16_t BottomText = 0, MiddleText = 1, TopText = 2; // vertical
constexpr int16_t HorizDir = 0, VertDir = 1;
constexpr int16_t DefaultFont = 0;
constexpr int16_t SolidFill = 1;

struct PointType {
    int16_t x, y;
}; // one polygon corner, viewport pixels

// ---------------------------------------------------------------------------
// Start-up and modes
// ---------------------------------------------------------------------------
void DetectGraph(int16_t& driver, int16_t& mode);                       // VGA (9) and its highest mode
void InitGraph(int16_t& driver, int16_t& mode, const char* driverPath); // open the display, clear
int16_t GraphResult();                   // last start-up result; reading resets it to 0
const char* GraphErrorMsg(int16_t code); // one-line text for a result code
void RestoreCrtMode();                   // back to the text screen (hides the window)
void GraphDefaults();                    // whole-screen viewport, colours, fill, text
void ClearViewPort();                    // viewport filled with background 0
int16_t GetMaxX();                       // 639
int16_t GetMaxY();                       // 479
void SetViewPort(int16_t left, int16_t top, int16_t right, int16_t bottom, bool clip); // screen pixels

// ---------------------------------------------------------------------------
// Colours and drawing
// ---------------------------------------------------------------------------
void SetColor(int16_t colour); // lines, outlines and text
int16_t GetColor();
void SetFillStyle(int16_t pattern, int16_t colour);       // pattern is always SolidFill
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2); // filled, no outline
void Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t depth, bool top); // face, outline, side
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);                      // outline
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);                           // both end points drawn
void MoveTo(int16_t x, int16_t y);                                                   // current point
void LineTo(int16_t x, int16_t y);                     // line from the current point, which moves
void DrawPoly(int16_t count, const PointType* points); // outline through count points
void FillPoly(int16_t count, const PointType* points); // filled in fill colour, outlined
void FillEllipse(int16_t x, int16_t y, int16_t xRadius, int16_t yRadius); // filled, outlined
void GetAspectRatio(int16_t& xAsp, int16_t& yAsp);                        // 10000, 10000: square pixels
int16_t GetPixel(int16_t x, int16_t y); // colour at a viewport point (tests)

// ---------------------------------------------------------------------------
// Text: built-in 8 x 8 bitmap font, size 1; n characters cover 8n x 8 pixels.
// Texts are UTF-8 (utf8.h): a character is one cell, an invalid sequence
// one cell showing the replacement glyph.
// ---------------------------------------------------------------------------
void SetTextStyle(int16_t font, int16_t direction, int16_t size);
void SetTextJustify(int16_t horizontal, int16_t vertical);
void OutTextXY(int16_t x, int16_t y, const char* text);
int16_t TextWidth(const char* text);  // pixels along the text in the current size, either direction
int16_t TextHeight(const char* text); // pixels across it: one cell
