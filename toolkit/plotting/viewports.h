// viewports.h: numbered screen rectangles (table in settings.h).
#pragma once

#include <cstdint>

#include "toolkit/plotting/settings.h"

void DefineViewport(int16_t vNum, double xLow, double xHigh, double yLow,
                    double yHigh); // fractions, y upwards
void ShowViewport(int16_t vNum);   // select, fill in ViewportColour, outline in drawing colour
void UseViewport(int16_t vNum);    // select without painting
// The table entry of CurrentViewport (entry 0 if the number was set outside the table).
const ViewportEntry& CurrentViewportEntry();
