// text_map.cpp: the characters on the screen. Each pixel of a glyph's box
// knows its character (Owner), as ink or as the ground around the ink, and
// each row how many such pixels it has (TextMapRowOwned), so a drawing
// operation far from text costs one look at its row. A character leaves
// the map once more than half of its ink is drawn over in another colour
// (a curve crossing a title leaves it readable, a box or a clear does
// not), once more than half of its ground is drawn in its ink's colour
// (a box of that colour over it: nothing to tell the ink from), or when
// other text is drawn on its box. A blank draws nothing: it covers and
// removes nothing, is kept only where no other character is, and leaves
// with any drawing on its box. Text drawn in the colour under it is an
// erasure (a marker rubbed out): it removes what it covers and is not kept.
// Marks (TextMapMarks) are characters like any other here, but no words.
//
// Depends on text_map.h, text_map_drawing.h, surface.h, utf8.h.
#include "platform/text_map.h"
#include "platform/surface.h"
#include "platform/utf8.h"
#include "text_map_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// ---------------------------------------------------------------------------
// Types and globals
// ---------------------------------------------------------------------------
struct MapCharacter {
    int left, top; // glyph box's top left, screen pixels
    int size;      // glyph scale: the box is 8 x size pixels square
    bool vertical; // read upwards
    uint8_t colour, background;
    char32_t character;
    int clipLeft, clipTop, clipRight, clipBottom; // the part of the box on the screen
    int ink, covered;                             // its owned ink pixels; those drawn over since
    int ground, groundCovered;                    // its owned pixels around the ink; those inked since
    bool mark;                                    // a mark on a plot, no word (TextMapMarks)
    bool alive;
};

constexpr int GlyphPixels = 8;
constexpr uint16_t GroundBit = 0x8000;              // in Owner: the pixel is around the ink
constexpr size_t MaxCharacters = GroundBit - 1;     // slots that Owner can name
static std::vector<MapCharacter> Characters;        // slots; dead ones are reused
static std::vector<uint16_t> FreeSlots;             // slots of dead characters
static uint16_t Owner[SurfaceHeight][SurfaceWidth]; // slot + 1 of the character there (| GroundBit), 0 none
int TextMapRowOwned[SurfaceHeight];                 // pixels of the row with an owner
static bool DrawingText = false;
static bool Keep = true;     // TextMapKeep
static bool Marking = false; // TextMapMarks
static uint64_t Version = 0;
static bool KeepingLost = false;       // TextMapKeepLost
static std::vector<MapCharacter> Lost; // drawn over while keeping

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static uint16_t SlotOf(uint16_t owner)
{
    return static_cast<uint16_t>((owner & ~GroundBit) - 1);
}

static void SetOwner(int x, int y, uint16_t owner)
{
    TextMapRowOwned[y] += (owner != 0) - (Owner[y][x] != 0);
    Owner[y][x] = owner;
}

// Every pixel of the box that is this character's gives it up. Written out
// rather than through SetOwner: a marker moved along a curve leaves its box
// at every step.
static void Disown(const MapCharacter& c, uint16_t slot)
{
    const uint16_t owner = static_cast<uint16_t>(slot + 1);
    for (int y = c.clipTop; y <= c.clipBottom; ++y) {
        if (TextMapRowOwned[y] == 0) continue;
        uint16_t* row = Owner[y];
        int freed = 0;
        for (int x = c.clipLeft; x <= c.clipRight; ++x)
            if ((row[x] & ~GroundBit) == owner) row[x] = 0, ++freed;
        TextMapRowOwned[y] -= freed;
    }
}

