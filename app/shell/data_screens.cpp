// data_screens.cpp: the data screen (the six physical parameters) and the
// options screen (solution method, damping law, plotting delay). Both are
// built once from marked-up lines and read back into the model whenever the
// user leaves them with any exit key but Escape; the caller recomputes.
//
// Depends on: the model's parameters and settings (app/model/model.h); the
// toolkit's input screens, message bar, number text, date box and InputPort;
// the decimal numbers (toolkit/decimal/) for a preset's values.
#include <algorithm>
#include <cstring>

#include "app/model/model.h"
#include "app/shell/shell.h"
#include "toolkit/decimal/decimal_number.h"
#include "toolkit/interaction/input_screen.h"
#include "toolkit/interaction/menu.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------
InputScreen dataScreen;
InputScreen optionsScreen;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static const char* const AcceptPrompt = "Press <ENTER> to accept data";

// NOTE: the blanks are part of each line: the field columns (43 on the data
// screen; 42 and 27 on the options screen) follow from them.
static void WriteDataLines()
{
    const std::string blankLine(57, ' ');
    ScreenLines[1] = R"~("PENDRAVIK"                 )~";
    ScreenLines[2] = blankLine;
    ScreenLines[3] = R"~(     "PARAMETERS"                                        )~";
    ScreenLines[4] = R"~(            "Mass of Projectile    m  = " 0.2++ "kg"     )~";
    ScreenLines[5] = R"~(            "Spring Constant       k  = " 0.8++ "N/m"    )~";
    ScreenLines[6] = R"~(            "Damping coefficient   b  = " 0.0++ "N.s/m"  )~";
    ScreenLines[7] = R"~(            "Time step             dt = " 0.1++ "sec"   )~";
    ScreenLines[8] = blankLine;
    ScreenLines[9] = R"~(     "INITIAL CONDITIONS"                                )~";
    ScreenLines[10] = R"~(            "Position              x0 = " 0.5++ "m"      )~";
    ScreenLines[11] = R"~(            "Velocity              v0 = " 0++++ "m/sec"  )~";
    ScreenLines[12] = blankLine;
}

// A data line's field shows value instead of its start-up text: the
// fewest digits that read back as value, at least as wide as that text,
// '+' marking the blanks of a number field.
static void ShowValueInField(int16_t line, const char* field, double value)
{
    std::string text = ShortestDecimalText(value);
    const size_t plus = text.find("e+");
    if (plus != std::string::npos) text.erase(plus + 1, 1); // a '+' would show as a blank
    text.resize(std::max(text.size(), std::strlen(field)), '+');
    std::string& shown = ScreenLines[line];
    shown.replace(shown.find(std::string(" ") + field) + 1, std::strlen(field), text);
}

// With a preset the data screen shows the values in use from its first
// visit; without one, its first values stay those of the lines above.
static void ShowValuesInUse()
{
    ShowValueInField(4, "0.2++", m);
    ShowValueInField(5, "0.8++", k);
    ShowValueInField(6, "0.0++", b);
    ShowValueInField(7, "0.1++", dt);
    ShowValueInField(10, "0.5++", x0);
    ShowValueInField(11, "0++++", v0);
}

// The settings as bare digits: their texts fix the field widths for the run.
static std::string SettingText(int16_t value)
{
    return RealToText(value, 1, 0);
}

static void WriteOptionsLines()
{
    ScreenLines[1] = R"~("PENDRAVIK:          OPTIONS")~";
    ScreenLines[2] = "";
    ScreenLines[3] = "";
    ScreenLines[4] = R"~("A.  You may vary the integration algorithm to one of the following:")~";
    ScreenLines[5] = R"~("           1.  Euler")~";
    ScreenLines[6] = R"~("           2.  RK2")~";
    ScreenLines[7] = R"~("           3.  RK4")~";
    ScreenLines[8] = R"~(    "Enter the code for the one you want")~" + SettingText(method);
    ScreenLines[9] = "";
    ScreenLines[10] = R"~("B.  You may vary the nature of the damping force to one of these:")~";
    ScreenLines[11] = R"~("           1.  Viscous (-b.v)")~";
    ScreenLines[12] = R"~("           2.  Friction (-b)")~";
    ScreenLines[13] = R"~("           3.  Drag (-b.v|v|)")~";
    ScreenLines[14] = R"~("           4.  User defined")~";
    ScreenLines[15] = R"~("    Enter the code for the one you want")~" + SettingText(damping);
    ScreenLines[16] = "";
    ScreenLines[17] = R"~("C.  You may vary the speed at which the graphs are plotted.")~";
    ScreenLines[18] = R"~(    "Enter a positive integer (the units are arbitrary).")~";
    ScreenLines[19] = R"~(            "Time delay =")~" + SettingText(timeDelay) + "++";
}

// A cleared screen with the form below the top band, the prompt and the
// date; then the user edits until an exit key.
static void EditScreen(InputScreen& screen)
{
    ClearGraphicsScreen();
    DefineInputPort(0, 1, 0, 0.92);
    ShowMessage(AcceptPrompt);
    DrawDateBox();
    RunInputScreen(screen);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void BuildDataScreen()
{
    WriteDataLines();
    if (PresetNamesAny(startPreset)) ShowValuesInUse();
    BuildInputScreen(dataScreen, 12);
}

void BuildOptionsScreen()
{
    WriteOptionsLines();
    BuildInputScreen(optionsScreen, 19);
}

void RunDataScreen()
{
    EditScreen(dataScreen);
    if (!InputEscaped(dataScreen)) {
        m = FieldNumber(dataScreen, 1);
        k = FieldNumber(dataScreen, 2);
        b = FieldNumber(dataScreen, 3);
        dt = FieldNumber(dataScreen, 4);
        x0 = FieldNumber(dataScreen, 5);
        v0 = FieldNumber(dataScreen, 6);
    }
    ShowMessage("");
}

void RunOptionsScreen()
{
    EditScreen(optionsScreen);
    if (!InputEscaped(optionsScreen)) {
        // A value beyond 16 bits (the delay field admits 9e9) saturates.
        method = RoundToInt16(FieldNumber(optionsScreen, 1));
        damping = RoundToInt16(FieldNumber(optionsScreen, 2));
        timeDelay = RoundToInt16(FieldNumber(optionsScreen, 3));
    }
    ShowMessage("");
}
