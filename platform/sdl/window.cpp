// window.cpp: the window titled "PENDRAVIK". It opens at the size
// opening_size.h gives for the desktop's work area less the window
// manager's frame (or at the whole scale asked for), never smaller than
// 640 x 480; at any size, full screen too, the surface fills the largest
// 4:3 picture that fits, sharp and letterboxed (scaling.h). The surface is
// scaled straight into the window's framebuffer (picture.h), and only the
// part drawn on since the last present is drawn and sent: a blinking cursor
// costs one small update where a full-window render would cost milliseconds
// on software GL.
//
// The window carries the program's own icon (icon.h). The session's title
// notes and recording are the window devices' shared part
// (window_session.h); the recording ends with the window, or at the
// process's exit when the display is lost. Where no
// window manager honours full screen (x11_desktop.h), the window itself is
// sized to the display and back.
//
// Depends on window.h, window_session.h, picture.h, opening_size.h,
// x11_desktop.h, icon.h, surface.h, graph.h, device.h (the clock),
// end_signals.h, SDL2.
#include "platform/sdl/window.h"
#include "device.h"
#include "platform/graph.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/icon.h"
#include "platform/sdl/x11_desktop.h"
#include "platform/surface.h"
#include "platform/window/opening_size.h"
#include "platform/window/picture.h"
#include "platform/window/window_session.h"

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
    bool fitted = false;         // sized for the room its real frame leaves
    bool ownFullScreen = false;  // the display's size set here, for want of a window manager
    SDL_Rect windowed = {};      // its place before that
};

static WindowState Screen;

// The frame a window manager draws around the window, desktop pixels.
struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
};
constexpr Frame GuessedFrame = {40, 0, 8, 0}; // a title bar and borders, until the real one is known
constexpr uint32_t FrameWaitMs = 500;         // for the manager to frame a new window
constexpr int64_t SmallPresentPixels = 65536; // a present this small is sent to X without waiting for it

static unsigned long Presents = 0; // that sent pixels to the window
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

// The work area and the room in it that the frame leaves for the window;
// none where the desktop does not say.
static SDL_Rect RoomFor(const Frame& frame)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0, 0, 0};
    return {usable.x + frame.left, usable.y + frame.top, usable.w - frame.left - frame.right,
            usable.h - frame.top - frame.bottom};
}

// A scale asked for that does not fit gives the largest that does, said
// once.
static WindowSize StartSize(const Frame& frame)
{
    static bool told = false;
    const SDL_Rect room = RoomFor(frame);
    const int largest = LargestWholeScale(room.w, room.h);
    int scale = WindowStartupAsked().scale;
    if (scale > largest) {
        if (!told)
            std::fprintf(stderr,
                         "pendravik: a window at scale %d does not fit the desktop; it opens at scale %d\n",
                         WindowStartupAsked().scale, largest);
        told = true;
        scale = largest;
    }
    return OpeningSize(room.w, room.h, scale);
}

// Sized for the room the frame leaves, centred in it.
static void FitInRoom(const Frame& frame)
{
    const WindowSize size = StartSize(frame);
    const SDL_Rect room = RoomFor(frame);
    SDL_SetWindowSize(Screen.window, size.width, size.height);
    if (room.w > 0 && room.h > 0)
        SDL_SetWindowPosition(Screen.window, room.x + std::max(0, (room.w - size.width) / 2),
                              room.y + std::max(0, (room.h - size.height) / 2));
    Screen.fitted = true;
}

// Once the window manager has framed the shown window (SDL reads the frame
// from a property the manager sets), the window is fitted to the room
// that frame leaves; where the system tells no frame, or none comes in
// time, to the guessed one.
static void FitToFrame()
{
    Frame frame = GuessedFrame;
    const uint32_t end = SDL_GetTicks() + FrameWaitMs;
    for (;;) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(Screen.window, &top, &left, &bottom, &right) != 0) break;
        if (top || left || bottom || right) {
            frame = {top, left, bottom, right};
            break;
        }
        if (SDL_TICKS_PASSED(SDL_GetTicks(), end)) break;
        SDL_PumpEvents();
        SDL_Delay(5);
    }
    FitInRoom(frame);
}

