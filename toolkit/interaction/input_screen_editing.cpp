// input_screen_editing.cpp: input screens on the screen: drawing them in
// the InputPort, editing by overtyping with one blinking cursor cell,
// moving among editable fields, and reading the outcome back.
//
// Depends on: controls.h (DrawField), message_bar.h (ShowMessage),
// number_text.h (RealToText), services.h (pointer, alarm, console colours),
// startup.h (DrawInputPort), platform console.h (KeyPressed, ReadKey),
// decimal_number.h (the number grammar).
//
// Index of this file:
// [SECTION] Local helpers
// [SECTION] Movement among fields
// [SECTION] Cursor and pointer
// [SECTION] Editing one field
// [SECTION] Drawing and running a screen
// [SECTION] Reading the outcome
#include <algorithm>

#include "platform/console.h"
#include "toolkit/decimal/decimal_number.h"
#include "toolkit/interaction/input_screen.h"
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/startup.h"
#include "toolkit/translation/translation.h"

//-----------------------------------------------------------------------------
// [SECTION] Local helpers
//-----------------------------------------------------------------------------

// fieldCount as stored, kept inside the table.
static int16_t ScreenFieldCount(const InputScreen& screen)
{
    return std::clamp<int16_t>(FieldCount(screen), 0, MaxScreenFields);
}

// A field that can hold the cursor. A bare `#` switch has no cell, so every
// movement passes it over.
static bool HoldsCursor(const InputScreen& screen, int16_t n)
{
    const ScreenField& f = screen.fields[n];
    return f.kind != LabelField && !f.text.empty();
}

static bool HasCursorField(const InputScreen& screen)
{
    for (int16_t n = 1; n <= ScreenFieldCount(screen); ++n)
        if (HoldsCursor(screen, n)) return true;
    return false;
}

// Edit results that end the screen, with the names of their keys.
struct EndingKey {
    char result;
    const char* name;
};
static constexpr EndingKey EndingKeys[] = {
    {'.', "return"}, {'?', "escape"}, {'1', "F1"},   {'2', "F2"},  {'3', "F3"}, {'4', "F4"},
    {'5', "F5"},     {'6', "F6"},     {'7', "F7"},   {'8', "F8"},  {'9', "F9"}, {'0', "F10"},
    {'<', "PgUp"},   {'>', "PgDn"},   {'/', "Home"}, {'!', "End"},
};

static std::string ExitKeyName(char result)
{
    for (const EndingKey& key : EndingKeys)
        if (key.result == result) return key.name;
    return " ";
}

// The edit result of an extended key (scan code after 0); 0 for the keys
// that act inside the field (Right, Left, Ins, Del).
static char ExtendedKeyResult(int scan)
{
    switch (scan) {
        case ScanUp: return 'U';
        case ScanDown: return 'D';
        case ScanPgUp: return '<';
        case ScanPgDn: return '>';
        case ScanHome: return '/';
        case ScanEnd: return '!';
        case ScanRight:
        case ScanLeft:
        case ScanIns:
        case ScanDel: return 0;
        default: break;
    }
    if (scan >= ScanF1 && scan < ScanF10) return static_cast<char>('1' + scan - ScanF1);
    if (scan == ScanF10) return '0';
    return 'B';
}

