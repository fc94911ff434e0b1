// device_web.cpp: the browser device. The program's loops run unchanged
// under Asyncify: a sleep hands the browser its turn and ends early when a
// key or a click arrives. Input can only arrive during such a sleep, so the
// queues are taken in only after one. Its pacing figures: idle polls sleep
// once their beat is 250 ms ahead (a blink's pass, where its loop says when
// it comes, is slept until; where nothing is due, a sleep sets no timer),
// every change is handed to the page before the next sleep (the page draws
// the union of what it was handed once an animation frame), and the page
// gets its turn at least every 100 ms; the rules themselves are the generic
// layer's (pacing.cpp).
//
// The page is told what the program does while it sleeps: it waits for
// input, or it pauses (an animation), each with all its input taken. Its
// tests send the next action only then, as the headless device applies
// its script. Once the program waits, the screen's text map goes to the
// page for screen readers, at most twice a second.
//
// Depends on device.h, browser.h, web.h, input.h, surface.h, graph.h,
// text_map.h.
#include "device.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/surface.h"
#include "platform/text_map.h"
#include "platform/web/browser.h"
#include "platform/web/web.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
// Every wake-up costs the browser far more than a polling pass: idle polls
// sleep only once the beat is this far ahead.
constexpr int64_t IdleSleepAheadMicros = 250000;
constexpr int64_t BusyYieldMicros = 100000;   // never keep the page from drawing longer than this
constexpr int64_t PauseSliceMicros = 1000000; // a Delay's sleep ends early on input anyway
// The program counts as waiting only after this many input polls without
// new input: a few reads in a row (the readout tries each graph with the
// pointer of one click) are no wait for the next click.
constexpr int QuietPollsForWaiting = 20;

// A screen reader hears the page's copy of the screen's text change: no
// more often than this.
constexpr int64_t TextIntervalMicros = 500000;

enum PageState { Busy = 0, WaitingForInput = 1, Pausing = 2 }; // as library_pendravik.js reads it

static bool Shown = false;       // the canvas shows the surface
static bool InputMayWait = true; // a sleep ran since the queues were last taken in
static bool PointerHeld = false; // a change of the buttons waits in the page for a read of the mouse
static int QuietPolls = 0;       // input polls since input was last taken in
static int HeldButtons = 0;      // as last handed to the mouse driver
static std::string (*DataSource)() = nullptr;
static uint64_t TextVersionGiven = ~uint64_t{0};      // TextMapVersion the page has
static std::string TextGiven;                         // ScreenText the page has
static std::string TextBeforeGiven;                   // the one it had before
static bool InputSinceText = false;                   // keys or pointer taken in since it got it
static int64_t TextGivenMicros = -TextIntervalMicros; // clock when it got it
static bool TextPendingTold = false;                  // as the page was last told
static std::string (*LinkSource)() = nullptr;
// The canvas's pixels in the byte order of an ImageData (red, green, blue,
// alpha), which the page views in place and puts on the canvas box by box.
// A present converts the rows' changed parts of its box at once: the
// program may draw on before it sleeps what is to be shown only later (a
// blink held for its beat).
static uint32_t CanvasPixels[SurfaceHeight * SurfaceWidth];
static uint32_t CanvasColour[16];      // by colour number, in that byte order
static uint64_t CanvasColourPair[256]; // two pixels at once, by first | second << 4

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void SetCanvasColours()
{
    for (int i = 0; i < 16; ++i) {
        const PaletteColour& colour = SurfacePalette()[i];
        const uint8_t bytes[4] = {colour.red, colour.green, colour.blue, 255};
        std::memcpy(&CanvasColour[i], bytes, sizeof bytes);
    }
    for (int pair = 0; pair < 256; ++pair) {
        const uint32_t both[2] = {CanvasColour[pair & 15], CanvasColour[pair >> 4]};
        std::memcpy(&CanvasColourPair[pair], both, sizeof both);
    }
}

// Colour numbers from..to of a row into the canvas's, two at a time.
static void ConvertRow(const uint8_t* from, uint32_t* to, int left, int right)
{
    int x = left;
    for (; x < right; x += 2) {
        const uint64_t both = CanvasColourPair[(from[x] & 15) | (from[x + 1] & 15) << 4];
        std::memcpy(to + x, &both, sizeof both);
    }
    if (x == right) to[x] = CanvasColour[from[x] & 15];
}