// f(x, y, ink) for each ink pixel of the glyph (8 rows, bit 7 leftmost) on
// the screen, or with WholeBox for every pixel of its box. This runs for
// every pixel of every character drawn (a marker at each animated point):
// the glyph cell of a pixel is counted along rather than divided out, and
// without WholeBox a glyph row without ink is passed over. Unscaled text
// across, the most of it, has loops of its own (OwnUnscaledAcross,
// CoverInk).
template <bool WholeBox, typename F>
static void ForGlyphPixels(const MapCharacter& c, const uint8_t* rows, F f)
{
    const int firstAcross = (c.clipLeft - c.left) / c.size, firstPart = (c.clipLeft - c.left) % c.size;
    int down = (c.clipTop - c.top) / c.size, downPart = (c.clipTop - c.top) % c.size;
    for (int y = c.clipTop; y <= c.clipBottom; ++y) {
        const bool inkless = !WholeBox && !c.vertical && rows[down] == 0; // a glyph row across, no ink
        int across = firstAcross, part = firstPart;
        for (int x = c.clipLeft; x <= c.clipRight && !inkless; ++x) {
            const int row = c.vertical ? across : down, column = c.vertical ? 7 - down : across;
            const bool ink = (rows[row] & (0x80 >> column)) != 0;
            if (WholeBox || ink) f(x, y, ink);
            if (++part == c.size) part = 0, ++across;
        }
        if (++downPart == c.size) downPart = 0, ++down;
    }
}

// ForGlyphPixels<true> as the new character takes its box, for an unscaled
// glyph across: a screen row is a glyph row.
static void OwnUnscaledAcross(MapCharacter& c, const uint8_t* rows, uint16_t owner)
{
    const uint16_t ground = owner | GroundBit;
    int inked = 0, grounded = 0;
    for (int y = c.clipTop; y <= c.clipBottom; ++y) {
        const unsigned bits = rows[y - c.top];
        uint16_t* row = Owner[y];
        int taken = 0;
        for (int x = c.clipLeft; x <= c.clipRight; ++x) {
            const bool free = row[x] == 0;
            taken += free;
            if (bits & (0x80u >> (x - c.left)))
                row[x] = owner, ++inked;
            else if (free)
                row[x] = ground, ++grounded;
        }
        TextMapRowOwned[y] += taken;
    }
    c.ink += inked, c.ground += grounded;
}

static void Remove(uint16_t slot)
{
    MapCharacter& c = Characters[slot];
    if (!c.alive) return;
    Disown(c, slot);
    c.alive = false;
    FreeSlots.push_back(slot);
    ++Version;
}

static bool SameCharacter(const MapCharacter& a, const MapCharacter& b)
{
    return a.left == b.left && a.top == b.top && a.size == b.size && a.vertical == b.vertical &&
           a.colour == b.colour && a.background == b.background && a.character == b.character &&
           a.clipLeft == b.clipLeft && a.clipTop == b.clipTop && a.clipRight == b.clipRight &&
           a.clipBottom == b.clipBottom;
}

// A character with the same glyph box as c; true when one of them was c
// itself (the same character drawn again).
static bool RemoveSameBox(const MapCharacter& c, bool erasure)
{
    bool same = false;
    for (int y = c.clipTop; y <= c.clipBottom; ++y)
        for (int x = c.clipLeft; x <= c.clipRight && TextMapRowOwned[y] > 0; ++x) {
            if (Owner[y][x] == 0) continue;
            const uint16_t slot = SlotOf(Owner[y][x]);
            const MapCharacter& o = Characters[slot];
            if (o.left == c.left && o.top == c.top && o.size == c.size && o.vertical == c.vertical) {
                same = same || SameCharacter(o, c);
                if (erasure && KeepingLost && !o.mark) Lost.push_back(o); // rubbed out, not replaced
                Remove(slot);
            }
        }
    return same;
}

// A blank, a no-break or a thin space: no ink.
static bool Blank(const MapCharacter& c)
{
    return c.character == U' ' || c.character == 0xA0 || c.character == 0x2009 || c.character == 0x202F;
}

