// window.cpp: the window titled "PENDRAVIK". It opens at the largest whole
// scale fitting the desktop (or the one asked for), never smaller than
// 640 x 480; at any size, full screen too, the surface fills the largest
// 4:3 picture that fits, sharp and letterboxed (scaling.h). The surface is
// scaled straight into the window's framebuffer (picture.h), and only the
// part drawn on since the last present is drawn and sent: a blinking cursor
// costs one small update where a full-window render would cost milliseconds
// on software GL.
//
// The window carries the program's own icon (icon.h). A session recording
// (gif_record.h) takes its frames at every event pump and ends with the
// window, or at the process's exit when the display is lost.
//
// Depends on window.h, window_program.h, picture.h, icon.h, surface.h,
// graph.h, device.h (the clock), gif_record.h, end_signals.h, SDL2.
#include "platform/sdl/window.h"
#include "device.h"
#include "platform/gif_record.h"
#include "platform/graph.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/icon.h"
#include "platform/surface.h"
#include "platform/window/picture.h"
#include "platform/window_program.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
struct WindowState {
    SDL_Window* window = nullptr;
    bool shown = false;
    bool pointerVisible = false; // what the mouse driver's count says
    PictureLayout layout;        // of the last present, window pixels
    uint32_t format = 0;         // framebuffer pixel format the colours were mapped for
    uint32_t colours[16] = {};   // palette as framebuffer pixels
};

static WindowState Screen;

constexpr int DecorationAllowance = 48; // title bar and frame, desktop pixels

struct Startup {
    bool fullScreen; // open in full screen
    int scale;       // the window's whole scale; 0: the largest that fits
};

static Startup Asked = {false, 0};

constexpr uint32_t TitleNoteMs = 2000;
static uint32_t TitleNoteEnd = 0;              // SDL_GetTicks when the note goes; 0: no note
static std::string RestingTitle = "PENDRAVIK"; // the title between notes
static bool RecordingFailed = false;           // the session's recording could not be written
static unsigned long Presents = 0;             // that sent pixels to the window
static const bool ReportPresents = std::getenv("PENDRAVIK_PRESENT_TIMES") != nullptr; // measurements

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

static bool DriverChosen()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen && *chosen;
}

// SDL would otherwise fall back to an invisible offscreen driver when there
// is no display; only an explicitly chosen driver may run without one.
static bool DisplayAvailable()
{
    return DriverChosen() || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

static bool ExplicitDriverOrReal()
{
    if (DriverChosen()) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

static int LargestScale()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int scale = std::min(usable.w / SurfaceWidth, (usable.h - DecorationAllowance) / SurfaceHeight);
    return std::max(1, scale);
}

static int StartScale()
{
    const int largest = LargestScale();
    if (Asked.scale == 0) return largest;
    if (Asked.scale <= largest) return Asked.scale;
    std::fprintf(stderr, "pendravik: a window at scale %d does not fit the desktop; it opens at scale %d\n",
                 Asked.scale, largest);
    return largest;
}

static void MapColours(const SDL_PixelFormat* format)
{
    Screen.format = format->format;
    for (int i = 0; i < 16; ++i) {
        const PaletteColour c = SurfacePalette()[i];
        Screen.colours[i] = SDL_MapRGB(format, c.red, c.green, c.blue);
    }
}

// Pixels whose bytes are the colour channels, 8 bits each, can be mixed
// byte by byte; others show the nearer screen pixel.
static bool CanMix(const SDL_PixelFormat* format)
{
    return format->BytesPerPixel == 4 && format->Rloss == 0 && format->Gloss == 0 && format->Bloss == 0;
}

// The framebuffer of the window's surface, as the shared drawing takes it.
static Framebuffer FramebufferOf(SDL_Surface* target)
{
    return {static_cast<uint8_t*>(target->pixels), target->w, target->h, target->pitch,
            target->format->BytesPerPixel};
}

// The bars around the picture.
static void FillLetterbox(SDL_Surface* target)
{
    WindowBox bars[4];
    LetterboxBars(Screen.layout, target->w, target->h, bars);
    const uint32_t black = SDL_MapRGB(target->format, 0, 0, 0);
    for (const WindowBox& bar : bars) {
        const SDL_Rect rect = {bar.x, bar.y, bar.width, bar.height};
        if (bar.width > 0 && bar.height > 0) SDL_FillRect(target, &rect, black);
    }
}

static uint64_t NowMs()
{
    return static_cast<uint64_t>(DeviceClockMicros() / 1000);
}

// Said at once, on standard error and in the title until the program ends;
// the program goes on without the recording.
static void ReportRecordingFailure(const std::string& error)
{
    RecordingFailed = true;
    std::fprintf(stderr, "pendravik: the recording stopped: %s\n", error.c_str());
    RestingTitle = "PENDRAVIK: recording failed: " + error;
    TitleNoteEnd = 0; // a note showing now gives way
    if (Screen.window) SDL_SetWindowTitle(Screen.window, RestingTitle.c_str());
}

static void SetIcon(SDL_Window* window)
{
    std::vector<uint8_t> rgba;
    if (!DecodeWindowIcon(rgba)) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), WindowIconSize, WindowIconSize, 32,
                                                           4 * WindowIconSize, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon); // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

// ---------------------------------------------------------------------------
// Public functions (window.h, window_program.h)
// ---------------------------------------------------------------------------
void SetWindowStartup(bool fullScreen, int scale)
{
    Asked = {fullScreen, scale};
}