// Full screen without a window manager: the window at the display's place
// and size, and back to where it was.
static void SetOwnFullScreen(bool on)
{
    if (on == Screen.ownFullScreen) return;
    if (on) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(Screen.window)), &display) != 0)
            return;
        SDL_GetWindowPosition(Screen.window, &Screen.windowed.x, &Screen.windowed.y);
        SDL_GetWindowSize(Screen.window, &Screen.windowed.w, &Screen.windowed.h);
        SDL_SetWindowPosition(Screen.window, display.x, display.y);
        SDL_SetWindowSize(Screen.window, display.w, display.h);
    } else {
        SDL_SetWindowSize(Screen.window, Screen.windowed.w, Screen.windowed.h);
        SDL_SetWindowPosition(Screen.window, Screen.windowed.x, Screen.windowed.y);
    }
    Screen.ownFullScreen = on;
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
// Public functions (window.h, window_session.h)
// ---------------------------------------------------------------------------
int16_t OpenWindow()
{
    if (!Screen.window) {
        if (!DisplayAvailable()) return grNotDetected;
        // The system's own framebuffer path: partial updates stay partial, where
        // the accelerated one renders the whole window (on software GL, ms each).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        IgnoreEventsSentToGoneWindows();
        LetSdlCatchQuitSignals();
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        SdlCaughtQuitSignals();
        if (!started) return grNotDetected;
        if (ExplicitDriverOrReal()) {
            const WindowSize guessed = StartSize(GuessedFrame);
            Screen.window =
                SDL_CreateWindow(WindowRestingTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 guessed.width, guessed.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        }
        if (!Screen.window) {
            CloseWindow();
            return grNotDetected;
        }
        SDL_SetWindowMinimumSize(Screen.window, SurfaceWidth, SurfaceHeight);
        SetIcon(Screen.window);
        const bool managed = WindowManagerHonoursFullScreen(Screen.window);
        if (!managed) FitInRoom(Frame{}); // no manager, no frame: its size is known now
        const bool fullScreen = WindowStartupAsked().fullScreen;
        if (fullScreen && managed) SDL_SetWindowFullscreen(Screen.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (fullScreen && !managed) SetOwnFullScreen(true);
    }
    SDL_ShowWindow(Screen.window);
    if (!Screen.fitted && !(SDL_GetWindowFlags(Screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) FitToFrame();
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
    ForgetWindowOnX();
    if (Screen.window) SDL_DestroyWindow(Screen.window);
    Screen.window = nullptr, Screen.shown = false;
    Screen.fitted = false, Screen.ownFullScreen = false;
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
    if (sent.w <= 0 || sent.h <= 0) return;
    // A small box (a blink, a readout) without SDL's wait for the server; a
    // large one through SDL's shared memory, far quicker to send.
    const bool small = int64_t{sent.w} * sent.h <= SmallPresentPixels;
    if (!(small && SendToX(Screen.window, target, sent.x, sent.y, sent.w, sent.h)) &&
        SDL_UpdateWindowSurfaceRects(Screen.window, &sent, 1) != 0)
        return;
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
    if (Screen.ownFullScreen) return SetOwnFullScreen(false);
    const bool full = SDL_GetWindowFlags(Screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full && !WindowManagerHonoursFullScreen(Screen.window)) return SetOwnFullScreen(true);
    SDL_SetWindowFullscreen(Screen.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && !Screen.fitted) FitToFrame(); // opened in full screen: the frame is seen only now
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

bool WindowDeviceSetTitle(const std::string& title)
{
    if (!Screen.window) return false;
    SDL_SetWindowTitle(Screen.window, title.c_str());
    return true;
}

void WindowDeviceRecordingStarts()
{
    CatchEndSignals();
}