// Asked of every character drawn: a row of a whole unscaled glyph's box is
// read as two words.
static bool BoxHasOwner(const MapCharacter& c)
{
    for (int y = c.clipTop; y <= c.clipBottom; ++y) {
        if (TextMapRowOwned[y] == 0) continue;
        const uint16_t* row = &Owner[y][c.clipLeft];
        if (c.clipRight - c.clipLeft + 1 == GlyphPixels) {
            uint64_t words[2];
            std::memcpy(words, row, sizeof words);
            if ((words[0] | words[1]) != 0) return true;
            continue;
        }
        for (int x = 0; x <= c.clipRight - c.clipLeft; ++x)
            if (row[x] != 0) return true;
    }
    return false;
}

// Pixel (x, y), owned, drawn in colour. Ink drawn in its own colour stays
// ink, and ground in another colour than the ink still sets it off.
static void DrawnOn(int x, int y, uint8_t colour)
{
    const uint16_t owner = Owner[y][x], slot = SlotOf(owner);
    MapCharacter& c = Characters[slot];
    if (Blank(c)) return Remove(slot);
    const bool ground = (owner & GroundBit) != 0;
    if (ground != (colour == c.colour)) return;
    SetOwner(x, y, 0);
    if (ground ? 2 * ++c.groundCovered > c.ground : 2 * ++c.covered > c.ink) {
        if (KeepingLost && !c.mark) Lost.push_back(c);
        Remove(slot);
    }
}

// The new glyph's ink drawn on what the map has there; rows without text
// are passed over.
static void CoverInk(const MapCharacter& c, const uint8_t* rows, uint8_t colour)
{
    if (c.size != 1 || c.vertical)
        return ForGlyphPixels<false>(c, rows, [colour](int x, int y, bool) {
            if (Owner[y][x] != 0) DrawnOn(x, y, colour);
        });
    for (int y = c.clipTop; y <= c.clipBottom; ++y) {
        const unsigned bits = rows[y - c.top];
        if (bits == 0) continue;
        for (int x = c.clipLeft; x <= c.clipRight && TextMapRowOwned[y] > 0; ++x)
            if (Owner[y][x] != 0 && (bits & (0x80u >> (x - c.left))) != 0) DrawnOn(x, y, colour);
    }
}

static int Extent(const MapCharacter& c)
{
    return GlyphPixels * c.size;
}

// Characters that continue a run: the same style, the next box along.
static bool Continues(const MapCharacter& previous, const MapCharacter& next)
{
    if (previous.size != next.size || previous.vertical != next.vertical || previous.colour != next.colour ||
        previous.background != next.background)
        return false;
    if (next.vertical) return next.left == previous.left && next.top == previous.top - Extent(previous);
    return next.top == previous.top && next.left == previous.left + Extent(previous);
}

static void Extend(TextRun& run, const MapCharacter& c)
{
    run.left = std::min(run.left, c.left), run.top = std::min(run.top, c.top);
    run.right = std::max(run.right, c.left + Extent(c) - 1);
    run.bottom = std::max(run.bottom, c.top + Extent(c) - 1);
    Utf8Append(run.text, c.character);
}

static TextRun StartRun(const MapCharacter& c)
{
    TextRun run{c.left, c.top, c.left, c.top, c.colour, c.background, c.vertical, ""};
    Extend(run, c);
    return run;
}

// Every order of characters through one stable sort, the order a function
// pointer: the sort is compiled once, not once an order (the page's
// download).
static void SortCharacters(std::vector<const MapCharacter*>& characters,
                           bool (*before)(const MapCharacter*, const MapCharacter*))
{
    std::stable_sort(characters.begin(), characters.end(), before);
}

// Runs from characters already in reading order.
static std::vector<TextRun> Runs(const std::vector<const MapCharacter*>& ordered)
{
    std::vector<TextRun> runs;
    for (size_t i = 0; i < ordered.size(); ++i) {
        if (i > 0 && Continues(*ordered[i - 1], *ordered[i]))
            Extend(runs.back(), *ordered[i]);
        else
            runs.push_back(StartRun(*ordered[i]));
    }
    return runs;
}

