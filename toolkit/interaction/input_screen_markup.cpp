// input_screen_markup.cpp: turns the marked-up text of ScreenLines into an
// InputScreen: labels in double quotes, text fields (@..z), numeric fields
// (+..9) and switches (#), editable fields numbered first.
//
// Depends on: settings.h (ScreenLines, InputScreen). Draws nothing.
#include <algorithm>

#include "toolkit/interaction/input_screen.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

// The kind a character starts, or -1 when it starts nothing.
static int FieldKindStartedBy(unsigned char c)
{
    if (c == '"') return LabelField;
    if (c == '#') return SwitchField;
    if (c >= '+' && c <= '9') return NumberField;
    if (c >= '@' && c <= 'z') return TextField;
    return -1;
}

static void ReplaceAll(std::string& text, char mark, char by)
{
    std::replace(text.begin(), text.end(), mark, by);
}

// Scans one line; stores its fields from fields[count + 1] on. Fields past
// MaxScreenFields are dropped: a page holds at most that many.
static void ScanLine(const std::string& line, int16_t row,
                     std::array<ScreenField, MaxScreenFields + 1>& fields, int16_t& count)
{
    const size_t length = CharacterOffset(line, ScreenLineLength); // in bytes; a column is a character
    size_t p = 0;                                                  // 0-based here; columns are p + 1
    while (p < length && count < MaxScreenFields) {
        const int kind = FieldKindStartedBy(static_cast<unsigned char>(line[p]));
        if (kind < 0) {
            ++p;
            continue;
        }
        const size_t first = (kind == LabelField) ? p + 1 : p;
        const char closing = (kind == LabelField) ? '"' : ' ';
        size_t q = p + 1;
        while (q < length && line[q] != closing) ++q;

        std::string text = line.substr(first, q - first);
        if (kind == NumberField) ReplaceAll(text, '+', ' ');
        if (kind == TextField) ReplaceAll(text, '@', ' ');
        if (kind == SwitchField) {
            text = text.substr(1, 1);
            UpperCaseText(text);
        }
        const auto column = static_cast<int16_t>(CharacterCount(std::string_view(line).substr(0, first)) + 1);
        fields[++count] = ScreenField{row, column, static_cast<int16_t>(kind), text};
        p = q + 1; // the closing quote or blank is used up
    }
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------

void BuildInputScreen(InputScreen& screen, int16_t lineCount)
{
    const int16_t lines = std::min(lineCount, ScreenLineCount);
    std::array<ScreenField, MaxScreenFields + 1> found{};
    int16_t count = 0;
    for (int16_t i = 1; i <= lines; ++i) ScanLine(ScreenLines[i], i, found, count);

    // Editable fields first, then labels, each group in reading order.
    InputScreen built{};
    int16_t next = 0;
    for (int16_t i = 1; i <= count; ++i)
        if (found[i].kind != LabelField) built.fields[++next] = found[i];
    for (int16_t i = 1; i <= count; ++i)
        if (found[i].kind == LabelField) built.fields[++next] = found[i];
    built.fields[0] = ScreenField{count, 0, 0, " "};
    screen = built;
}

void UpperCaseText(std::string& text)
{
    std::string upper;
    for (size_t i = 0; i < text.size() && upper.size() < ScreenLineLength; ++i) {
        char c = FirstChar(text.substr(i, 1));
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        upper += c;
    }
    text = upper;
}

char FirstChar(const std::string& text)
{
    return text.empty() ? '\0' : text[0];
}
