// settings.cpp: owner of the toolkit's settings and tables, and the two
// whole-screen operations.
#include "toolkit/plotting/settings.h"

#include "platform/graph.h"

int16_t CellWidth = 8;
int16_t CellHeight = 20;
int16_t TextColour = 15;
int16_t LabelBoxColour = 0;
int16_t FieldTextColour = 15;
int16_t FieldBoxColour = 15;
int16_t SwitchHighlightColour = 7;
int16_t BlinkPeriod = 1000;
int16_t BackgroundColour = 0;
int16_t ScreenBackColour = 1;
int16_t ScreenTextColour = 15;
int16_t ScreenFieldBoxColour = 0;
int16_t ScreenFieldTextColour = 15;
int16_t MessageFont = 0;
int16_t MessageFontSize = 1;
int16_t ViewportColour = 8;
int16_t MenuFont = 0;
int16_t MenuFontSize = 1;
int16_t MenuBackColour = 1;
int16_t MenuTextColour = 15;
bool MousePresent = false;

int16_t GraphDriver = 0;
int16_t GraphMode = 4;
bool GraphicsActive = false;
InputPortRect InputPort = {0, 0, 0, 0};

std::array<ViewportEntry, MaxViewports> Viewports = {};
int16_t CurrentViewport = 0;
std::array<ScaleEntry, MaxScales> Scales = {};
int16_t CurrentScale = 0;

std::array<std::string, ScreenLineCount + 1> ScreenLines;

void UseWholeScreen()
{
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), false);
}

void ClearGraphicsScreen()
{
    GraphDefaults();
    ClearViewPort();
}
