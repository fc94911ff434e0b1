// controls.cpp: the character-cell grid and the controls drawn on it: cell
// text, cell boxes, switch buttons, the eight field styles and the raised box
// of the message bar and the menu buttons.
//
// Depends on the graphics service (platform/graph.h), the toolkit settings
// and the pointer services (a switch is drawn with the pointer hidden).
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/number_text.h"

#include "platform/graph.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/translation/translation.h"

static constexpr size_t MaxTextLength = 80;

// The limit counts characters, and the result of FirstCharacters is what gets measured and drawn.
static std::string CutText(const std::string& text)
{
    return FirstCharacters(text, MaxTextLength);
}

// The offset of 0.6 puts the point 0.4 of a cell inside the cell, since cells count from 1: with
// cells 10 wide and 20 high, column 3, row 2 gives x = 24, y = 28. Results beyond 16 bits saturate
// instead of wrapping.
void CellToPixel(int16_t column, int16_t row, int16_t& x, int16_t& y)
{
    x = RoundToInt16((column - 0.6) * CellWidth);
    y = RoundToInt16((row - 0.6) * CellHeight);
}

// Font, justification and colour are whatever is current, so callers set them first; under
// LeftText and TopText the point is the upper left corner of the text.
void TextAtCell(int16_t column, int16_t row, const std::string& text)
{
    int16_t x, y;
    CellToPixel(column, row, x, y);
    OutTextXY(x, y, CutText(text).c_str());
}

void DrawCellBox(int16_t column, int16_t row, int16_t n, int16_t colour)
{
    int16_t textX, textY;
    CellToPixel(column, row, textX, textY);
    // With cells of 10 by 20, column 3, row 2 and n = 4, the text point (24, 28) gives x = 23, y =
    // 20 and a box from (23, 21) to (63, 40). The row below starts at 41, so stacked boxes do not
    // overlap.
    const int x = textX - RoundToInt16(0.1 * CellWidth);
    const int y = textY - RoundToInt16(0.5 * CellHeight) + 2;
    const int16_t left = RoundToInt16(x), right = RoundToInt16(x + n * CellWidth);
    const int16_t top = RoundToInt16(y + 1), bottom = RoundToInt16(y + CellHeight);
    // The first corner is repeated because DrawPoly does not close the outline itself.
    const PointType outline[5] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}};
    SetColor(colour);
    SetFillStyle(SolidFill, colour);
    DrawPoly(5, outline);
    FillPoly(5, outline);
}

// One filled ellipse with the pointer hidden, so the driver does not paint over it.
static void FillEllipseUnderPointer(int16_t x, int16_t y, int16_t xRadius, int16_t yRadius)
{
    HidePointer();
    FillEllipse(x, y, xRadius, yRadius);
    ShowPointer();
}

void DrawSwitch(int16_t column, int16_t row, bool on)
{
    int16_t xAsp, yAsp;
    GetAspectRatio(xAsp, yAsp);
    // The horizontal stretch is a whole number: 10000 / 4500 = 2.22 gives 2.
    const int16_t k = RoundToInt16(static_cast<double>(yAsp) / xAsp);
    SetColor(TextColour);
    const int16_t cx = RoundToInt16((column - 0.5) * CellWidth);
    const int16_t cy = RoundToInt16((row - 0.3) * CellHeight);

    // Truncated, so a cell height of 18 gives a radius of 7 here (from 7.2) and 3 for the dot
    // (from 3.6).
    const int16_t outerRadius = TruncToInt16(CellHeight * 0.8 / 2);
    SetFillStyle(SolidFill, FieldBoxColour);
    FillEllipseUnderPointer(cx, cy, RoundToInt16(outerRadius * k), outerRadius);
    // Switching off needs no erasing step, as the full disc above has already painted over an
    // earlier dot.
    if (on) {
        const int16_t dotRadius = TruncToInt16(CellHeight * 0.4 / 2);
        SetFillStyle(SolidFill, TextColour);
        FillEllipseUnderPointer(cx, cy, RoundToInt16(dotRadius * k), dotRadius);
    }
}

static void DrawBoxedText(int16_t column, int16_t row, const std::string& text, int16_t boxColour,
                          int16_t textColour)
{
    DrawCellBox(column, row, static_cast<int16_t>(CharacterCount(text)), boxColour);
    // DrawCellBox leaves the box colour current, so the text colour is set after it.
    SetColor(textColour);
    TextAtCell(column, row, text);
}

void DrawField(int16_t column, int16_t row, int16_t style, const std::string& rawText)
{
    // Cut before measuring, or the box of a long text would be wider than the text TextAtCell
    // draws.
    const std::string text = CutText(rawText);
    switch (style) {
        case LabelField: DrawBoxedText(column, row, text, LabelBoxColour, TextColour); break;
        case TextField:
        case NumberField: DrawBoxedText(column, row, text, FieldBoxColour, FieldTextColour); break;
        case SwitchField:
            DrawSwitch(column, row, text == "T");
            // Contents that are neither T nor F show as an off switch with an X over it.
            if (text != "T" && text != "F") {
                SetColor(TextColour);
                TextAtCell(column, row, "X");
            }
            break;
        case HighlightedText:
        case HighlightedNumber: DrawBoxedText(column, row, text, FieldTextColour, FieldBoxColour); break;
        case HighlightedSwitch: {
            // DrawSwitch takes its fill from this global, so it is swapped for one call and put
            // back; otherwise later fields would keep the highlight colour.
            const int16_t fieldBox = FieldBoxColour;
            FieldBoxColour = SwitchHighlightColour;
            DrawSwitch(column, row, text == "T");
            FieldBoxColour = fieldBox;
            break;
        }
        case PlainText:
            SetColor(TextColour);
            TextAtCell(column, row, text);
            break;
        default: break;
    }
    // Whatever the style, even an unknown one that draws nothing, TextColour is current on return.
    SetColor(TextColour);
}

void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t border, int16_t fill)
{
    SetFillStyle(SolidFill, fill);
    SetColor(border);
    // The depth of 3 pixels reaches beyond x2 and above y1, so the box covers more than its given
    // corners.
    Bar3D(x1, y1, x2, y2, 3, true);
    SetColor(MenuTextColour);
}
