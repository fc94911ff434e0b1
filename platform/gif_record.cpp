// gif_record.cpp: the animated GIF recording of the surface, written as it
// goes into an output stream (output_file.h). A frame's delay is known only
// when the next frame comes, so the newest frame waits, unwritten, until
// then. The surface's own box of what was drawn since the last frame
// (SurfaceRecordBox) says where to look, so a still screen costs nothing.
//
// Each frame is made as small as we can: only the box of the pixels that
// changed, and inside it, when that is smaller, the unchanged pixels as a
// transparent index (long runs of one index compress well). GIF indexes are
// given to colours in the order they first appear, so a screen of a few
// colours has low indexes and narrow codes; the colour table, in that
// order, is written over the provisional one when the recording ends.
//
// Depends on gif_record.h, gif_encode.h, surface.h, output_file.h, the translation.
#include "platform/gif_record.h"
#include "platform/gif_encode.h"
#include "platform/output_file.h"
#include "platform/surface.h"
#include "toolkit/translation/translation.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// ---------------------------------------------------------------------------
// Types and globals
// ---------------------------------------------------------------------------
struct PixelBox {
    int left, top, right, bottom; // screen pixels, inclusive
};

constexpr int Colours = 16;
constexpr size_t ScreenPixels = size_t{SurfaceWidth} * SurfaceHeight;
constexpr PixelBox WholeScreen = {0, 0, SurfaceWidth - 1, SurfaceHeight - 1};

struct GifRecording {
    bool active = false;
    OutputStream file;
    std::vector<uint8_t> shown;   // the picture after the frames written so far
    std::vector<uint8_t> pending; // the newest frame, not yet written
    PixelBox pendingBox{};        // where pending may differ from shown
    uint64_t pendingMs = 0;       // when it was taken
    bool pendingIsFirst = true;   // the first frame is stored whole
    int index[Colours] = {};      // colour number -> GIF index; -1: not given yet
    int indexesGiven = 0;
    // Work space, kept from frame to frame: each candidate's indexes and blocks.
    std::vector<uint8_t> opaque, seeThrough, opaqueBytes, seeThroughBytes;
};

static GifRecording Recording;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
// Delays are in hundredths of a second. Each frame's time is rounded on its
// own, so the delays add up to the recording's length, not to a sum of
// rounding errors.
static int Centiseconds(uint64_t ms)
{
    return static_cast<int>((ms + 5) / 10);
}

static const uint8_t* Row(const std::vector<uint8_t>& picture, int y)
{
    return &picture[size_t(y) * SurfaceWidth];
}

static bool SurfaceDiffersIn(const PixelBox& box, const std::vector<uint8_t>& picture)
{
    const size_t width = size_t(box.right - box.left + 1);
    for (int y = box.top; y <= box.bottom; ++y)
        if (std::memcmp(SurfacePixels() + size_t(y) * SurfaceWidth + box.left, Row(picture, y) + box.left,
                        width) != 0)
            return true;
    return false;
}

// The pixels of box from one whole picture into another.
static void CopyIn(const PixelBox& box, const uint8_t* from, std::vector<uint8_t>& to)
{
    const size_t width = size_t(box.right - box.left + 1);
    for (int y = box.top; y <= box.bottom; ++y) {
        const size_t at = size_t(y) * SurfaceWidth + size_t(box.left);
        std::memcpy(&to[at], from + at, width);
    }
}

