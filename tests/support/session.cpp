// session.cpp: the headless session of every test and its screen readers.
//
// Depends on the headless device, the surface and the plotting toolkit.
#include "tests/support/session.h"

#include <algorithm>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void RecordMessage(const std::string& text)
{
    ShownMessages().push_back(text);
}

// Throwing unwinds from the device's exit call back to the test; the handler must not return,
// which noreturn promises.
[[noreturn]] static void ThrowProgramEnded(int16_t code)
{
    throw ProgramEnded(code);
}

// ---------------------------------------------------------------------------
// The session
// ---------------------------------------------------------------------------
ProgramEnded::ProgramEnded(int16_t status)
    : std::runtime_error("program ended with " + std::to_string(status)), code(status)
{
}

void HeadlessSession::SetUp()
{
    Fresh();
}

void GraphicsSession::SetUp()
{
    // The log sink and exit handler are in place before InitGraph runs, so what it logs lands in
    // log.
    HeadlessSession::SetUp();
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    // A fatal failure here makes GoogleTest skip the test body.
    ASSERT_EQ(GraphResult(), grOk);
}

void HeadlessSession::TearDown()
{
    // These hooks are global and outlive the fixture, while the sink points at its member log and
    // would dangle once the test object is destroyed.
    MessageObserver = nullptr;
    HeadlessSetExitHandler(nullptr);
    HeadlessSetLogSink(nullptr);
}

void HeadlessSession::Fresh()
{
    HeadlessReset();
    log.clear();
    HeadlessSetLogSink(&log);
    HeadlessSetExitHandler(ThrowProgramEnded);
    ResetToolkitSettings();
    // Cleared after the resets: on a Restart the earlier observer is still attached while they
    // run.
    ShownMessages().clear();
    MessageObserver = RecordMessage;
}

void HeadlessSession::Load(const std::string& script)
{
    std::string error;
    ASSERT_TRUE(LoadScriptText(script, error)) << error;
}

void HeadlessSession::Start(const std::string& script)
{
    Load(script); // first, so that "nomouse" counts at the start
    StartGraphics();
}

void HeadlessSession::Restart(const std::string& script)
{
    Fresh();
    Start(script);
}

void LetProgramEnd()
{
    // Call it after Fresh, which installs the throwing handler again.
    HeadlessSetExitHandler(nullptr);
}

std::vector<std::string>& ShownMessages()
{
    // One list for the whole process, kept between tests until Fresh clears it; callers get a
    // reference, so a Restart empties what they hold.
    static std::vector<std::string> shown;
    return shown;
}

// ---------------------------------------------------------------------------
// The screen
// ---------------------------------------------------------------------------
int Pixel(int x, int y)
{
    // Unchecked: x and y must lie on the surface. Pixel(5, 2) reads element 2 * SurfaceWidth + 5.
    return SurfacePixels()[y * SurfaceWidth + x];
}

std::vector<uint8_t> ScreenCopy()
{
    return std::vector<uint8_t>(SurfacePixels(), SurfacePixels() + SurfaceWidth * SurfaceHeight);
}

Box BoundsOf(int colour, const ScreenBox& within)
{
    // Starts inside out, so the first match sets all four edges. For WholeScreen left is 640 and
    // right -1; without a match they stay so, with count 0.
    Box b{within.right + 1, within.bottom + 1, within.left - 1, within.top - 1, 0};
    for (int y = within.top; y <= within.bottom; ++y)
        for (int x = within.left; x <= within.right; ++x)
            if (Pixel(x, y) == colour) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

int CountColour(const ScreenBox& within, int colour)
{
    return BoundsOf(colour, within).count;
}

std::vector<int> LitColumns(int y, int x0, int x1, int background)
{
    // Both ends are included and the result ascends; x0 > x1 gives an empty list.
    std::vector<int> lit;
    for (int x = x0; x <= x1; ++x)
        if (Pixel(x, y) != background) lit.push_back(x);
    return lit;
}

std::vector<int> LitRows(int x, int y0, int y1, int background)
{
    // Ascending too, so front and back are the outermost lit rows, and a gap shows as a jump: 3,
    // 4, 7 leaves 5 and 6 as background.
    std::vector<int> lit;
    for (int y = y0; y <= y1; ++y)
        if (Pixel(x, y) != background) lit.push_back(y);
    return lit;
}
