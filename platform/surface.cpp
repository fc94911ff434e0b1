// surface.cpp: the one 640 x 480 surface of colour numbers, the palette,
// the drawing state (viewport, colours, fill) and the pixel writers that
// apply the viewport's origin and clipping.
//
// Depends on graph.h, surface.h, graph_state.h, text_map_drawing.h (what is
// drawn over text removes it from the map).
#include "platform/surface.h"
#include "font.h"
#include "graph_state.h"
#include "platform/graph.h"
#include "text_map_drawing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
static uint8_t Pixels[SurfaceHeight][SurfaceWidth]; // colour numbers 0..15
// Edges are screen pixels, all inclusive. While any is false they are leftovers of an earlier box,
// so test any before using them.
struct DrawnBox {
    bool any;                     // drawn on since the box was last emptied
    int left, top, right, bottom; // what was drawn on, while any
};
// This box and the next lag behind the drawing until TakePending folds Pending into them, so every
// reader or resetter of their edges calls that first.
static DrawnBox SinceShown = {};    // emptied by SurfaceMarkShown
static DrawnBox SinceRecorded = {}; // emptied by SurfaceMarkRecorded
// Drawn on since either box above last took it: a pixel written extends
// this one box, the other two take it when asked.
static DrawnBox Pending = {};
// Each row's part of SinceShown and Pending together, once kept.
static bool KeepRows = false;
// Reversed on purpose: the first note in a row wins both comparisons. Noting 10..20 gives min(640,
// 10) = 10 and max(-1, 20) = 20.
constexpr SurfaceSpan NoSpan = {SurfaceWidth, -1};
// Filled at start-up because zeroed spans would read as 0..0, that is, column 0 drawn on in every
// row.
static std::array<SurfaceSpan, SurfaceHeight> ShownRows = [] {
    std::array<SurfaceSpan, SurfaceHeight> rows{};
    rows.fill(NoSpan);
    return rows;
}();

