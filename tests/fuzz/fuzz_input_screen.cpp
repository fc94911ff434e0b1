// fuzz_input_screen.cpp: random ScreenLines and line counts through
// BuildInputScreen, then DrawInputScreen and the four field movements.
//
// Input: two bytes of line count (any 16-bit value), then the page, lines
// split at '\n', each cut to 80 characters, at most 25 lines. Every byte
// value may stand in a line.
//
// Checked: the record keeps the model's invariants (field count 0..50,
// editable fields first then labels, each group in reading order, rows and
// columns on the page, kinds 0..3, widths of editable fields at least 1 but
// a switch's), and drawing and moving end.
//
// Depends on the interaction toolkit and the headless device.
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "toolkit/interaction/input_screen.h"
#include "toolkit/translation/translation.h"

static int16_t ReadLineCount(const uint8_t*& data, size_t& size)
{
    uint16_t raw = 0;
    if (size >= 2) {
        raw = static_cast<uint16_t>(data[0] | (data[1] << 8));
        data += 2;
        size -= 2;
    }
    return static_cast<int16_t>(raw);
}

static void FillScreenLines(const uint8_t* data, size_t size)
{
    for (auto& line : ScreenLines) line.clear();
    int16_t row = 1;
    for (size_t i = 0; i < size && row <= ScreenLineCount; ++i) {
        if (data[i] == '\n') {
            ++row;
            continue;
        }
        if (ScreenLines[row].size() < static_cast<size_t>(ScreenLineLength))
            ScreenLines[row] += static_cast<char>(data[i]);
    }
}

static bool ReadsBefore(const ScreenField& a, const ScreenField& b)
{
    return a.row < b.row || (a.row == b.row && a.column < b.column);
}

static void CheckModel(const InputScreen& screen, int16_t lineCount)
{
    const int16_t count = FieldCount(screen);
    FUZZ_CHECK(count >= 0 && count <= MaxScreenFields, "field count within 0..50");
    FUZZ_CHECK(screen.fields[0].column == 0, "header column 0");
    FUZZ_CHECK(CurrentField(screen) == 0, "current field 0 after the build");
    FUZZ_CHECK(ExitKey(screen) == " ", "exit key one blank after the build");
    if (lineCount <= 0) FUZZ_CHECK(count == 0, "no fields for a line count of 0 or less");
    bool labelsBegun = false;
    for (int16_t n = 1; n <= count; ++n) {
        const ScreenField& f = screen.fields[n];
        FUZZ_CHECK(f.kind >= LabelField && f.kind <= SwitchField, "kind 0..3");
        FUZZ_CHECK(f.row >= 1 && f.row <= std::min<int16_t>(lineCount, ScreenLineCount), "row on the page");
        FUZZ_CHECK(f.column >= 1 && f.column <= ScreenLineLength + 1, "column on the line");
        FUZZ_CHECK(f.column - 1 + CharacterCount(f.text) <= static_cast<size_t>(ScreenLineLength),
                   "text within its line");
        const std::string& line = ScreenLines[f.row];
        // A column counts the characters of UTF-8 before it, a stray
        // continuation byte none, so at is the field's byte in the line; a
        // label's text may start with such bytes, which at then goes back over.
        size_t at = CharacterOffset(line, static_cast<size_t>(f.column - 1));
        while (f.kind == LabelField && at > 0 && at <= line.size() && line[at - 1] != '"' &&
               (static_cast<unsigned char>(line[at - 1]) & 0xC0) == 0x80)
            --at;
        if (f.kind == LabelField) {
            labelsBegun = true;
            FUZZ_CHECK(at >= 1 && line[at - 1] == '"', "a label opens with a quote");
            FUZZ_CHECK(line.compare(at, f.text.size(), f.text) == 0, "a label's text is the line's");
        } else {
            FUZZ_CHECK(!labelsBegun, "editable fields before every label");
            FUZZ_CHECK(f.kind == SwitchField ? f.text.size() <= 1 : !f.text.empty(), "editable width");
            if (f.kind == NumberField) FUZZ_CHECK(f.text.find('+') == std::string::npos, "no + in a number");
            if (f.kind == TextField) FUZZ_CHECK(f.text.find('@') == std::string::npos, "no @ in a text");
            const unsigned char mark = static_cast<unsigned char>(line[at]);
            if (f.kind == NumberField) FUZZ_CHECK(mark >= '+' && mark <= '9', "a number starts at + .. 9");
            if (f.kind == TextField) FUZZ_CHECK(mark >= '@' && mark <= 'z', "a text starts at @ .. z");
            if (f.kind == SwitchField) FUZZ_CHECK(mark == '#', "a switch starts at #");
        }
        if (n > 1 && (screen.fields[n - 1].kind == LabelField) == (f.kind == LabelField))
            FUZZ_CHECK(ReadsBefore(screen.fields[n - 1], f), "reading order within each group");
    }
}

// A field with a cell for the cursor (a bare # switch has none).
static bool HasCell(const InputScreen& screen, int16_t n)
{
    return screen.fields[n].kind != LabelField && !screen.fields[n].text.empty();
}

// The next (step 1) or previous (step -1) field with a cell, cyclically.
static int16_t CyclicNeighbour(const InputScreen& screen, int16_t from, int step)
{
    const int count = FieldCount(screen);
    int n = from;
    do n = (n - 1 + step + count) % count + 1;
    while (!HasCell(screen, static_cast<int16_t>(n)));
    return static_cast<int16_t>(n);
}

// Every movement from every field with a cell ends, on the field a reader
// of the page expects: the neighbour in reading order, or for the row moves
// the first neighbour on another row (the same field when there is none).
static void CheckMovements(const InputScreen& screen)
{
    const int16_t count = FieldCount(screen);
    for (int16_t start = 1; start <= count; ++start) {
        if (!HasCell(screen, start)) continue;
        for (int step : {1, -1}) {
            int16_t current = start;
            (step > 0 ? NextField : PreviousField)(screen, current);
            FUZZ_CHECK(current == CyclicNeighbour(screen, start, step), "next or previous field");

            int16_t expected = CyclicNeighbour(screen, start, step);
            for (int tries = 0; tries < count && screen.fields[expected].row == screen.fields[start].row;
                 ++tries)
                expected = CyclicNeighbour(screen, expected, step);
            if (screen.fields[expected].row == screen.fields[start].row) expected = start;
            current = start;
            (step > 0 ? NextRowField : PreviousRowField)(screen, current);
            FUZZ_CHECK(current == expected, "next or previous row's field");
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartFuzzDevice();
    const int16_t lineCount = ReadLineCount(data, size);
    FillScreenLines(data, size);
    const auto linesBefore = ScreenLines;
    InputScreen screen;
    screen.fields[0] = ScreenField{7, 7, 7, "stale"};
    BuildInputScreen(screen, lineCount);
    FUZZ_CHECK(ScreenLines == linesBefore, "the build only reads ScreenLines");
    CheckModel(screen, lineCount);
    CheckMovements(screen);
    try {
        DrawInputScreen(screen);
    } catch (const FuzzProgramEnded&) {
        FUZZ_CHECK(false, "drawing an input screen ended the program");
    }
    return 0;
}
