// axes.h: automatic scaling, axes with tic marks and labels, panel labels.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/plotting/settings.h"

// Places of LabelViewport.
constexpr int16_t LabelLeft = 0, LabelRight = 1, LabelAbove = 2, LabelBelow = 3, LabelInside = 4;

void AutoScale(int16_t sNum, const DataVector& xs, const DataVector& ys, int16_t n); // fit, define, draw axes
void DrawAxes(double xOrigin, double yOrigin, double xTic, double yTic);
void LabelViewport(int16_t place, const std::string& text); // a place outside 0..4 draws nothing
