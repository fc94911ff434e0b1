// picture.cpp: a changed box of the screen scaled into a framebuffer (see
// picture.h).
//
// Depends on picture.h, scaling.h, surface.h (the screen's size).
#include "platform/window/picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/surface.h"

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------

// What a present scales from: the screen, its colours, the picture's columns.
struct ScaleSource {
    const uint8_t* screen;
    const uint32_t* colours;
    const ScaleAxis& columns;
};

// The screen rows a box's picture rows show, in groups of rows alike where
// the box's picture columns show them: a run of equal rows is scaled once,
// and picture rows that show the same group (or the same two, mixed the
// same) are copies of the row above.
struct RowGroups {
    int first = 0, last = -1; // screen columns the box's picture columns show
    uint16_t group[SurfaceHeight] = {};
};

// What one picture row shows: screen row a, or a and b mixed by weight.
struct RowShown {
    int a = -1, b = -1, weight = 0;
};

// The groups last scaled to the picture's width, for the picture rows that
// mix two of them: rows are drawn top down, so two are enough. A row scaled
// straight into the framebuffer is kept where it is.
struct ScaledRows {
    int group[2] = {-1, -1};
    const uint32_t* at[2] = {nullptr, nullptr}; // pixels from..to of the row at [from..to]
    std::vector<uint32_t> own[2];
    int oldest = 0;
};

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void GroupRows(const uint8_t* screen, RowGroups& groups, int top, int bottom)
{
    const size_t width = static_cast<size_t>(groups.last - groups.first + 1);
    groups.group[top] = static_cast<uint16_t>(top);
    for (int s = top + 1; s <= bottom; ++s) {
        const uint8_t* row = screen + s * SurfaceWidth + groups.first;
        groups.group[s] =
            std::memcmp(row, row - SurfaceWidth, width) == 0 ? groups.group[s - 1] : static_cast<uint16_t>(s);
    }
}

static RowShown ShownAt(const ScaleAxis& rows, const RowGroups& groups, int ty)
{
    RowShown shown = {groups.group[rows.first[ty]], groups.group[rows.second[ty]], rows.weight[ty]};
    if (shown.a == shown.b) shown.weight = 0;
    if (shown.weight == 0) shown.b = shown.a;
    return shown;
}

static bool SameShown(const RowShown& x, const RowShown& y)
{
    return x.a == y.a && x.b == y.b && x.weight == y.weight;
}

static const uint32_t* CachedRow(const ScaledRows& rows, int group)
{
    for (int i = 0; i < 2; ++i)
        if (rows.group[i] == group) return rows.at[i];
    return nullptr;
}

// into: where the row may be scaled ([from..to] of it), or null for a
// place of its own.
static const uint32_t* ScaledRow(const ScaleSource& source, ScaledRows& rows, int group, int from, int to,
                                 uint32_t* into = nullptr)
{
    if (const uint32_t* cached = CachedRow(rows, group)) return cached;
    const int slot = rows.oldest;
    rows.oldest = 1 - slot;
    rows.group[slot] = group;
    if (!into) {
        rows.own[slot].resize(static_cast<size_t>(source.columns.length));
        into = rows.own[slot].data();
    }
    ScaleRow(source.screen + group * SurfaceWidth, source.colours, source.columns, from, to, into);
    rows.at[slot] = into;
    return into;
}

static void StorePixels(uint8_t* out, const uint32_t* pixels, int count, int bytes)
{
    if (bytes == 4) return (void)std::memcpy(out, pixels, static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i, out += bytes) {
        if (bytes == 2) {
            const uint16_t p16 = static_cast<uint16_t>(pixels[i]);
            std::memcpy(out, &p16, 2);
        } else {
            std::memcpy(out, &pixels[i], static_cast<size_t>(bytes)); // 3 bytes: little-endian low part
        }
    }
}

// One picture row that shows something else than the row above.
static void DrawPictureRow(const ScaleSource& source, uint8_t* out, const RowShown& shown, ScaledRows& rows,
                           std::vector<uint32_t>& mixed, int fromX, int toX, int bytes)
{
    const int count = toX - fromX + 1;
    // 32-bit framebuffer rows are 4-byte aligned
    uint32_t* out32 = bytes == 4 ? reinterpret_cast<uint32_t*>(out) - fromX : nullptr;
    if (shown.weight == 0 && out32 && !CachedRow(rows, shown.a)) {
        ScaledRow(source, rows, shown.a, fromX, toX, out32);
    } else if (shown.weight == 0) {
        StorePixels(out, ScaledRow(source, rows, shown.a, fromX, toX) + fromX, count, bytes);
    } else {
        const uint32_t* a = ScaledRow(source, rows, shown.a, fromX, toX) + fromX;
        const uint32_t* b = ScaledRow(source, rows, shown.b, fromX, toX) + fromX;
        if (out32) return MixRows(a, b, shown.weight, count, out32 + fromX);
        MixRows(a, b, shown.weight, count, mixed.data());
        StorePixels(out, mixed.data(), count, bytes);
    }
}

// ---------------------------------------------------------------------------
// Public functions (picture.h)
// ---------------------------------------------------------------------------
WindowBox ScaleBoxIntoFramebuffer(const Framebuffer& target, const PictureLayout& l, const uint8_t* screen,
                                  const uint32_t* colours, int left, int top, int right, int bottom)
{
    int fromX, toX, fromY, toY;
    if (!PictureSpan(l.columns, left, right, fromX, toX) || !PictureSpan(l.rows, top, bottom, fromY, toY))
        return {};
    toX = std::min(toX, target.width - 1 - l.left), toY = std::min(toY, target.height - 1 - l.top);
    if (toX < fromX || toY < fromY) return {};
    const int bytes = target.bytesPerPixel, count = toX - fromX + 1;
    const ScaleSource source = {screen, colours, l.columns};
    static RowGroups groups; // 480 entries: kept off the stack
    groups.first = l.columns.first[fromX], groups.last = l.columns.second[toX];
    GroupRows(screen, groups, l.rows.first[fromY], l.rows.second[toY]);
    ScaledRows rows;
    std::vector<uint32_t> mixed(bytes == 4 ? 0 : static_cast<size_t>(l.columns.length));
    RowShown previous;
    const uint8_t* previousOut = nullptr;
    for (int ty = fromY; ty <= toY; ++ty) {
        uint8_t* out = target.pixels + (l.top + ty) * target.pitch + (l.left + fromX) * bytes;
        const RowShown shown = ShownAt(l.rows, groups, ty);
        if (previousOut && SameShown(shown, previous))
            std::memcpy(out, previousOut, static_cast<size_t>(count) * bytes);
        else
            DrawPictureRow(source, out, shown, rows, mixed, fromX, toX, bytes);
        previous = shown, previousOut = out;
    }
    return {l.left + fromX, l.top + fromY, count, toY - fromY + 1};
}

void LetterboxBars(const PictureLayout& l, int width, int height, WindowBox bars[4])
{
    const int w = l.columns.length, h = l.rows.length;
    bars[0] = {0, 0, width, l.top};
    bars[1] = {0, l.top + h, width, height - l.top - h};
    bars[2] = {0, l.top, l.left, h};
    bars[3] = {l.left + w, l.top, width - l.left - w, h};
}
