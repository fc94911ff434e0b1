// data_screens.cpp: the data screen (the six physical parameters) and the
// options screen (solution method, damping law, plotting delay). Both are
// built once from marked-up lines and read back into the model whenever the
// user leaves them with any exit key but Escape; the caller recomputes.
//
// Depends on: the model's parameters and settings (app/model/model.h); the
// toolkit's input screens, message bar, number text, date box and InputPort;
// the decimal numbers (toolkit/decimal/) for a preset's values.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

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

static std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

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

// The preset's field of each screen's field n (from 1).
static constexpr PresetField DataFields[] = {PresetM, PresetK, PresetB, PresetDt, PresetX0, PresetV0};
static constexpr PresetField OptionFields[] = {PresetMethod, PresetDamping, PresetDelay};
static constexpr int16_t DataRows[] = {4, 5, 6, 7, 10, 11};
static constexpr int16_t OptionRows[] = {8, 15, 19};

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
    static const char* const StartTexts[] = {"0.2++", "0.8++", "0.0++", "0.1++", "0.5++", "0++++"};
    for (size_t i = 0; i < std::size(DataFields); ++i)
        if (!startPreset.hidden[DataFields[i]])
            ShowValueInField(DataRows[i], StartTexts[i], PresetFieldValue(DataFields[i]));
}

// ---------------------------------------------------------------------------
// A lesson's fields: locked ones marked and kept, hidden ones shown as ?
// ---------------------------------------------------------------------------
static const char* const LockedMark = TrMark("locked");

static bool ShownLocked(PresetField field)
{
    return startPreset.locked[field] && !startPreset.hidden[field];
}

// After each locked field's line, the mark a glance finds.
template <size_t Count>
static void MarkLockedLines(const PresetField (&fields)[Count], const int16_t (&rows)[Count])
{
    for (size_t i = 0; i < Count; ++i)
        if (ShownLocked(fields[i])) ScreenLines[rows[i]] += "  " + Quoted(Tr(LockedMark));
}

static std::string Unknown(const ScreenField& field)
{
    return "?" + std::string(field.text.size() > 1 ? field.text.size() - 1 : 0, ' ');
}

// Locked and hidden fields take no key's change (a hidden number on the
// data screen takes an answer instead) and a hidden one shows ?.
template <size_t Count>
static void LockFields(InputScreen& screen, const PresetField (&fields)[Count], bool answers)
{
    for (size_t i = 0; i < Count; ++i) {
        ScreenField& field = screen.fields[i + 1];
        const bool hidden = startPreset.hidden[fields[i]];
        field.locked = startPreset.locked[fields[i]] || (hidden && !answers);
        if (hidden) field.text = Unknown(field);
    }
}

// The settings as bare digits: their texts fix the field widths for the run.
static std::string SettingText(int16_t value)
{
    return RealToText(value, 1, 0);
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

// A cleared screen with the form below the top band, the note (the
// prompt) and the date; then the user edits until an exit key.
static void EditScreen(InputScreen& screen, const std::string& note)
{
    ClearGraphicsScreen();
    DefineInputPort(0, 1, 0, 0.92);
    ShowMessage(note);
    DrawDateBox();
    RunInputScreen(screen);
}

// An answer typed into a hidden field: its verdict, the tries counted,
// the field back to ?; "" when no field holds an answer.
static int answerTries = 0;
static const char* const DataSymbols[] = {"m", "k", "b", "dt", "x0", "v0"};
static std::string CheckAnswers(InputScreen& screen)
{
    std::string verdict;
    for (size_t i = 0; i < std::size(DataFields); ++i) {
        ScreenField& field = screen.fields[i + 1];
        if (!startPreset.hidden[DataFields[i]] || field.text == Unknown(field)) continue;
        std::string typed;
        for (char c : field.text)
            if (c != ' ' && c != '?') typed += (c == ',' && DecimalMark() == ',') ? '.' : c;
        field.text = Unknown(field);
        if (typed.empty()) continue;
        double answer = 0;
        const double value = PresetFieldValue(DataFields[i]);
        if (ReadDecimal(typed, answer) != DecimalResult::Number) {
            verdict = Fill(Tr("{1}: type a number"), {DataSymbols[i]});
            continue;
        }
        const std::string tries = std::to_string(++answerTries);
        verdict = std::abs(answer - value) <= 0.05 * std::abs(value)
                      ? Fill(Tr("{1}: close: within 5 % (tries: {2})"), {DataSymbols[i], tries})
                      : Fill(Tr("{1}: not yet (tries: {2})"), {DataSymbols[i], tries});
    }
    return verdict;
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void BuildDataScreen()
{
    WriteDataLines();
    if (PresetNamesAny(startPreset) || PresetHidesAny(startPreset)) ShowValuesInUse();
    MarkLockedLines(DataFields, DataRows);
    BuildInputScreen(dataScreen, 12);
    LockFields(dataScreen, DataFields, true);
}

void ShowValuesOnScreens()
{
    WriteDataLines();
    ShowValuesInUse();
    MarkLockedLines(DataFields, DataRows);
    BuildInputScreen(dataScreen, 12);
    LockFields(dataScreen, DataFields, true);
    BuildOptionsScreen();
}

void BuildOptionsScreen()
{
    WriteOptionsLines();
    MarkLockedLines(OptionFields, OptionRows);
    BuildInputScreen(optionsScreen, 19);
    LockFields(optionsScreen, OptionFields, false);
}

void RunDataScreen()
{
    LockedFieldNote = Tr("Set by your teacher");
    std::string note = Tr(AcceptPrompt);
    for (;;) {
        EditScreen(dataScreen, note);
        if (InputEscaped(dataScreen)) break;
        note = CheckAnswers(dataScreen);
        if (!note.empty()) continue; // the verdict on the bar, the screen again
        double* const targets[] = {&m, &k, &b, &dt, &x0, &v0};
        for (int16_t n = 1; n <= 6; ++n)
            if (!PresetLocks(startPreset, DataFields[n - 1])) *targets[n - 1] = FieldNumber(dataScreen, n);
        break;
    }
    // An answer left typed at Escape goes back to ?.
    LockFields(dataScreen, DataFields, true);
    ShowMessage("");
}

void RunOptionsScreen()
{
    LockedFieldNote = Tr("Set by your teacher");
    EditScreen(optionsScreen, Tr(AcceptPrompt));
    if (!InputEscaped(optionsScreen)) {
        // A value beyond 16 bits (the delay field admits 9e9) saturates.
        int16_t* const targets[] = {&method, &damping, &timeDelay};
        for (int16_t n = 1; n <= 3; ++n)
            if (!PresetLocks(startPreset, OptionFields[n - 1]))
                *targets[n - 1] = RoundToInt16(FieldNumber(optionsScreen, n));
    }
    ShowMessage("");
}