// Text across: rows of characters whose tops lie within half a glyph of
// the row's first, each left to right.
static std::vector<TextLine> AcrossLines(std::vector<const MapCharacter*> across)
{
    SortCharacters(across, [](const MapCharacter* a, const MapCharacter* b) { return a->top < b->top; });
    std::vector<TextLine> lines;
    for (size_t start = 0; start < across.size();) {
        size_t end = start;
        while (end < across.size() && across[end]->top - across[start]->top < Extent(*across[start]) / 2)
            ++end;
        std::vector<const MapCharacter*> row(across.begin() + static_cast<long>(start),
                                             across.begin() + static_cast<long>(end));
        SortCharacters(row, [](const MapCharacter* a, const MapCharacter* b) { return a->left < b->left; });
        lines.push_back(Runs(row));
        start = end;
    }
    return lines;
}

// Text read upwards: each run a line of its own.
static std::vector<TextLine> UpwardLines(std::vector<const MapCharacter*> upward)
{
    SortCharacters(upward, [](const MapCharacter* a, const MapCharacter* b) {
        return a->left != b->left ? a->left < b->left : a->top > b->top;
    });
    std::vector<TextLine> lines;
    for (const TextRun& run : Runs(upward)) lines.push_back({run});
    return lines;
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
static std::vector<TextLine> LinesOf(const std::vector<const MapCharacter*>& characters)
{
    std::vector<const MapCharacter*> across, upward;
    for (const MapCharacter* c : characters) (c->vertical ? upward : across).push_back(c);
    std::vector<TextLine> lines = AcrossLines(across);
    const std::vector<TextLine> up = UpwardLines(upward);
    lines.insert(lines.end(), up.begin(), up.end());
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TextLine& a, const TextLine& b) { return a.front().top < b.front().top; });
    return lines;
}

std::vector<TextLine> TextMapLines()
{
    std::vector<const MapCharacter*> shown;
    for (const MapCharacter& c : Characters)
        if (c.alive && !c.mark) shown.push_back(&c);
    return LinesOf(shown);
}

