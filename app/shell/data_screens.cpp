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
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------
InputScreen dataScreen;
InputScreen optionsScreen;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static const char* const AcceptPrompt = TrMark("Press <ENTER> to accept data");

// `text` with blanks after it up to `length` characters.
static std::string PaddedTo(const std::string& text, size_t length)
{
    const size_t width = CharacterCount(text);
    return width < length ? text + std::string(length - width, ' ') : text;
}

// A parameter's line: its name in the room of 22 characters before the
// symbol (a longer name starts further left, into the indent of 12), the
// field at column 43, the unit after it; blanks up to `length`.
static std::string DataLine(const char* name, const char* symbol, const char* field, const char* unit,
                            size_t length)
{
    constexpr size_t Indent = 12, NameRoom = 22;
    const std::string shownName = std::string(Tr(name)) + " "; // a blank before the symbol at least
    const size_t width = CharacterCount(shownName);
    const size_t indent = width > NameRoom ? Indent - std::min(Indent, width - NameRoom) : Indent;
    return PaddedTo(std::string(indent, ' ') + "\"" + PaddedTo(shownName, NameRoom) + symbol + "\" " +
                        LocalDecimal(field) + " \"" + Tr(unit) + "\"",
                    length);
}

// NOTE: the blanks are part of each line: the field columns (43 on the data
// screen; 42 and 27 on the options screen) follow from them.
static void WriteDataLines()
{
    const std::string blankLine(57, ' ');
    ScreenLines[1] = R"~("PENDRAVIK"                 )~";
    ScreenLines[2] = blankLine;
    ScreenLines[3] = PaddedTo(std::string("     \"") + Tr("PARAMETERS") + "\"", 57);
    ScreenLines[4] = DataLine(TrMark("Mass of Projectile"), "m  = ", "0.2++", TrMark("kg"), 57);
    ScreenLines[5] = DataLine(TrMark("Spring Constant"), "k  = ", "0.8++", TrMark("N/m"), 57);
    ScreenLines[6] = DataLine(TrMark("Damping coefficient"), "b  = ", "0.0++", TrMark("N.s/m"), 57);
    ScreenLines[7] = DataLine(TrMark("Time step"), "dt = ", "0.1++", TrMark("sec"), 56);
    ScreenLines[8] = blankLine;
    ScreenLines[9] = PaddedTo(std::string("     \"") + Tr("INITIAL CONDITIONS") + "\"", 57);
    ScreenLines[10] = DataLine(TrMark("Position"), "x0 = ", "0.5++", TrMark("m"), 57);
    ScreenLines[11] = DataLine(TrMark("Velocity"), "v0 = ", "0++++", TrMark("m/sec"), 57);
    ScreenLines[12] = blankLine;
}

// A data line's field shows value instead of its start-up text: the
// fewest digits that read back as value, at least as wide as that text,
// '+' marking the blanks of a number field.
static void ShowValueInField(int16_t line, const char* field, double value)
{
    std::string text = LocalDecimal(ShortestDecimalText(value));
    const size_t plus = text.find("e+");
    if (plus != std::string::npos) text.erase(plus + 1, 1); // a '+' would show as a blank
    text.resize(std::max(text.size(), std::strlen(field)), '+');
    std::string& shown = ScreenLines[line];
    shown.replace(shown.find(" " + LocalDecimal(field)) + 1, std::strlen(field), text);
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

static std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

static void WriteOptionsLines()
{
    ScreenLines[1] = Quoted(std::string("PENDRAVIK:          ") + Tr("OPTIONS"));
    ScreenLines[2] = "";
    ScreenLines[3] = "";
    ScreenLines[4] = Quoted(Tr("A.  You may vary the integration algorithm to one of the following:"));
    ScreenLines[5] = Quoted("           1.  Euler");
    ScreenLines[6] = Quoted("           2.  RK2");
    ScreenLines[7] = Quoted("           3.  RK4");
    ScreenLines[8] = "    " + Quoted(Tr("Enter the code for the one you want")) + SettingText(method);
    ScreenLines[9] = "";
    ScreenLines[10] = Quoted(Tr("B.  You may vary the nature of the damping force to one of these:"));
    ScreenLines[11] = Quoted(Tr("           1.  Viscous (-b.v)"));
    ScreenLines[12] = Quoted(Tr("           2.  Friction (-b)"));
    ScreenLines[13] = Quoted(Tr("           3.  Drag (-b.v|v|)"));
    ScreenLines[14] = Quoted(Tr("           4.  User defined"));
    ScreenLines[15] =
        Quoted("    " + std::string(Tr("Enter the code for the one you want"))) + SettingText(damping);
    ScreenLines[16] = "";
    ScreenLines[17] = Quoted(Tr("C.  You may vary the speed at which the graphs are plotted."));
    ScreenLines[18] = "    " + Quoted(Tr("Enter a positive integer (the units are arbitrary)."));
    ScreenLines[19] = "            " + Quoted(Tr("Time delay =")) + SettingText(timeDelay) + "++";
}

// A cleared screen with the form below the top band, the prompt and the
// date; then the user edits until an exit key.
static void EditScreen(InputScreen& screen)
{
    ClearGraphicsScreen();
    DefineInputPort(0, 1, 0, 0.92);
    ShowMessage(Tr(AcceptPrompt));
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

void ShowValuesOnScreens()
{
    WriteDataLines();
    ShowValuesInUse();
    BuildInputScreen(dataScreen, 12);
    BuildOptionsScreen();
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
