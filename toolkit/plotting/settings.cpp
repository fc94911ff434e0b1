// settings.cpp: owner of the toolkit's settings and tables with the one list
// of their start values, and the two whole-screen operations.
//
// Depends on the graphics services (platform/graph.h).
#include "toolkit/plotting/settings.h"

#include "platform/graph.h"

// The one list of start values. The settings are defined with them
// (constant initialisation: they hold before any code runs, and no
// initialiser has to run first) and ResetToolkitSettings puts them back.
struct ToolkitStartValues {
    int16_t cellWidth = 8;
    // ShowMessage derives its bar from this: 20 / 2 + 10 puts the bottom edge at pixel 20.
    int16_t cellHeight = 20;
    int16_t textColour = 15;
    int16_t labelBoxColour = 0;
    int16_t fieldTextColour = 15;
    int16_t fieldBoxColour = 15;
    int16_t switchHighlightColour = 7;
    int16_t blinkPeriod = 1000;
    int16_t backgroundColour = 0;
    int16_t screenBackColour = 1;
    int16_t screenTextColour = 15;
    int16_t screenFieldBoxColour = 0;
    int16_t screenFieldTextColour = 15;
    int16_t messageFont = 0;
    int16_t messageFontSize = 1;
    int16_t viewportColour = 8;
    int16_t menuFont = 0;
    int16_t menuFontSize = 1;
    int16_t menuBackColour = 1;
    int16_t menuTextColour = 15;
    // While this is false the pointer services do nothing; DetectMouse sets it from the driver's
    // answer.
    bool mousePresent = false;
    int16_t graphDriver = 0; // detect
    int16_t graphMode = 4;
    bool graphicsActive = false;
    // Initialised in the stored order bottom, left, top, right, which matters once the values are
    // not all equal.
    InputPortRect inputPort = {0, 0, 0, 0};
};
// Source for both the definitions below and ResetToolkitSettings; a new setting needs a member
// here, a definition and a line in the reset.
static constexpr ToolkitStartValues Start{};

int16_t CellWidth = Start.cellWidth;
int16_t CellHeight = Start.cellHeight;
int16_t TextColour = Start.textColour;
int16_t LabelBoxColour = Start.labelBoxColour;
int16_t FieldTextColour = Start.fieldTextColour;
int16_t FieldBoxColour = Start.fieldBoxColour;
int16_t SwitchHighlightColour = Start.switchHighlightColour;
int16_t BlinkPeriod = Start.blinkPeriod;
int16_t BackgroundColour = Start.backgroundColour;
int16_t ScreenBackColour = Start.screenBackColour;
int16_t ScreenTextColour = Start.screenTextColour;
int16_t ScreenFieldBoxColour = Start.screenFieldBoxColour;
int16_t ScreenFieldTextColour = Start.screenFieldTextColour;
int16_t MessageFont = Start.messageFont;
int16_t MessageFontSize = Start.messageFontSize;
int16_t ViewportColour = Start.viewportColour;
int16_t MenuFont = Start.menuFont;
int16_t MenuFontSize = Start.menuFontSize;
int16_t MenuBackColour = Start.menuBackColour;
int16_t MenuTextColour = Start.menuTextColour;
bool MousePresent = Start.mousePresent;

int16_t GraphDriver = Start.graphDriver;
int16_t GraphMode = Start.graphMode;
bool GraphicsActive = Start.graphicsActive;
InputPortRect InputPort = Start.inputPort;

// The tables start empty: all zero, no line of text.
std::array<ViewportEntry, MaxViewports> Viewports{};
int16_t CurrentViewport = 0;
std::array<ScaleEntry, MaxScales> Scales{};
// Scale 0 is also the autoscaling one: while it is current, DrawCurve refits it to each curve.
int16_t CurrentScale = 0;

// One element more than the line count, so that lines are indexed 1..25 directly; element 0 is not
// a line.
std::array<std::string, ScreenLineCount + 1> ScreenLines;

// Assigns variables only and makes no graphics or mouse call, so the screen and the driver stay as
// they were.
void ResetToolkitSettings()
{
    CellWidth = Start.cellWidth;
    CellHeight = Start.cellHeight;
    TextColour = Start.textColour;
    LabelBoxColour = Start.labelBoxColour;
    FieldTextColour = Start.fieldTextColour;
    FieldBoxColour = Start.fieldBoxColour;
    SwitchHighlightColour = Start.switchHighlightColour;
    BlinkPeriod = Start.blinkPeriod;
    BackgroundColour = Start.backgroundColour;
    ScreenBackColour = Start.screenBackColour;
    ScreenTextColour = Start.screenTextColour;
    ScreenFieldBoxColour = Start.screenFieldBoxColour;
    ScreenFieldTextColour = Start.screenFieldTextColour;
    MessageFont = Start.messageFont;
    MessageFontSize = Start.messageFontSize;
    ViewportColour = Start.viewportColour;
    MenuFont = Start.menuFont;
    MenuFontSize = Start.menuFontSize;
    MenuBackColour = Start.menuBackColour;
    MenuTextColour = Start.menuTextColour;
    // Pointer calls are ignored from here until DetectMouse runs again, even if a driver is
    // loaded.
    MousePresent = Start.mousePresent;

    GraphDriver = Start.graphDriver;
    GraphMode = Start.graphMode;
    GraphicsActive = Start.graphicsActive;
    InputPort = Start.inputPort;

    // With zeroed viewport and scale entries WorldToPixel still gives a defined result: the 0 / 0
    // factor is caught in AxisPixel and each point maps to pixel (0, 0).
    Viewports = {};
    CurrentViewport = 0;
    Scales = {};
    CurrentScale = 0;

    for (std::string& line : ScreenLines) line.clear();
}

// CurrentViewport is left alone, so WorldToPixel goes on using the selected table entry while
// drawing is now relative to the screen corner. Select the viewport again before drawing world
// lines or markers; DrawCurve does so itself.
void UseWholeScreen()
{
    // GetMaxX and GetMaxY are the last pixel positions, not the sizes, which suits the inclusive
    // edges.
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), false);
}

void ClearGraphicsScreen()
{
    // Must come first: it resets the viewport to the full screen, and ClearViewPort clears just
    // the current one. It also resets colours, fill and text style, so callers set theirs again
    // afterwards.
    GraphDefaults();
    ClearViewPort();
}
