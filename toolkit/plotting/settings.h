// settings.h: the toolkit's settings and shared types. One header so that a
// reader finds every global table of the toolkit in one place.
//
// Owner of the definitions: settings.cpp. Units: pixels of the whole screen
// unless said otherwise; colours are palette numbers 0..15.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Settings; their start values are the one list in settings.cpp (graphics
// start-up adapts some of them)
// ---------------------------------------------------------------------------
extern int16_t CellWidth;             // pixel width of a grid cell; menu buttons are 10 cells
extern int16_t CellHeight;            // pixel height of a grid row; bars are CellHeight div 2 + 10 high
extern int16_t TextColour;            // plain text and labels; switch outline and dot
extern int16_t LabelBoxColour;        // box behind plain text
extern int16_t FieldTextColour;       // text of editable fields
extern int16_t FieldBoxColour;        // box of editable fields, fill of switches
extern int16_t SwitchHighlightColour; // switch fill while the cursor blinks on it
extern int16_t BlinkPeriod;           // polling passes between two blinks
extern int16_t BackgroundColour;      // screen background; erases the bars
extern int16_t ScreenBackColour;      // InputPort fill; becomes LabelBoxColour on input screens
extern int16_t ScreenTextColour;      // becomes TextColour on input screens
extern int16_t ScreenFieldBoxColour;  // becomes FieldBoxColour on input screens
extern int16_t ScreenFieldTextColour; // becomes FieldTextColour on input screens
extern int16_t MessageFont;           // font of messages, axis labels, titles
extern int16_t MessageFontSize;       // its size, a multiple of 8 x 8 pixels
extern int16_t ViewportColour;        // viewport fill; the animation's erasing colour
extern int16_t MenuFont;              // font of menu and button labels
extern int16_t MenuFontSize;          // its size
extern int16_t MenuBackColour;        // menu buttons, message bar face, highlighted label
extern int16_t MenuTextColour;        // outlines, bar labels, highlighted fill; left set as drawing colour
extern bool MousePresent;             // a mouse driver answered the reset

// ---------------------------------------------------------------------------
// Graphics start-up state
// ---------------------------------------------------------------------------
extern int16_t GraphDriver; // 0 (detect) at start; then the detected adapter kind
extern int16_t GraphMode;   // replaced by the detected mode when detecting
extern bool GraphicsActive; // graphics mode entered and not left

// The rectangle of input screens, in the order it is stored.
struct InputPortRect {
    int16_t bottom;
    int16_t left;
    int16_t top;
    int16_t right;
};
extern InputPortRect InputPort;

// Data vectors (DataVector, DataVectorSize) are shared with the model.
#include "toolkit/data_vector.h"

// ---------------------------------------------------------------------------
// Viewport and scale tables (20 entries each, all zero at start)
// ---------------------------------------------------------------------------
constexpr int16_t MaxViewports = 20;
struct ViewportEntry { // absolute screen pixels, both edges included
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
extern std::array<ViewportEntry, MaxViewports> Viewports;
extern int16_t CurrentViewport; // last selected by ShowViewport or UseViewport

constexpr int16_t MaxScales = 20;
struct ScaleEntry { // world units: lower-left corner, then upper-right
    double xLow;
    double yLow;
    double xHigh;
    double yHigh;
};
extern std::array<ScaleEntry, MaxScales> Scales;
extern int16_t CurrentScale; // last selected by DefineScale or UseScale

// ---------------------------------------------------------------------------
// Menu bar
// ---------------------------------------------------------------------------
constexpr int16_t MaxMenuItems = 10;
struct MenuBar {
    int16_t selected;                                 // highlighted item from 1; the choice on return
    int16_t count;                                    // items 1..count
    std::array<std::string, MaxMenuItems + 1> labels; // labels[1..count], at most 10 characters
};

// ---------------------------------------------------------------------------
// Input screens
// ---------------------------------------------------------------------------
constexpr int16_t ScreenLineCount = 25;
constexpr int16_t ScreenLineLength = 80;
extern std::array<std::string, ScreenLineCount + 1> ScreenLines; // lines 1..25 of marked-up text

enum FieldKind : int16_t {
    LabelField = 0,
    TextField = 1,
    NumberField = 2,
    SwitchField = 3,
    HighlightedText = 4, // 4..7 are drawing styles of DrawField only
    HighlightedNumber = 5,
    HighlightedSwitch = 6,
    PlainText = 7,
};

struct ScreenField {
    int16_t row;         // grid row: the line of ScreenLines
    int16_t column;      // grid column of the first character
    int16_t kind;        // FieldKind 0..3
    std::string text;    // label text, or the field's contents (its width)
    bool locked = false; // the cursor visits it, but no key changes it (LockedFieldNote instead)
};

constexpr int16_t MaxScreenFields = 50;
// Record 0 is the header: row = fieldCount, column = 0, kind = currentField,
// text = exitKey. Records 1..50 are the fields.
struct InputScreen {
    std::array<ScreenField, MaxScreenFields + 1> fields;
};
inline int16_t& FieldCount(InputScreen& s)
{
    return s.fields[0].row;
}
inline int16_t FieldCount(const InputScreen& s)
{
    return s.fields[0].row;
}
inline int16_t& CurrentField(InputScreen& s)
{
    return s.fields[0].kind;
}
inline int16_t CurrentField(const InputScreen& s)
{
    return s.fields[0].kind;
}
inline std::string& ExitKey(InputScreen& s)
{
    return s.fields[0].text;
}
inline const std::string& ExitKey(const InputScreen& s)
{
    return s.fields[0].text;
}

// ---------------------------------------------------------------------------
// Whole-screen operations
// ---------------------------------------------------------------------------
void UseWholeScreen();      // whole screen, no clipping; nothing drawn
void ClearGraphicsScreen(); // platform defaults, then a cleared screen

// ---------------------------------------------------------------------------
// Start values
// ---------------------------------------------------------------------------
// Every setting, start-up state and table above back at its start value
// (the values they are defined with); tests call it for a fresh toolkit.
void ResetToolkitSettings();