int16_t OpenWindow()
{
    if (!Screen.window) {
        if (!DisplayAvailable()) return grNotDetected;
        // The system's own framebuffer path: partial updates stay partial, where
        // the accelerated one renders the whole window (on software GL, ms each).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        LetSdlCatchQuitSignals();
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        SdlCaughtQuitSignals();
        if (!started) return grNotDetected;
        const int scale = ExplicitDriverOrReal() ? StartScale() : 0;
        const uint32_t flags = SDL_WINDOW_RESIZABLE | (Asked.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (scale > 0)
            Screen.window =
                SDL_CreateWindow(RestingTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 SurfaceWidth * scale, SurfaceHeight * scale, flags);
        if (!Screen.window) {
            CloseWindow();
            return grNotDetected;
        }
        SDL_SetWindowMinimumSize(Screen.window, SurfaceWidth, SurfaceHeight);
        SetIcon(Screen.window);
    }
    SDL_ShowWindow(Screen.window);
    SDL_RaiseWindow(Screen.window);
    SDL_ShowCursor(Screen.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    Screen.shown = true;
    Screen.layout.windowWidth = 0; // the next present lays out and draws everything
    return grOk;
}

void HideWindow()
{
    if (Screen.window) SDL_HideWindow(Screen.window);
    Screen.shown = false;
}

void CloseWindow()
{
    FinishSessionRecording();
    CloseTone();
    if (Screen.window) SDL_DestroyWindow(Screen.window);
    Screen.window = nullptr, Screen.shown = false;
    Screen.layout = PictureLayout{}, Screen.format = 0;
    SDL_Quit();
    SdlLeftQuitSignals();
}

bool WindowShown()
{
    return Screen.shown;
}

void PresentSurface(int left, int top, int right, int bottom, bool whole)
{
    if (!Screen.window) return;
    SDL_Surface* target = SDL_GetWindowSurface(Screen.window); // new after a resize
    if (!target) return;
    const bool newLayout = target->w != Screen.layout.windowWidth ||
                           target->h != Screen.layout.windowHeight || target->format->format != Screen.format;
    if (newLayout) {
        MapColours(target->format);
        Screen.layout = FitPicture(target->w, target->h, CanMix(target->format));
        whole = true;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    if (whole) {
        FillLetterbox(target);
        left = 0, top = 0, right = SurfaceWidth - 1, bottom = SurfaceHeight - 1;
    }
    const WindowBox box = ScaleBoxIntoFramebuffer(FramebufferOf(target), Screen.layout, SurfacePixels(),
                                                  Screen.colours, left, top, right, bottom);
    SDL_Rect sent = {box.x, box.y, box.width, box.height};
    if (whole) sent = {0, 0, target->w, target->h};
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (sent.w <= 0 || sent.h <= 0 || SDL_UpdateWindowSurfaceRects(Screen.window, &sent, 1) != 0) return;
    ++Presents;
    // The device's clock is the system's monotonic clock: a measuring program
    // compares these times with its own.
    if (ReportPresents) std::fprintf(stderr, "present %lld\n", static_cast<long long>(DeviceClockMicros()));
}

unsigned long PresentsSent()
{
    return Presents;
}

void WindowToSurface(int windowX, int windowY, int& x, int& y)
{
    x = ScreenPixelAt(Screen.layout.columns, windowX - Screen.layout.left);
    y = ScreenPixelAt(Screen.layout.rows, windowY - Screen.layout.top);
}

void ToggleFullScreen()
{
    if (!Screen.window) return;
    const bool full = SDL_GetWindowFlags(Screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(Screen.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void ShowSystemPointer(bool visible)
{
    if (visible == Screen.pointerVisible) return;
    Screen.pointerVisible = visible;
    if (Screen.window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool WindowScreenRect(int& x, int& y, int& width, int& height)
{
    if (!Screen.window) return false;
    SDL_GetWindowPosition(Screen.window, &x, &y);
    SDL_GetWindowSize(Screen.window, &width, &height);
    return true;
}

void PlaceWindow(int x, int y, int width, int height)
{
    if (!Screen.window) return;
    SDL_SetWindowPosition(Screen.window, x, y);
    SDL_SetWindowSize(Screen.window, width, height);
}

void ShowTitleNote(const std::string& note)
{
    if (!Screen.window) return;
    SDL_SetWindowTitle(Screen.window, ("PENDRAVIK: " + note).c_str());
    TitleNoteEnd = SDL_GetTicks() + TitleNoteMs;
    if (TitleNoteEnd == 0) TitleNoteEnd = 1;
}

void EndTitleNoteWhenDue()
{
    if (TitleNoteEnd == 0 || !SDL_TICKS_PASSED(SDL_GetTicks(), TitleNoteEnd)) return;
    TitleNoteEnd = 0;
    if (Screen.window) SDL_SetWindowTitle(Screen.window, RestingTitle.c_str());
}

// Losing the display ends the process from inside Xlib, with exit(1): the
// recording is finished then, without a word to the display. One that
// cannot be written makes the status 4 as at any other end.
static void FinishRecordingAtExit()
{
    std::string error;
    if (GifRecordStop(NowMs(), error)) return;
    std::fprintf(stderr, "pendravik: the recording stopped: %s\n", error.c_str());
    std::fflush(nullptr);
    std::_Exit(4);
}

bool RecordSession(const std::string& path, std::string& error)
{
    CatchEndSignals();
    static const bool finishedAtExit = std::atexit(FinishRecordingAtExit) == 0;
    (void)finishedAtExit;
    return GifRecordStart(path, NowMs(), error);
}

void TickSessionRecording()
{
    std::string error;
    if (!GifRecordTick(NowMs(), error)) ReportRecordingFailure(error);
}

void FinishSessionRecording()
{
    std::string error;
    if (!GifRecordStop(NowMs(), error)) ReportRecordingFailure(error);
}

bool SessionRecordingFailed()
{
    return RecordingFailed;
}