// Reads one key (both codes of an extended one); 0 unless it ends a screen.
static char ReadEndingKey()
{
    const char32_t c = ReadKey();
    if (c == 13) return '.';
    if (c == 27) return '?';
    if (c != 0) return 0;
    const char result = ExtendedKeyResult(static_cast<int>(ReadKey()));
    return result < 'A' ? result : 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Movement among fields
//-----------------------------------------------------------------------------
// Each move tries at most fieldCount steps, so a page without a field that
// can hold the cursor leaves the current field as it was.

void NextField(const InputScreen& screen, int16_t& current)
{
    const int16_t count = ScreenFieldCount(screen);
    int16_t n = current;
    for (int16_t step = 0; step < count; ++step) {
        n = (n >= count || n < 0) ? 1 : static_cast<int16_t>(n + 1);
        if (HoldsCursor(screen, n)) {
            current = n;
            return;
        }
    }
}

void PreviousField(const InputScreen& screen, int16_t& current)
{
    const int16_t count = ScreenFieldCount(screen);
    int16_t n = current;
    for (int16_t step = 0; step < count; ++step) {
        n = (n <= 1 || n > count) ? count : static_cast<int16_t>(n - 1);
        if (HoldsCursor(screen, n)) {
            current = n;
            return;
        }
    }
}

// Moves with `step` until the row changes; a page whose fields all lie on
// one row has no other row, and the cursor stays in its field.
static void MoveToOtherRow(const InputScreen& screen, int16_t& current,
                           void (*step)(const InputScreen&, int16_t&))
{
    const int16_t start = current;
    if (start < 1 || start > ScreenFieldCount(screen)) return;
    const int16_t startRow = screen.fields[start].row;
    int16_t n = start;
    for (int16_t tries = 0; tries < ScreenFieldCount(screen); ++tries) {
        step(screen, n);
        if (n == start) return;
        if (screen.fields[n].row != startRow) {
            current = n;
            return;
        }
    }
}

void NextRowField(const InputScreen& screen, int16_t& current)
{
    MoveToOtherRow(screen, current, NextField);
}

void PreviousRowField(const InputScreen& screen, int16_t& current)
{
    MoveToOtherRow(screen, current, PreviousField);
}

//-----------------------------------------------------------------------------
// [SECTION] Cursor and pointer
//-----------------------------------------------------------------------------

// Stands in for the pointer query when there is no mouse, so a pass takes
// about as long either way.
static void IdleSteps(int steps)
{
    volatile int sink = 0;
    for (int i = 0; i < steps; ++i) sink = i;
    (void)sink;
}

CursorEvent BlinkCursor(int16_t column, int16_t row, int16_t kind, const std::string& character)
{
    CursorEvent event = CursorEvent::None;
    bool highlighted = false;
    bool buttonDown = false;
    int passes = 0;
    ShowPointer();
    PollPassesSkipped(); // only this loop's count
    while (event == CursorEvent::None) {
        ++passes;
        PollIdleDrawsIn(BlinkPeriod + 1 - passes); // the blink
        if (KeyPressed()) event = CursorEvent::Key;
        if (MousePresent) {
            uint16_t x = 0, y = 0, buttons = 0;
            ReadPointer(x, y, buttons);
            if (buttons != 0) buttonDown = true;
            if (buttonDown && buttons == 0) {
                event = CursorEvent::Click; // the key stays waiting for the next call
                buttonDown = false;
            }
        } else {
            IdleSteps(40);
        }
        passes += static_cast<int>(PollPassesSkipped()); // a device that slept until the blink's pass
        if (event == CursorEvent::None && passes > BlinkPeriod) {
            HidePointer();
            DrawField(column, row, static_cast<int16_t>(highlighted ? kind : kind + 3), character);
            highlighted = !highlighted;
            ShowPointer();
            passes = 0;
        }
    }
    HidePointer();
    DrawField(column, row, kind, character);
    return event;
}

bool PickField(const InputScreen& screen, int16_t& current, int16_t& position)
{
    uint16_t x = 0, y = 0, buttons = 0;
    ReadPointer(x, y, buttons);
    if (CellWidth <= 0 || CellHeight <= 0) return false;
    // Integer division cuts toward zero, as the grid mapping requires.
    const int column = (x - InputPort.left) / CellWidth + 1;
    const int row = (y - InputPort.top - 2) / CellHeight + 1;
    bool hit = false;
    for (int16_t n = 1; n <= ScreenFieldCount(screen); ++n) {
        const ScreenField& f = screen.fields[n];
        const int width = static_cast<int>(f.text.size());
        if (HoldsCursor(screen, n) && f.row == row && column >= f.column && column < f.column + width) {
            current = n;
            position = static_cast<int16_t>(column - f.column + 1);
            hit = true;
        }
    }
    return hit;
}

//-----------------------------------------------------------------------------
// [SECTION] Editing one field
//-----------------------------------------------------------------------------

static void RedrawWholeField(const ScreenField& f)
{
    DrawField(f.column, f.row, TextField, f.text);
}

std::string LockedFieldNote;

// A key that would change a locked field changes nothing but the message.
static bool RefusedAsLocked(const ScreenField& f)
{
    if (f.locked) ShowMessage(LockedFieldNote);
    return f.locked;
}

// A printable key: overtype; on a switch any such key toggles it.
static void Overtype(ScreenField& f, int16_t& p, char c)
{
    if (f.kind == SwitchField) c = (f.text == "T") ? 'F' : 'T';
    DrawField(static_cast<int16_t>(f.column + p - 1), f.row, f.kind, std::string(1, c));
    f.text[p - 1] = c;
    ++p;
}

static void DeleteAt(ScreenField& f, int16_t p)
{
    f.text.erase(static_cast<size_t>(p - 1), 1);
    f.text += ' ';
    RedrawWholeField(f);
}

static void InsertBlankAt(ScreenField& f, int16_t p)
{
    f.text.pop_back();
    f.text.insert(static_cast<size_t>(p - 1), 1, ' ');
    RedrawWholeField(f);
}

// A click: the field and character under the pointer take the cursor; a
// click on a switch toggles it and keeps the cursor there.
static void ActOnClick(InputScreen& screen, int16_t& current, int16_t& p, char& result)
{
    int16_t position = p;
    if (!PickField(screen, current, position)) return;
    p = position;
    ScreenField& f = screen.fields[current];
    if (f.kind != SwitchField || RefusedAsLocked(f)) return;
    ++p;
    result = 'S';
    f.text = (f.text == "T") ? "F" : "T";
    DrawField(f.column, f.row, SwitchField, f.text);
}

// An extended key; returns true when it leaves the field.
static bool ActOnExtendedKey(ScreenField& f, int16_t& p, char& result, int scan)
{
    const char leave = ExtendedKeyResult(scan);
    if (leave != 0) {
        result = leave;
        return true;
    }
    if (scan == ScanRight) ++p;
    if (scan == ScanLeft && --p < 1) {
        result = 'B';
        return true;
    }
    if ((scan == ScanIns || scan == ScanDel) && RefusedAsLocked(f)) return false;
    if (scan == ScanIns) InsertBlankAt(f, p);
    if (scan == ScanDel) DeleteAt(f, p);
    if (scan == ScanIns || scan == ScanDel) result = 'n';
    return false;
}

// One key; returns true when it leaves the field.
static bool ActOnKey(ScreenField& f, int16_t& p, char& result)
{
    const char32_t c = ReadKey(); // a code point: beyond ASCII none is a field's
    if (c == 0) return ActOnExtendedKey(f, p, result, static_cast<int>(ReadKey()));
    if (c >= 32 && c <= 125) {
        if (!RefusedAsLocked(f)) Overtype(f, p, static_cast<char>(c));
        return false;
    }
    switch (c) {
        case 9: return true;
        case 13: result = '.'; return true;
        case 27: result = '?'; return true;
        case 8:
            if (p == 1) {
                result = 'B';
                return true;
            }
            if (RefusedAsLocked(f)) return false;
            DeleteAt(f, --p);
            result = 'n';
            return false;
        default: return false; // other control characters, 126 and beyond
    }
}

void EditField(InputScreen& screen, int16_t& current, char& result)
{
    if (current < 1 || current > ScreenFieldCount(screen)) return;
    int16_t p = 1;
    while (p <= static_cast<int>(screen.fields[current].text.size())) {
        ScreenField& f = screen.fields[current];
        const CursorEvent event = BlinkCursor(static_cast<int16_t>(f.column + p - 1), f.row, f.kind,
                                              f.text.substr(static_cast<size_t>(p - 1), 1));
        if (event == CursorEvent::Click)
            ActOnClick(screen, current, p, result);
        else if (ActOnKey(f, p, result))
            return;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing and running a screen
//-----------------------------------------------------------------------------

void DrawInputScreen(const InputScreen& screen)
{
    DrawInputPort();
    TextColour = ScreenTextColour;
    LabelBoxColour = ScreenBackColour;
    FieldTextColour = ScreenFieldTextColour;
    FieldBoxColour = ScreenFieldBoxColour;
    for (int16_t n = 1; n <= ScreenFieldCount(screen); ++n) {
        const ScreenField& f = screen.fields[n];
        DrawField(f.column, f.row, f.kind, f.text);
    }
}

// A page with nothing to edit is shown until a key that ends a screen.
static void WaitWithoutCursor(InputScreen& screen)
{
    char result = 0;
    ShowPointer();
    while (result == 0) result = ReadEndingKey();
    HidePointer();
    ExitKey(screen) = ExitKeyName(result);
    CurrentField(screen) = 0;
}

void RunInputScreen(InputScreen& screen)
{
    SetConsoleColours();
    DrawInputScreen(screen);
    if (!HasCursorField(screen)) {
        WaitWithoutCursor(screen);
        return;
    }
    int16_t current = 0;
    NextField(screen, current);
    char result = 'n';
    do {
        result = 'n';
        EditField(screen, current, result);
        switch (result) {
            case 'B': PreviousField(screen, current); break;
            case 'U': PreviousRowField(screen, current); break;
            case 'D': NextRowField(screen, current); break;
            case 'S': break;
            default:
                // An ending result leaves the cursor where the key was pressed.
                if (result > '@') NextField(screen, current);
                break;
        }
    } while (result > '@');
    ExitKey(screen) = ExitKeyName(result);
    CurrentField(screen) = current;
}

//-----------------------------------------------------------------------------
// [SECTION] Reading the outcome
//-----------------------------------------------------------------------------

// The grammar of decimal_number.h; a number too small for a double is 0,
// one too large no number.
static bool DecimalToReal(const std::string& text, double& value)
{
    const DecimalResult result = ReadDecimal(text, value);
    return result == DecimalResult::Number || result == DecimalResult::TooSmall;
}

double FieldNumber(const InputScreen& screen, int16_t n)
{
    const bool known = n >= 1 && n <= ScreenFieldCount(screen);
    std::string joined;
    if (known)
        for (char c : screen.fields[n].text)
            if (c != ' ' && joined.size() < ScreenLineLength)
                joined += (c == ',' && DecimalMark() == ',') ? '.' : c;
    double value = 0;
    const bool converted = DecimalToReal(joined, value);
    if (!converted || !known || screen.fields[n].kind != NumberField) {
        const std::string number = RealToText(n, 2, 0);
        ShowMessage(Fill(Tr(" INPUT SCREEN ERROR: Letters in Numeric field {1} "), {number}));
        SoundAlarm();
    }
    return value;
}

bool InputEscaped(const InputScreen& screen)
{
    return ExitKey(screen) == "escape";
}