static void ConvertForCanvas(int left, int top, int right, int bottom)
{
    const uint8_t* pixels = SurfacePixels();
    const SurfaceSpan* changed = SurfaceChangedRows();
    for (int y = top; y <= bottom; ++y)
        ConvertRow(pixels + y * SurfaceWidth, CanvasPixels + y * SurfaceWidth,
                   std::max<int>(changed[y].left, left), std::min<int>(changed[y].right, right));
}

static void SaveData()
{
    if (!DataSource) return;
    const std::string text = DataSource();
    pendravik_web_save_data(text.data(), static_cast<int>(text.size()));
}

static void CopyLink()
{
    if (!LinkSource) return;
    pendravik_web_copy_link(LinkSource().c_str());
}

// One record a pump for each change of the buttons, the next held until
// the program has read the mouse: a press and its release in one batch of
// events would otherwise cancel out before any poll saw them.
static void TakeInPointer()
{
    int x, y, buttons;
    PointerHeld = false;
    for (;;) {
        const int taken = pendravik_web_next_pointer(MouseChangeUnseen(), &x, &y, &buttons);
        if (taken <= 0) {
            PointerHeld = taken < 0;
            return;
        }
        QuietPolls = 0, InputSinceText = true;
        MouseDeviceMoved(x, y);
        if (buttons != HeldButtons) {
            HeldButtons = buttons;
            MouseDeviceButtons(static_cast<uint16_t>(buttons));
            PointerHeld = true; // whatever follows waits for the read
            return;
        }
    }
}

// The text map as the page reads it: the summary's lines (each led by
// \x1d) when there is one, then a line each, "words" then its runs
// "left top right bottom colour background|text", split by \x1e.
static std::string ScreenText()
{
    std::string text;
    for (size_t from = 0; from < TextMapSummary().size();) { // the summary first, a line each led by \x1d
        const size_t end = std::min(TextMapSummary().find('\n', from), TextMapSummary().size());
        text += "\x1d" + TextMapSummary().substr(from, end - from) + "\n";
        from = end + 1;
    }
    for (const TextLine& line : TextMapDrawnLines()) { // what was drawn, also where ink covered it
        text += TextLineWords(line);
        for (const TextRun& run : line)
            text += "\x1e" + std::to_string(run.left) + " " + std::to_string(run.top) + " " +
                    std::to_string(run.right) + " " + std::to_string(run.bottom) + " " +
                    std::to_string(run.colour) + " " + std::to_string(run.background) + "|" + run.text;
        text += "\n";
    }
    return text;
}

// While the program waits: the page gets the text map when it changed and
// may have it; the clock time of the next chance when it must wait. A map
// that reads as the page's copy already does (a blink drawn and undone
// meanwhile) is not handed over: the page would parse and compare it for
// nothing. Nor is, with no input since, a map turned back into the one the
// page had before (a blink: the page reads the cursor's cell alike in
// either phase).
static int64_t GiveScreenText(int64_t now)
{
    int64_t next = std::numeric_limits<int64_t>::max();
    if (TextMapVersion() != TextVersionGiven) {
        if (now - TextGivenMicros >= TextIntervalMicros) {
            std::string text = ScreenText();
            const bool blinkBack = !InputSinceText && text == TextBeforeGiven;
            if (text != TextGiven && !blinkBack) {
                pendravik_web_screen_text(text.c_str());
                TextBeforeGiven = std::move(TextGiven);
                TextGiven = std::move(text);
                TextGivenMicros = now;
                InputSinceText = false;
            }
            TextVersionGiven = TextMapVersion();
        } else {
            next = TextGivenMicros + TextIntervalMicros;
        }
    }
    const bool pending = TextMapVersion() != TextVersionGiven;
    if (pending != TextPendingTold) pendravik_web_text_pending(pending), TextPendingTold = pending;
    return next;
}

static void TakeInInput()
{
    for (int key; (key = pendravik_web_next_key()) >= 0;) {
        QuietPolls = 0, InputSinceText = true;
        if (key < PageExtendedKeys)
            QueueKey(static_cast<char32_t>(key));
        else
            QueueExtendedKey(static_cast<char>(key - PageExtendedKeys));
    }
    TakeInPointer();
    if (pendravik_web_take_data_request()) SaveData();
    if (pendravik_web_take_link_request()) CopyLink();
}

