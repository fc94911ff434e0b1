// viewports.h: numbered screen rectangles (table in settings.h).
#pragma once

#include <cstdint>

void DefineViewport(int16_t vNum, double xLow, double xHigh, double yLow, double yHigh); // fractions, y upwards
void ShowViewport(int16_t vNum);       // select, fill in ViewportColour, outline in drawing colour
void UseViewport(int16_t vNum);        // select without painting