static const PaletteColour Palette[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                          {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                          {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                          {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

// Start values as GraphDefaults sets them.
GraphicsState Graphics = {0,        0, SurfaceWidth - 1, SurfaceHeight - 1, true, 15, 15, 0,
                          HorizDir, 1, LeftText,         TopText,           0,    0};

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static uint8_t ColourNumber(int16_t colour)
{
    // Keeps the low four bits, so any number lands on a palette entry: 16 becomes 0, -1 becomes
    // 15.
    return static_cast<uint8_t>(colour & 15);
}

// Here with the local helpers so that the pixel writers below inline it.
void SurfaceWritableArea(int& left, int& top, int& right, int& bottom)
{
    // Inclusive edges. A clipping viewport wholly off the screen comes out reversed (viewLeft 700
    // gives left 700, right 639); the writers then find nothing to write.
    left = 0, top = 0, right = SurfaceWidth - 1, bottom = SurfaceHeight - 1;
    if (Graphics.clip) {
        left = std::max(left, Graphics.viewLeft);
        top = std::max(top, Graphics.viewTop);
        right = std::min(right, Graphics.viewRight);
        bottom = std::min(bottom, Graphics.viewBottom);
    }
}

// The first box replaces the stale edges instead of being merged with them; later ones only widen
// it.
static void Extend(DrawnBox& box, int left, int top, int right, int bottom)
{
    if (!box.any) {
        box = {true, left, top, right, bottom};
        return;
    }
    box.left = std::min(box.left, left), box.top = std::min(box.top, top);
    box.right = std::max(box.right, right), box.bottom = std::max(box.bottom, bottom);
}

// The box must already be cut to the screen, since y indexes ShownRows unchecked. Every row in it
// gets the full left..right, which may be wider than what was drawn there.
static void NoteChanged(int left, int top, int right, int bottom)
{
    Extend(Pending, left, top, right, bottom);
    for (int y = top; y <= bottom && KeepRows; ++y) {
        SurfaceSpan& row = ShownRows[y];
        row.left = static_cast<int16_t>(std::min<int>(row.left, left));
        row.right = static_cast<int16_t>(std::max<int>(row.right, right));
    }
}

// Hands the pending box to both consumers before dropping it. Showing and recording empty their
// boxes at different times, so neither may discard Pending for the other.
static void TakePending()
{
    if (!Pending.any) return;
    Extend(SinceShown, Pending.left, Pending.top, Pending.right, Pending.bottom);
    Extend(SinceRecorded, Pending.left, Pending.top, Pending.right, Pending.bottom);
    Pending.any = false;
}

// Returns false for an empty box, but still fills the edges with leftovers; callers must go by the
// result.
static bool BoxOf(const DrawnBox& box, int& left, int& top, int& right, int& bottom)
{
    left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    return box.any;
}

// ---------------------------------------------------------------------------
// Pixel writers (graph_state.h)
// ---------------------------------------------------------------------------
void PlotPixel(int x, int y, uint8_t colour)
{
    int left, top, right, bottom;
    SurfaceWritableArea(left, top, right, bottom);
    const int sx = x + Graphics.viewLeft, sy = y + Graphics.viewTop;
    if (sx < left || sx > right || sy < top || sy > bottom) return;
    Pixels[sy][sx] = colour;
    NoteChanged(sx, sy, sx, sy);
    TextMapDrawnOver(sy, sx, sx, colour);
}

void FillSpan(int x1, int x2, int y, uint8_t colour)
{
    int left, top, right, bottom;
    SurfaceWritableArea(left, top, right, bottom);
    const int sy = y + Graphics.viewTop;
    if (sy < top || sy > bottom) return;
    // The ends may come in either order. With a clipping viewLeft of 100, x1 = 5 and x2 = -3 give
    // 97..105, cut to 100..105: six pixels.
    const int from = std::max(left, std::min(x1, x2) + Graphics.viewLeft);
    const int to = std::min(right, std::max(x1, x2) + Graphics.viewLeft);
    if (from > to) return;
    std::memset(&Pixels[sy][from], colour, static_cast<size_t>(to - from + 1));
    NoteChanged(from, sy, to, sy);
    TextMapDrawnOver(sy, from, to, colour);
}

// Bresenham's walk from (x1, y1) to (x2, y2), both included: visit(x, y).
template <typename Visit>
static void WalkLine(int x1, int y1, int x2, int y2, Visit visit)
{
    // dx is kept positive and dy negative, so one error term serves all directions. From (0, 0) to
    // (3, 1) error starts at 3 - 1 = 2, and the walk visits (0, 0), (1, 0), (2, 1), (3, 1).
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        visit(x1, y1);
        if (x1 == x2 && y1 == y2) return;
        // Taken once so that both tests judge the same error, although the first may change it.
        // Both can pass, which makes a diagonal step.
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x1 += stepX;
        if (twice <= dx) error += dx, y1 += stepY;
    }
}

void WriteLine(int x1, int y1, int x2, int y2, uint8_t colour)
{
    int left, top, right, bottom;
    SurfaceWritableArea(left, top, right, bottom);
    const int ox = Graphics.viewLeft, oy = Graphics.viewTop;
    const int lowX = std::min(x1, x2) + ox, highX = std::max(x1, x2) + ox;
    const int lowY = std::min(y1, y2) + oy, highY = std::max(y1, y2) + oy;
    if (lowX < left || highX > right || lowY < top || highY > bottom) { // crosses an edge
        // Walks the uncut line and drops single pixels, so the visible part has exactly the pixels
        // of the whole line. Cutting the ends first could shift the steps.
        WalkLine(x1, y1, x2, y2, [&](int x, int y) { PlotPixel(x, y, colour); });
        return;
    }
    // FillSpan adds the viewport origin itself, so it gets the unshifted coordinates, unlike the
    // walk below.
    if (y1 == y2) return FillSpan(x1, x2, y1, colour);
    // Each row's run of the walk goes to the text map at once.
    int runY = y1 + oy, runFrom = x1 + ox, runTo = runFrom;
    // Both ends are inside the writable area and the walk stays between them, so pixels are stored
    // without a test each.
    WalkLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, [&](int x, int y) {
        Pixels[y][x] = colour;
        if (y != runY) {
            TextMapDrawnOver(runY, runFrom, runTo, colour);
            runY = y, runFrom = runTo = x;
        }
        runFrom = std::min(runFrom, x), runTo = std::max(runTo, x);
    });
    // The last run meets no change of row, so it is handed over here. For a walk from (0, 0) to
    // (3, 1), row 0 gives 0..1 in the loop and row 1 gives 2..3 here.
    TextMapDrawnOver(runY, runFrom, runTo, colour);
    // One note for the whole line: cheaper than one a pixel, but a slanted line marks its full
    // bounding box as changed.
    NoteChanged(lowX, lowY, highX, highY);
}

void FillBox(int x1, int y1, int x2, int y2, uint8_t colour)
{
    int left, top, right, bottom;
    SurfaceWritableArea(left, top, right, bottom);
    const int from = std::max(left, std::min(x1, x2) + Graphics.viewLeft);
    const int to = std::min(right, std::max(x1, x2) + Graphics.viewLeft);
    const int upper = std::max(top, std::min(y1, y2) + Graphics.viewTop);
    const int lower = std::min(bottom, std::max(y1, y2) + Graphics.viewTop);
    if (from > to || upper > lower) return;
    // The text map is told row by row, the changed box once at the end.
    for (int y = upper; y <= lower; ++y) {
        std::memset(&Pixels[y][from], colour, static_cast<size_t>(to - from + 1));
        TextMapDrawnOver(y, from, to, colour);
    }
    NoteChanged(from, upper, to, lower);
}

// The caller must have cleared the bits of columns off the screen, because the slow path below
// does not test them.
static void WriteGlyphRow(uint8_t* row, int x, uint8_t bits, uint8_t colour)
{
    if (x >= 0 && x + 8 <= SurfaceWidth) { // the eight pixels in one word
        uint64_t pixels;
        std::memcpy(&pixels, row + x, sizeof pixels);
        const uint64_t ink = InkBytes[bits];
        // Multiplying repeats the colour in all eight bytes (4 gives 0x0404040404040404). Bytes
        // outside the ink keep their pixels, so the ground shows between strokes.
        pixels = (pixels & ~ink) | (colour * 0x0101010101010101ull & ink);
        std::memcpy(row + x, &pixels, sizeof pixels);
        return;
    }
    for (int column = 0; column < 8; ++column) // at a screen edge: bits off it are clear
        if (bits & (0x80 >> column)) row[x + column] = colour;
}

// Does not call TextMapDrawnOver, unlike the span, line and box writers: OutTextXY maps its
// characters before drawing them, and this must not report them as drawn over.
void WriteGlyphsAcross(int x, int y, const uint8_t* const* glyphs, int count, uint8_t colour)
{
    int left, top, right, bottom;
    SurfaceWritableArea(left, top, right, bottom);
    // Wide arithmetic, as 8 * i grows with the length of the text; a glyph's position is narrowed
    // to int only once it is known to touch the area.
    const long long sx = static_cast<long long>(x) + Graphics.viewLeft;
    const int sy = y + Graphics.viewTop;
    const int firstRow = std::max(top, sy), lastRow = std::min(bottom, sy + 7);
    if (firstRow > lastRow || count <= 0) return;
    int inkLeft = INT_MAX, inkRight = INT_MIN, inkTop = INT_MAX, inkBottom = INT_MIN;
    // Skips glyphs wholly left of the area. With sx = -20 and left = 0 it starts at 20 / 8 = 2,
    // whose glyph begins at -4 and is partly visible.
    for (long long i = std::max(0ll, (left - sx) / 8); i < count; ++i) {
        const long long glyphX = sx + 8 * i;
        if (glyphX > right) break;
        const int gx = static_cast<int>(glyphX);
        unsigned columns = 0xFF; // those inside the area
        // At gx = -4 and left = 0 the mask is 0xFF >> 4 = 0x0F: the right four columns stay. Both
        // shifts are at most 7, since the glyph overlaps the area.
        if (gx < left) columns &= 0xFFu >> (left - gx);
        if (gx + 7 > right) columns &= 0xFFu << (gx + 7 - right);
        uint8_t inked = 0;
        for (int row = firstRow; row <= lastRow; ++row) {
            const uint8_t bits = static_cast<uint8_t>(glyphs[i][row - sy] & columns);
            if (bits == 0) continue;
            WriteGlyphRow(Pixels[row], gx, bits, colour);
            inked |= bits;
            inkTop = std::min(inkTop, row), inkBottom = std::max(inkBottom, row);
        }
        if (inked == 0) continue;
        // The leftmost pixel is the highest bit. Ink 00111000 has two clear bits before it and
        // three after, so it covers gx + 2 to gx + 4.
        inkLeft = std::min(inkLeft, gx + std::countl_zero(inked));
        inkRight = std::max(inkRight, gx + 7 - std::countr_zero(inked));
    }
    // Still reversed when no pixel was inked, as for a text of blanks; then nothing counts as
    // changed.
    if (inkLeft <= inkRight) NoteChanged(inkLeft, inkTop, inkRight, inkBottom);
}

void ResetGraphicsState()
{
    // Only the drawing state goes back; pixels and changed boxes stay as they are.
    Graphics.viewLeft = 0;
    Graphics.viewTop = 0;
    Graphics.viewRight = SurfaceWidth - 1;
    Graphics.viewBottom = SurfaceHeight - 1;
    Graphics.clip = true;
    Graphics.colour = 15;
    Graphics.fillColour = 15;
    Graphics.background = 0;
    Graphics.textDirection = HorizDir;
    Graphics.textSize = 1;
    Graphics.justifyHorizontal = LeftText;
    Graphics.justifyVertical = TopText;
    Graphics.pointX = 0;
    Graphics.pointY = 0;
}

// ---------------------------------------------------------------------------
// Surface access (surface.h)
// ---------------------------------------------------------------------------
const uint8_t* SurfacePixels()
{
    // The live pixels, not a copy: later drawing shows through this pointer.
    return &Pixels[0][0];
}
const PaletteColour* SurfacePalette()
{
    return Palette;
}
bool SurfaceChanged()
{
    // Looks at both boxes without folding, so asking changes nothing.
    return SinceShown.any || Pending.any;
}

bool SurfaceChangedBox(int& left, int& top, int& right, int& bottom)
{
    TakePending();
    return BoxOf(SinceShown, left, top, right, bottom);
}
void SurfaceKeepChangedRows()
{
    // A second call must not go on: it would widen the rows kept so far to the whole box.
    if (KeepRows) return;
    KeepRows = true;
    TakePending(); // what was drawn before: the whole box, row by row
    for (int y = SinceShown.top; y <= SinceShown.bottom && SinceShown.any; ++y)
        ShownRows[y] = {static_cast<int16_t>(SinceShown.left), static_cast<int16_t>(SinceShown.right)};
}

const SurfaceSpan* SurfaceChangedRows()
{
    // Until SurfaceKeepChangedRows has been called every row reads as empty, even when the surface
    // has changed.
    return ShownRows.data();
}

void SurfaceMarkShown()
{
    TakePending();
    // Only rows inside the box can hold a span, so only they are emptied, and this must come
    // before the box itself is. The + 1 is there because the end of a fill is exclusive.
    if (KeepRows && SinceShown.any)
        std::fill(&ShownRows[SinceShown.top], &ShownRows[SinceShown.bottom] + 1, NoSpan);
    SinceShown.any = false;
}
bool SurfaceRecordBox(int& left, int& top, int& right, int& bottom)
{
    TakePending();
    return BoxOf(SinceRecorded, left, top, right, bottom);
}
void SurfaceMarkRecorded()
{
    // Folding first gives the shown box its share; otherwise pixels already recorded would also
    // turn up in the next recording box.
    TakePending();
    SinceRecorded.any = false;
}

void SurfaceClearAll()
{
    std::memset(Pixels, 0, sizeof Pixels);
    TextMapClear();
    NoteChanged(0, 0, SurfaceWidth - 1, SurfaceHeight - 1);
}

// ---------------------------------------------------------------------------
// Public functions (graph.h): viewport, colours, pixels
// ---------------------------------------------------------------------------
void GraphDefaults()
{
    ResetGraphicsState();
}

void ClearViewPort()
{
    const bool clip = Graphics.clip;
    Graphics.clip = true; // the whole viewport, never beyond it
    // Coordinates count from the viewport's corner: rows 50..59 of the screen are y = 0..9 here.
    for (int y = 0; y <= Graphics.viewBottom - Graphics.viewTop; ++y)
        FillSpan(0, Graphics.viewRight - Graphics.viewLeft, y, Graphics.background);
    Graphics.clip = clip;
    Graphics.pointX = 0;
    Graphics.pointY = 0;
}

int16_t GetMaxX()
{
    return SurfaceWidth - 1;
}
int16_t GetMaxY()
{
    return SurfaceHeight - 1;
}

// A reversed rectangle is taken corner-wise, so it still names the same area.
void SetViewPort(int16_t left, int16_t top, int16_t right, int16_t bottom, bool clip)
{
    // Not cut to the screen here; each write does that. The origin may thus be negative: with left
    // = -10, x = 10 is screen column 0.
    Graphics.viewLeft = std::min(left, right);
    Graphics.viewRight = std::max(left, right);
    Graphics.viewTop = std::min(top, bottom);
    Graphics.viewBottom = std::max(top, bottom);
    Graphics.clip = clip;
    Graphics.pointX = 0;
    Graphics.pointY = 0;
}

void SetColor(int16_t colour)
{
    Graphics.colour = ColourNumber(colour);
}
int16_t GetColor()
{
    return Graphics.colour;
}

void SetFillStyle(int16_t /*pattern: always solid*/, int16_t colour)
{
    Graphics.fillColour = ColourNumber(colour);
}

void GetAspectRatio(int16_t& xAsp, int16_t& yAsp)
{
    // Equal values mean square pixels, so a circle needs no correction.
    xAsp = 10000;
    yAsp = 10000;
}

int16_t GetPixel(int16_t x, int16_t y)
{
    const int sx = x + Graphics.viewLeft, sy = y + Graphics.viewTop;
    // Bounded by the screen, not the viewport: pixels outside a clipping viewport can still be
    // read. Off the screen the answer is 0, the same as for a pixel of colour 0.
    if (sx < 0 || sx >= SurfaceWidth || sy < 0 || sy >= SurfaceHeight) return 0;
    return Pixels[sy][sx];
}