// ---------------------------------------------------------------------------
// The device (device.h)
// ---------------------------------------------------------------------------
DevicePacing DevicePacingRules()
{
    return {0, 0, IdleSleepAheadMicros, PauseSliceMicros, BusyYieldMicros};
}

int64_t DeviceClockMicros()
{
    return static_cast<int64_t>(pendravik_web_now() * 1000);
}

void DeviceSleepUntil(int64_t clockMicros, bool waitingForInput)
{
    const int64_t now = DeviceClockMicros();
    // A change still on the surface while waiting for input is one held for
    // its beat (a blink drawn ahead): the program's own, it waits all the
    // same, and the page shows what was presented. Its sleep ends at the
    // beat: no earlier for the text.
    const bool held = waitingForInput && SurfaceChanged();
    const bool allTaken = KeyQueueEmpty() && !MouseChangeUnseen() && (held || !SurfaceChanged());
    const bool waiting = waitingForInput && QuietPolls >= QuietPollsForWaiting;
    if (waiting && allTaken) {
        // A sleep that ends soon anyway (a blink's) gives the text then: its
        // phase would otherwise add a wake-up of its own to each blink.
        const int64_t textDue = GiveScreenText(now);
        if (!held && clockMicros - textDue > TextIntervalMicros) clockMicros = textDue;
    }
    // A wait for input (with no time limit, or until a blink's pass) only
    // once the page may count the program as waiting, else the quiet polls
    // that make it so run on at once.
    const bool noLimit = clockMicros == DeviceNoTimeLimit && waiting && allTaken;
    if (clockMicros == DeviceNoTimeLimit && !noLimit) clockMicros = now;
    if (waitingForInput && !held && !waiting) clockMicros = std::min(clockMicros, now);
    const int64_t left = clockMicros - now;
    pendravik_web_report_state(!allTaken         ? Busy
                               : waiting         ? WaitingForInput
                               : waitingForInput ? Busy
                                                 : Pausing);
    pendravik_web_wait(noLimit    ? -1
                       : left > 0 ? static_cast<int>(std::min<int64_t>((left + 500) / 1000, INT32_MAX))
                                  : 0,
                       waitingForInput);
    pendravik_web_report_state(Busy);
    InputMayWait = true;
}

int16_t DeviceOpenDisplay()
{
    SetCanvasColours();
    SurfaceKeepChangedRows();
    const int result = pendravik_web_open(CanvasPixels);
    if (result != 0) return static_cast<int16_t>(result);
    Shown = true;
    SurfaceClearAll();
    return grOk;
}

void DeviceCloseDisplay()
{
    Shown = false;
    pendravik_web_close_display();
}

bool DevicePresent(int left, int top, int right, int bottom)
{
    if (!Shown) return false;
    ConvertForCanvas(left, top, right, bottom);
    pendravik_web_present(left, top, right, bottom);
    return true;
}

// The canvas keeps its pixels: the surface never needs presenting whole.
bool DevicePumpEvents()
{
    ++QuietPolls;
    if (!InputMayWait && !(PointerHeld && !MouseChangeUnseen())) return false;
    InputMayWait = false;
    TakeInInput();
    return false;
}

// The page has no terminal: a failed start ends at once.
bool DeviceWaitForTerminalKey()
{
    return false;
}

void DeviceShutdown() {} // the end panel silences the tone

void DeviceTone(uint16_t hertz)
{
    pendravik_web_tone(hertz);
}

bool DeviceHasMouse()
{
    return true;
}

void DeviceShowPointer(bool visible)
{
    pendravik_web_show_pointer(visible);
}

DateRecord DeviceDate()
{
    uint16_t today[4];
    pendravik_web_date(today);
    return {today[0], today[1], today[2], today[3]};
}

void DeviceConsoleWrite(const std::string& text)
{
    pendravik_web_console(text.c_str());
}

void DeviceExit(int16_t exitCode)
{
    std::fflush(nullptr);
    pendravik_web_exit(exitCode);
}

// ---------------------------------------------------------------------------
// Public functions (web.h)
// ---------------------------------------------------------------------------
void WebNoteMessage(const std::string& shownText)
{
    pendravik_web_message(shownText.c_str());
}

void WebSetDataSource(std::string (*source)())
{
    DataSource = source;
}

void WebSetLinkSource(std::string (*source)())
{
    LinkSource = source;
}

void WebShowPageNote(const std::string& text)
{
    pendravik_web_page_note(text.c_str());
}
