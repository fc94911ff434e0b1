// gif_record.cpp: the animated GIF recording of the surface, through
// giflib's encoder writing into memory. A frame's delay is known only when
// the next frame comes, so the newest frame waits, unencoded, until then.
//
// Depends on gif_record.h, surface.h, output_file.h, giflib.
#include "platform/gif_record.h"
#include "platform/output_file.h"
#include "platform/surface.h"

#include <gif_lib.h>

#include <cstring>
#include <vector>

// ---------------------------------------------------------------------------
// Types and globals
// ---------------------------------------------------------------------------
struct GifRecording {
    bool active;
    std::string path;
    GifFileType* gif;             // the encoder, writing into bytes
    std::vector<uint8_t> bytes;   // the GIF file so far
    std::vector<uint8_t> shown;   // the picture after the frames encoded so far
    std::vector<uint8_t> pending; // the newest frame, not yet encoded
    uint64_t pendingMs;           // when it was taken
    bool pendingIsFirst;          // the first frame is stored whole
    std::string failure;          // the encoder's error, reported at the stop
};

static const GifRecording NoRecording = {false, "", nullptr, {}, {}, {}, 0, true, ""};
static GifRecording Recording = NoRecording;

constexpr size_t ScreenPixels = size_t{SurfaceWidth} * SurfaceHeight;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static std::vector<uint8_t> SurfaceCopy()
{
    return std::vector<uint8_t>(SurfacePixels(), SurfacePixels() + ScreenPixels);
}

static bool SurfaceDiffersFrom(const std::vector<uint8_t>& picture)
{
    return std::memcmp(SurfacePixels(), picture.data(), ScreenPixels) != 0;
}

// Delays are in hundredths of a second. Each frame's time is rounded on its
// own, so the delays add up to the recording's length, not to a sum of
// rounding errors.
static int Centiseconds(uint64_t ms)
{
    return static_cast<int>((ms + 5) / 10);
}

static int AppendBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

static std::string EncoderError(int code)
{
    return std::string("cannot encode the recording: ") + GifErrorString(code);
}

static bool Failed(int result)
{
    if (result == GIF_OK) return false;
    if (Recording.failure.empty()) Recording.failure = EncoderError(Recording.gif->Error);
    return true;
}

// The smallest box holding every pixel where after differs from before;
// one pixel when none differs (a frame cannot be empty).
static void ChangedBox(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int& left,
                       int& top, int& right, int& bottom)
{
    left = SurfaceWidth, top = SurfaceHeight, right = -1, bottom = -1;
    for (int y = 0; y < SurfaceHeight; ++y) {
        const uint8_t* a = &before[size_t(y) * SurfaceWidth];
        const uint8_t* b = &after[size_t(y) * SurfaceWidth];
        if (std::memcmp(a, b, SurfaceWidth) == 0) continue;
        int x0 = 0, x1 = SurfaceWidth - 1;
        while (a[x0] == b[x0]) ++x0;
        while (a[x1] == b[x1]) --x1;
        if (x0 < left) left = x0;
        if (x1 > right) right = x1;
        if (top > y) top = y;
        bottom = y;
    }
    if (right < 0) left = top = right = bottom = 0;
}

// The loop-forever block that slide programs and browsers honour.
static void PutLoopForever()
{
    const uint8_t loop[3] = {1, 0, 0}; // sub-block 1, loop count 0: for ever
    if (Failed(EGifPutExtensionLeader(Recording.gif, APPLICATION_EXT_FUNC_CODE))) return;
    if (Failed(EGifPutExtensionBlock(Recording.gif, 11, "NETSCAPE2.0"))) return;
    if (Failed(EGifPutExtensionBlock(Recording.gif, 3, loop))) return;
    Failed(EGifPutExtensionTrailer(Recording.gif));
}

