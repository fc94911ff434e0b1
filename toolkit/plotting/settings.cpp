// settings.cpp: owner of the toolkit's settings and tables with their start
// values (ResetToolkitSettings), and the two whole-screen operations.
//
// Depends on the graphics services (platform/graph.h).
#include "toolkit/plotting/settings.h"

#include "platform/graph.h"

// Defined here, given their start values by ResetToolkitSettings.
int16_t CellWidth;
int16_t CellHeight;
int16_t TextColour;
int16_t LabelBoxColour;
int16_t FieldTextColour;
int16_t FieldBoxColour;
int16_t SwitchHighlightColour;
int16_t BlinkPeriod;
int16_t BackgroundColour;
int16_t ScreenBackColour;
int16_t ScreenTextColour;
int16_t ScreenFieldBoxColour;
int16_t ScreenFieldTextColour;
int16_t MessageFont;
int16_t MessageFontSize;
int16_t ViewportColour;
int16_t MenuFont;
int16_t MenuFontSize;
int16_t MenuBackColour;
int16_t MenuTextColour;
bool MousePresent;

int16_t GraphDriver;
int16_t GraphMode;
bool GraphicsActive;
InputPortRect InputPort;

std::array<ViewportEntry, MaxViewports> Viewports;
int16_t CurrentViewport;
std::array<ScaleEntry, MaxScales> Scales;
int16_t CurrentScale;

std::array<std::string, ScreenLineCount + 1> ScreenLines;

// The one list of start values.
void ResetToolkitSettings()
{
    CellWidth = 8;
    CellHeight = 20;
    TextColour = 15;
    LabelBoxColour = 0;
    FieldTextColour = 15;
    FieldBoxColour = 15;
    SwitchHighlightColour = 7;
    BlinkPeriod = 1000;
    BackgroundColour = 0;
    ScreenBackColour = 1;
    ScreenTextColour = 15;
    ScreenFieldBoxColour = 0;
    ScreenFieldTextColour = 15;
    MessageFont = 0;
    MessageFontSize = 1;
    ViewportColour = 8;
    MenuFont = 0;
    MenuFontSize = 1;
    MenuBackColour = 1;
    MenuTextColour = 15;
    MousePresent = false;

    GraphDriver = 0;
    GraphMode = 4;
    GraphicsActive = false;
    InputPort = {0, 0, 0, 0};

    Viewports = {};
    CurrentViewport = 0;
    Scales = {};
    CurrentScale = 0;

    for (std::string& line : ScreenLines) line.clear();
}

// Before main, so that every program starts from the same list.
[[maybe_unused]] static const bool StartValuesSet = (ResetToolkitSettings(), true);

void UseWholeScreen()
{
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), false);
}

void ClearGraphicsScreen()
{
    GraphDefaults();
    ClearViewPort();
}
