// scaling.cpp: the picture's layout and its resampling (see scaling.h).
//
// Depends on scaling.h.
#include "platform/sdl/scaling.h"

#include <algorithm>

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

void ScaleRow(const uint8_t* screenRow, const uint32_t* colours, const ScaleAxis& columns, int from, int to,
              uint32_t* out)
{
    // Runs of one colour are filled whole, then the pixel on each change of
    // colour mixed (it is the first to show the new colour): most of a
    // screen is long runs of its background.
    const int first = columns.first[from], last = columns.second[to];
    for (int s = first; s <= last;) {
        const uint8_t colour = screenRow[s] & 15;
        int end = s;
        while (end < last && (screenRow[end + 1] & 15) == colour) ++end;
        const int start = std::max(columns.begin[s], from), stop = std::min(columns.begin[end + 1], to + 1);
        if (stop > start) std::fill(out + start, out + stop, colours[colour]);
        s = end + 1;
    }
    for (int s = first; s < last; ++s) {
        const uint8_t a = screenRow[s] & 15, b = screenRow[s + 1] & 15;
        if (a == b) continue;
        const int t = columns.begin[s + 1];
        if (t >= from && t <= to && columns.weight[t] > 0)
            out[t] = MixPixels(colours[a], colours[b], columns.weight[t]);
    }
}

void MixRows(const uint32_t* a, const uint32_t* b, int weight, int count, uint32_t* out)
{
    for (int i = 0; i < count; ++i) out[i] = a[i] == b[i] ? a[i] : MixPixels(a[i], b[i], weight);
}