// The pending frame, shown for delayCs, as the rectangle that changed.
static void EncodePending(int delayCs)
{
    if (!Recording.failure.empty()) return;
    int left = 0, top = 0, right = SurfaceWidth - 1, bottom = SurfaceHeight - 1;
    if (!Recording.pendingIsFirst) ChangedBox(Recording.shown, Recording.pending, left, top, right, bottom);
    GraphicsControlBlock control = {DISPOSE_DO_NOT, false, delayCs, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (Failed(EGifPutExtension(Recording.gif, GRAPHICS_EXT_FUNC_CODE, 4, extension))) return;
    const int width = right - left + 1;
    if (Failed(EGifPutImageDesc(Recording.gif, left, top, width, bottom - top + 1, false, nullptr))) return;
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    for (int y = top; y <= bottom; ++y) {
        std::memcpy(row.data(), &Recording.pending[size_t(y) * SurfaceWidth + left], row.size());
        if (Failed(EGifPutLine(Recording.gif, row.data(), width))) return;
    }
    Recording.shown = Recording.pending;
    Recording.pendingIsFirst = false;
}

// The surface now becomes the pending frame; the one before is encoded.
static void TakeFrame(uint64_t nowMs)
{
    EncodePending(Centiseconds(nowMs) - Centiseconds(Recording.pendingMs));
    Recording.pending = SurfaceCopy();
    Recording.pendingMs = nowMs;
}

// Whether path can be written, found by the safe write itself: its writer
// is reached only when the target and a temporary file beside it are fine,
// and it refuses, so the target is left as it was.
static bool CanWrite(const std::string& path, std::string& error)
{
    bool reached = false;
    std::string why;
    WriteOutputFileWith(
        path,
        [&](std::FILE*) {
            reached = true;
            return false;
        },
        why);
    if (!reached) error = why;
    return reached;
}

static void OpenEncoder()
{
    int error = 0;
    Recording.gif = EGifOpen(&Recording.bytes, AppendBytes, &error);
    if (!Recording.gif) {
        Recording.failure = EncoderError(error);
        return;
    }
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {SurfacePalette()[i].red, SurfacePalette()[i].green, SurfacePalette()[i].blue};
    ColorMapObject* palette = GifMakeMapObject(16, colours);
    EGifSetGifVersion(Recording.gif, true);
    const bool described =
        !Failed(EGifPutScreenDesc(Recording.gif, SurfaceWidth, SurfaceHeight, 4, 0, palette));
    GifFreeMapObject(palette);
    if (described) PutLoopForever();
}

// The encoder's last bytes, and its memory given back.
static void CloseEncoder()
{
    if (!Recording.gif) return;
    int error = 0;
    if (EGifCloseFile(Recording.gif, &error) != GIF_OK && Recording.failure.empty())
        Recording.failure = EncoderError(error);
    Recording.gif = nullptr;
}

// ---------------------------------------------------------------------------
// Public functions (gif_record.h)
// ---------------------------------------------------------------------------
bool GifRecordStart(const std::string& path, uint64_t nowMs, std::string& error)
{
    if (Recording.active) return error = "cannot record " + path + ": a recording is in progress", false;
    if (!CanWrite(path, error)) return false;
    Recording = {true,          path,  nullptr, {}, std::vector<uint8_t>(ScreenPixels, 0),
                 SurfaceCopy(), nowMs, true,    ""};
    OpenEncoder();
    return true;
}

void GifRecordTick(uint64_t nowMs)
{
    if (!Recording.active || nowMs < Recording.pendingMs + GifFrameGapMs) return;
    if (SurfaceDiffersFrom(Recording.pending)) TakeFrame(nowMs);
}

bool GifRecordStop(uint64_t nowMs, std::string& error)
{
    if (!Recording.active) return true;
    // The recording ends on the screen as it is. A last change gets a frame
    // of its own when the frame before it can still be shown for the two
    // hundredths of a frame gap, so the delays add up to the recording's
    // length; a change sooner than that goes into the frame before.
    if (SurfaceDiffersFrom(Recording.pending)) {
        if (Centiseconds(nowMs) - Centiseconds(Recording.pendingMs) >= Centiseconds(GifFrameGapMs))
            TakeFrame(nowMs);
        else
            Recording.pending = SurfaceCopy();
    }
    EncodePending(Centiseconds(GifLastFrameMs));
    CloseEncoder();
    bool written = Recording.failure.empty();
    if (!written)
        error = "cannot write " + Recording.path + ": " + Recording.failure;
    else
        written = WriteOutputFile(Recording.path, Recording.bytes.data(), Recording.bytes.size(), error);
    Recording = NoRecording;
    return written;
}

void GifRecordCancel()
{
    CloseEncoder();
    Recording = NoRecording;
}

bool GifRecordActive()
{
    return Recording.active;
}

std::string GifRecordPath()
{
    return Recording.path;
}