static PixelBox Union(const PixelBox& a, const PixelBox& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The smallest box inside within holding every pixel where after differs
// from before; false when none differs.
static bool ChangedBox(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                       const PixelBox& within, PixelBox& box)
{
    box = {within.right + 1, within.bottom + 1, within.left - 1, within.top - 1};
    const size_t width = size_t(within.right - within.left + 1);
    for (int y = within.top; y <= within.bottom; ++y) {
        const uint8_t* a = Row(before, y);
        const uint8_t* b = Row(after, y);
        if (std::memcmp(a + within.left, b + within.left, width) == 0) continue;
        int x0 = within.left, x1 = within.right;
        while (a[x0] == b[x0]) ++x0;
        while (a[x1] == b[x1]) --x1;
        box = {std::min(box.left, x0), std::min(box.top, y), std::max(box.right, x1), y};
    }
    return box.right >= box.left;
}

static uint8_t IndexOf(int colour)
{
    if (Recording.index[colour] < 0) Recording.index[colour] = Recording.indexesGiven++;
    return static_cast<uint8_t>(Recording.index[colour]);
}

static int HighestBit(unsigned mask)
{
    return std::max(0, static_cast<int>(std::bit_width(mask)) - 1);
}

// Frames of more pixels than this are encoded in one form only, the one
// with fewer runs of one index: a close guess, and half the time.
constexpr size_t LargeFramePixels = 32 * 1024;

// The frame for pending over box, in whichever of its two forms is smaller:
// every pixel as it is, or the unchanged ones transparent.
static const std::vector<uint8_t>& EncodeFrame(const PixelBox& box, int delayCs)
{
    GifRecording& r = Recording;
    const int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    const size_t count = size_t(width) * size_t(height);
    r.opaque.resize(count);
    r.seeThrough.resize(count);
    // Locals: stores through uint8_t pointers would make the compiler reload
    // everything reached through Recording.
    uint8_t* opaque = r.opaque.data();
    uint8_t* seeThrough = r.seeThrough.data();
    constexpr uint8_t Unchanged = 0xFF; // in seeThrough until the transparent index is known
    const bool first = r.pendingIsFirst;
    unsigned all = 0, changed = 0; // the GIF indexes used, as bit masks
    size_t opaqueRuns = 0, seeThroughRuns = 0, unchanged = 0, i = 0;
    uint8_t index[Colours];
    for (int c = 0; c < Colours; ++c) index[c] = r.index[c] < 0 ? Unchanged : uint8_t(r.index[c]);
    for (int y = box.top; y <= box.bottom; ++y) {
        const uint8_t* now = Row(r.pending, y);
        const uint8_t* before = Row(r.shown, y);
        for (int x = box.left; x <= box.right; ++x, ++i) {
            uint8_t at = index[now[x]];
            if (at == Unchanged) at = index[now[x]] = IndexOf(now[x]);
            const bool same = !first && now[x] == before[x];
            opaque[i] = at;
            seeThrough[i] = same ? Unchanged : at;
            all |= 1u << at;
            changed |= same ? 0 : 1u << at;
            unchanged += same;
            opaqueRuns += i == 0 || opaque[i - 1] != at;
            seeThroughRuns += i == 0 || seeThrough[i - 1] != seeThrough[i];
        }
    }
    const int transparent = __builtin_ctz(~changed); // the lowest index no changed pixel uses
    const bool bothForms = unchanged > 0 && transparent < Colours;
    GifFrame frame = {
        box.left, box.top, width, height, delayCs, GifNoTransparency, GifCodeBitsFor(HighestBit(all)),
        opaque};
    r.opaqueBytes.clear();
    const bool onlySeeThrough = bothForms && count > LargeFramePixels && seeThroughRuns < opaqueRuns;
    if (!onlySeeThrough) AppendGifFrame(r.opaqueBytes, frame);
    if (!bothForms || (count > LargeFramePixels && !onlySeeThrough)) return r.opaqueBytes;
    std::replace(seeThrough, seeThrough + count, Unchanged, static_cast<uint8_t>(transparent));
    frame.transparent = transparent;
    frame.codeBits = GifCodeBitsFor(std::max(HighestBit(changed), transparent));
    frame.pixels = seeThrough;
    r.seeThroughBytes.clear();
    AppendGifFrame(r.seeThroughBytes, frame);
    if (onlySeeThrough) return r.seeThroughBytes;
    return r.seeThroughBytes.size() < r.opaqueBytes.size() ? r.seeThroughBytes : r.opaqueBytes;
}

// A failure to write ends the recording; its temporary file is gone.
static bool Ended()
{
    AbandonOutputStream(Recording.file);
    Recording = GifRecording{};
    return false;
}

// The pending frame, shown for delayCs. A delay longer than a frame can
// carry goes on in still frames of one pixel, the delays shared evenly so
// that none is too short for a viewer to honour.
static bool WritePending(int delayCs, std::string& error)
{
    GifRecording& r = Recording;
    PixelBox box = WholeScreen;
    if (!r.pendingIsFirst && !ChangedBox(r.shown, r.pending, r.pendingBox, box)) box = {0, 0, 0, 0};
    const int parts = std::max(1, (delayCs + GifMaxDelayCs - 1) / GifMaxDelayCs);
    const std::vector<uint8_t>& first = EncodeFrame(box, delayCs / parts + (delayCs % parts > 0));
    if (!AppendOutputStream(r.file, first.data(), first.size(), error)) return Ended();
    CopyIn(box, r.pending.data(), r.shown);
    r.pendingIsFirst = false;
    for (int part = 1; part < parts; ++part) {
        const std::vector<uint8_t>& still =
            EncodeFrame({0, 0, 0, 0}, delayCs / parts + (delayCs % parts > part));
        if (!AppendOutputStream(r.file, still.data(), still.size(), error)) return Ended();
    }
    return true;
}

// The surface now becomes the pending frame (it differs from the one before
// only inside drawn); the one before is written.
static bool TakeFrame(uint64_t nowMs, const PixelBox& drawn, std::string& error)
{
    if (!WritePending(Centiseconds(nowMs) - Centiseconds(Recording.pendingMs), error)) return false;
    CopyIn(drawn, SurfacePixels(), Recording.pending);
    Recording.pendingBox = drawn;
    Recording.pendingMs = nowMs;
    SurfaceMarkRecorded();
    return true;
}

// Where the surface was drawn on since the last frame, when it now differs
// from that frame.
static bool SurfaceChangedSinceFrame(PixelBox& drawn)
{
    if (!SurfaceRecordBox(drawn.left, drawn.top, drawn.right, drawn.bottom)) return false;
    if (SurfaceDiffersIn(drawn, Recording.pending)) return true;
    SurfaceMarkRecorded(); // drawn over with the same pixels
    return false;
}

// The colour table in the order the indexes were given; the colours never
// used fill the rest.
static std::vector<uint8_t> ColourTable()
{
    GifColour table[Colours];
    int unused = Recording.indexesGiven;
    for (int colour = 0; colour < Colours; ++colour) {
        const PaletteColour c = SurfacePalette()[colour];
        const int at = Recording.index[colour] >= 0 ? Recording.index[colour] : unused++;
        table[at] = {c.red, c.green, c.blue};
    }
    std::vector<uint8_t> header;
    AppendGifHeader(header, SurfaceWidth, SurfaceHeight, table, Colours);
    return header;
}

// ---------------------------------------------------------------------------
// Public functions (gif_record.h)
// ---------------------------------------------------------------------------
bool GifRecordStart(const std::string& path, uint64_t nowMs, std::string& error)
{
    if (Recording.active)
        return error = Fill(Tr("cannot record {1}: a recording is in progress"), {path}), false;
    GifRecording& r = Recording;
    if (!OpenOutputStream(path, r.file, error)) return Ended();
    const std::vector<uint8_t> header = ColourTable(); // provisional: no index given yet
    if (!AppendOutputStream(r.file, header.data(), header.size(), error)) return Ended();
    r.active = true;
    r.shown.assign(ScreenPixels, 0);
    r.pending.assign(SurfacePixels(), SurfacePixels() + ScreenPixels);
    r.pendingBox = WholeScreen;
    r.pendingMs = nowMs;
    r.pendingIsFirst = true;
    std::fill(std::begin(r.index), std::end(r.index), -1);
    r.indexesGiven = 0;
    SurfaceMarkRecorded();
    return true;
}

bool GifRecordTick(uint64_t nowMs, std::string& error)
{
    if (!Recording.active || nowMs < Recording.pendingMs + GifFrameGapMs) return true;
    PixelBox drawn;
    if (!SurfaceChangedSinceFrame(drawn)) return true;
    return TakeFrame(nowMs, drawn, error);
}

bool GifRecordStop(uint64_t nowMs, std::string& error)
{
    GifRecording& r = Recording;
    if (!r.active) return true;
    // The recording ends on the screen as it is. A last change gets a frame
    // of its own when the frame before it can still be shown for the two
    // hundredths of a frame gap, so the delays add up to the recording's
    // length; a change sooner than that goes into the frame before.
    PixelBox drawn;
    if (SurfaceChangedSinceFrame(drawn)) {
        if (Centiseconds(nowMs) - Centiseconds(r.pendingMs) >= Centiseconds(GifFrameGapMs)) {
            if (!TakeFrame(nowMs, drawn, error)) return false;
        } else {
            CopyIn(drawn, SurfacePixels(), r.pending);
            r.pendingBox = Union(r.pendingBox, drawn);
        }
    }
    if (!WritePending(Centiseconds(GifLastFrameMs), error)) return false;
    std::vector<uint8_t> end;
    AppendGifTrailer(end);
    const std::vector<uint8_t> header = ColourTable();
    const bool written = AppendOutputStream(r.file, end.data(), end.size(), error) &&
                         RewriteOutputStream(r.file, 0, header.data(), header.size(), error) &&
                         FinishOutputStream(r.file, error);
    Recording = GifRecording{};
    return written;
}

void GifRecordCancel()
{
    AbandonOutputStream(Recording.file);
    Recording = GifRecording{};
}

bool GifRecordActive()
{
    return Recording.active;
}

bool GifRecordChangeWaiting()
{
    PixelBox drawn;
    return Recording.active && SurfaceRecordBox(drawn.left, drawn.top, drawn.right, drawn.bottom);
}