std::vector<TextLine> TextMapDrawnLines()
{
    std::vector<const MapCharacter*> drawn;
    for (const MapCharacter& c : Characters)
        if (c.alive && !c.mark) drawn.push_back(&c);
    const size_t shown = drawn.size();
    for (const MapCharacter& lost : Lost) {
        const auto sameBox = [&lost](const MapCharacter* c) {
            return c->left == lost.left && c->top == lost.top && c->size == lost.size &&
                   c->vertical == lost.vertical;
        };
        if (std::none_of(drawn.begin(), drawn.end(), sameBox)) drawn.push_back(&lost);
    }
    if (drawn.size() == shown) return LinesOf(drawn);
    SortCharacters(drawn, [](const MapCharacter* a, const MapCharacter* b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    return LinesOf(drawn);
}

void TextMapKeepLost(bool keep)
{
    if (keep && !KeepingLost && !Lost.empty()) Lost.clear(), ++Version;
    KeepingLost = keep;
}

void TextMapForgetLost()
{
    KeepingLost = false;
    if (!Lost.empty()) Lost.clear(), ++Version;
}

// A gap of n glyph widths reads as n blanks, at least one; runs that touch
// read as one word.
std::string TextLineWords(const TextLine& line)
{
    std::string words;
    for (size_t i = 0; i < line.size(); ++i) {
        const int gap = i > 0 ? line[i].left - line[i - 1].right - 1 : 0;
        if (gap > 0) {
            const int extent =
                line[i].vertical ? line[i].right - line[i].left + 1 : line[i].bottom - line[i].top + 1;
            const long blanks = std::max(1L, std::lround(static_cast<double>(gap) / extent));
            words.append(static_cast<size_t>(blanks), ' ');
        }
        words += line[i].text;
    }
    const size_t first = words.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return words.substr(first, words.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> TextMapWords()
{
    std::vector<std::string> words;
    for (const TextLine& line : TextMapLines()) {
        std::string text = TextLineWords(line);
        if (!text.empty()) words.push_back(std::move(text));
    }
    return words;
}

static std::string Summary;

void TextMapSetSummary(const std::string& text)
{
    if (text == Summary) return;
    Summary = text;
    ++Version;
}

const std::string& TextMapSummary()
{
    return Summary;
}

uint64_t TextMapVersion()
{
    return Version;
}

void TextMapKeep(bool keep)
{
    Keep = keep;
}

bool TextMapKept()
{
    return Keep;
}

void TextMapMarks(bool marks)
{
    Marking = marks;
}

void TextMapClear()
{
    Lost.clear();
    Characters.clear();
    FreeSlots.clear();
    std::fill(&Owner[0][0], &Owner[0][0] + SurfaceWidth * SurfaceHeight, uint16_t{0});
    std::fill(TextMapRowOwned, TextMapRowOwned + SurfaceHeight, 0);
    ++Version;
}

void TextMapAdd(int left, int top, int size, bool vertical, uint8_t colour, uint8_t background,
                char32_t character, const uint8_t* rows, int clipLeft, int clipTop, int clipRight,
                int clipBottom)
{
    if (!Keep) return;
    const int extent = GlyphPixels * size;
    MapCharacter c{left,
                   top,
                   size,
                   vertical,
                   colour,
                   background,
                   character < 0x20 || (character >= 0x7F && character < 0xA0) ? U' ' : character,
                   std::max(left, clipLeft),
                   std::max(top, clipTop),
                   std::min(left + extent - 1, clipRight),
                   std::min(top + extent - 1, clipBottom),
                   0,
                   0,
                   0,
                   0,
                   Marking,
                   true};
    // A glyph whose middle is clipped away is not on the screen to read.
    const int middleX = left + extent / 2, middleY = top + extent / 2;
    if (middleX < c.clipLeft || middleX > c.clipRight || middleY < c.clipTop || middleY > c.clipBottom)
        return;
    const bool blank = Blank(c), owned = BoxHasOwner(c);
    if (blank && owned) return; // what shows there stays
    // The same box again replaces its character; elsewhere the new ink
    // covers what it lands on, as any drawing does.
    const uint64_t before = Version;
    const bool again = !blank && owned && RemoveSameBox(c, colour == background);
    if (owned) CoverInk(c, rows, colour);
    if (colour == background && !blank) return; // ink on its own colour: an erasure
    uint16_t slot;
    if (!FreeSlots.empty()) {
        slot = FreeSlots.back();
        FreeSlots.pop_back();
        Characters[slot] = c;
    } else {
        if (Characters.size() >= MaxCharacters) return; // more than the screen can show: the oldest stay
        slot = static_cast<uint16_t>(Characters.size());
        Characters.push_back(c);
    }
    // Its ink, and the ground around it where no other character is.
    MapCharacter& added = Characters[slot];
    const uint16_t owner = static_cast<uint16_t>(slot + 1);
    if (c.size == 1 && !c.vertical)
        OwnUnscaledAcross(added, rows, owner);
    else
        ForGlyphPixels<true>(c, rows, [&added, owner](int x, int y, bool ink) {
            if (ink)
                SetOwner(x, y, owner), ++added.ink;
            else if (Owner[y][x] == 0)
                SetOwner(x, y, owner | GroundBit), ++added.ground;
        });
    ++Version;
    // The same character drawn again over itself and nothing else gone (a
    // field redrawn as it was): the map reads as before, no change to hand on.
    if (again && Version - before == 2) Version = before;
}

void TextMapDrawingText(bool drawing)
{
    DrawingText = drawing;
}

void TextMapDrawnOverText(int y, int from, int to, uint8_t colour)
{
    if (DrawingText) return;
    for (int x = from; x <= to && TextMapRowOwned[y] > 0; ++x)
        if (Owner[y][x] != 0) DrawnOn(x, y, colour);
}
