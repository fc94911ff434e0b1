// scales.h: numbered world scales, the mapping of world points to viewport
// pixels and back, and the world line and marker. DrawCurve: curve.h.
#pragma once

#include <cstdint>

#include "toolkit/plotting/settings.h"

void DefineScale(int16_t sNum, double xLow, double xHigh, double yLow, double yHigh); // stores, makes current
void UseScale(int16_t sNum); // a number outside 0..19 changes nothing
// The table entry of CurrentScale (entry 0 if the number was set outside the table).
const ScaleEntry& CurrentScaleEntry();
void WorldToPixel(double x, double y, int16_t& px, int16_t& py); // current viewport pixels, pinned
void DrawWorldLine(double x1, double y1, double x2, double y2);
void DrawMarker(double x, double y, char ch); // one character centred on the point
void PointerToWorld(double& X, double& Y, int16_t vNum, int16_t sNum, bool& inside);
