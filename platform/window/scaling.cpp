// scaling.cpp: the picture's layout and its resampling (see scaling.h).
//
// Depends on scaling.h.
#include "platform/window/scaling.h"

#include <algorithm>
#include <bit>
#include <cstring>

// ---------------------------------------------------------------------------
// Public functions (scaling.h)
// ---------------------------------------------------------------------------
ScaleAxis ScaleAxisFor(int screenLength, int length, bool blend)
{
    ScaleAxis axis;
    axis.screenLength = screenLength;
    axis.length = std::max(1, length);
    axis.first.resize(axis.length), axis.second.resize(axis.length), axis.weight.resize(axis.length);
    const int64_t size = axis.length, screen = screenLength;
    for (int64_t t = 0; t < size; ++t) {
        // Picture pixel t covers the screen from t * screen / size to
        // (t + 1) * screen / size; counted in 1/size of a screen pixel, exact,
        // so that a partial redraw gives the same pixels as a whole one.
        const int64_t start = t * screen, end = (t + 1) * screen;
        int64_t a = start / size, b = (end - 1) / size, weight = 0;
        if (size < screen) {
            a = b = (start + end) / 2 / size; // smaller than the screen: the pixel at the centre
        } else if (a != b) {
            weight = ((end - b * size) * FullWeight + screen / 2) / screen; // b's share of the pixel
            if (!blend) weight = weight * 2 >= FullWeight ? FullWeight : 0;
        }
        if (weight == FullWeight) a = b, weight = 0;
        if (weight == 0) b = a; // one screen pixel: ScaleRow then needs no weight test
        axis.first[t] = static_cast<uint16_t>(a);
        axis.second[t] = static_cast<uint16_t>(b);
        axis.weight[t] = static_cast<uint16_t>(weight);
    }
    axis.begin.assign(static_cast<size_t>(screenLength) + 1, axis.length);
    for (int t = axis.length - 1; t >= 0; --t) {
        axis.begin[axis.second[t]] = t;
        if (axis.weight[t] > 0) axis.begin[axis.first[t]] = t;
    }
    for (int s = screenLength - 1; s >= 0; --s) axis.begin[s] = std::min(axis.begin[s], axis.begin[s + 1]);
    return axis;
}

PictureLayout FitPicture(int windowWidth, int windowHeight, bool blend)
{
    PictureLayout layout;
    layout.windowWidth = windowWidth, layout.windowHeight = windowHeight;
    const bool heightBound = int64_t{windowWidth} * 3 >= int64_t{windowHeight} * 4;
    const int width = heightBound ? windowHeight * 4 / 3 : windowWidth;
    const int height = heightBound ? windowHeight : windowWidth * 3 / 4;
    layout.left = (windowWidth - width) / 2, layout.top = (windowHeight - height) / 2;
    layout.columns = ScaleAxisFor(640, width, blend);
    layout.rows = ScaleAxisFor(480, height, blend);
    return layout;
}

int ScreenPixelAt(const ScaleAxis& axis, int at)
{
    if (at < 0) return -1;
    if (at >= axis.length) return axis.screenLength;
    return static_cast<int>((2 * int64_t{at} + 1) * axis.screenLength / (2 * int64_t{axis.length}));
}

bool PictureSpan(const ScaleAxis& axis, int first, int last, int& from, int& to)
{
    // Both tables rise with the picture pixel: the span is one run.
    auto shows = [&](int t) {
        const bool a = axis.first[t] >= first && axis.first[t] <= last;
        const bool b = axis.weight[t] > 0 && axis.second[t] >= first && axis.second[t] <= last;
        return a || b;
    };
    from = static_cast<int>(std::lower_bound(axis.second.begin(), axis.second.end(), first) -
                            axis.second.begin());
    while (from < axis.length && !shows(from)) ++from;
    if (from >= axis.length) return false;
    to = static_cast<int>(std::upper_bound(axis.first.begin(), axis.first.end(), last) - axis.first.begin()) -
         1;
    while (to > from && !shows(to)) --to;
    return true;
}

uint32_t MixPixels(uint32_t a, uint32_t b, int weight)
{
    const uint32_t keep = static_cast<uint32_t>(FullWeight - weight), take = static_cast<uint32_t>(weight);
    const uint32_t evenBytes = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * take) >> 8 & 0x00FF00FFu;
    const uint32_t oddBytes = ((a >> 8 & 0x00FF00FFu) * keep + (b >> 8 & 0x00FF00FFu) * take) & 0xFF00FF00u;
    return evenBytes | oddBytes;
}

// The first pixel at or after s (up to last + 1) whose colour number is not
// colour: eight at a time, as most of a screen row is long runs.
static inline int RunEnd(const uint8_t* row, int s, int last, uint8_t colour)
{
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t pattern = 0x0101010101010101u * colour;
        for (; s + 8 <= last + 1; s += 8) {
            uint64_t word;
            std::memcpy(&word, row + s, 8);
            if (const uint64_t differ = word ^ pattern) return s + std::countr_zero(differ) / 8;
        }
    }
    while (s <= last && row[s] == colour) ++s;
    return s;
}

// out[from..stop) = colour; a short run is written as eight pixels at once
// where the row has room (the next runs write over the rest).
static void FillRun(uint32_t* out, int from, int stop, int to, uint32_t colour)
{
    if (stop - from <= 8 && from + 8 <= to + 1) {
        for (int k = 0; k < 8; ++k) out[from + k] = colour;
        return;
    }
    std::fill(out + from, out + stop, colour);
}

void ScaleRow(const uint8_t* screenRow, const uint32_t* colours, const ScaleAxis& columns, int from, int to,
              uint32_t* out)
{
    // One pass over the runs of one colour: each is filled whole, then the
    // pixel that shows its last screen pixel and the next one mixed (the
    // next run's fill starts after it).
    const int first = columns.first[from], last = columns.second[to];
    int next = from; // the first picture pixel not yet written
    for (int s = first; s <= last;) {
        const int end = RunEnd(screenRow, s + 1, last, screenRow[s]) - 1;
        const uint32_t colour = colours[screenRow[s] & 15];
        const int stop = std::min(columns.begin[end + 1], to + 1);
        if (stop > next) FillRun(out, next, stop, to, colour), next = stop;
        const int t = columns.begin[end + 1];
        if (end < last && t >= next && t <= to && columns.weight[t] > 0) {
            out[t] = MixPixels(colour, colours[screenRow[end + 1] & 15], columns.weight[t]);
            next = t + 1;
        }
        s = end + 1;
    }
}

void MixRows(const uint32_t* a, const uint32_t* b, int weight, int count, uint32_t* out)
{
    // MixPixels byte by byte, with no test for equal pixels (a pixel mixed
    // with itself stays as it is), so that the loop vectorises: each byte's
    // a * keep + b * take stays below 65536, so 16-bit lanes give it exactly.
    const uint16_t keep = static_cast<uint16_t>(FullWeight - weight), take = static_cast<uint16_t>(weight);
    const uint8_t* from = reinterpret_cast<const uint8_t*>(a);
    const uint8_t* to = reinterpret_cast<const uint8_t*>(b);
    uint8_t* mixed = reinterpret_cast<uint8_t*>(out);
    for (int i = 0; i < count * 4; ++i)
        mixed[i] = static_cast<uint8_t>(static_cast<uint16_t>(from[i] * keep + to[i] * take) >> 8);
}
