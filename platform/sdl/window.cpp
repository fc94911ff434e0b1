// window.cpp: the window titled "PENDRAVIK" that shows the surface at the
// largest whole scale fitting the desktop, crisp and letterboxed, never
// smaller than 640 x 480. The surface is scaled by whole pixels straight
// into the window's framebuffer, and only the part drawn on since the last
// present is copied and sent: a blinking cursor costs one small update
// where a full-window render would cost milliseconds on software GL.
//
// Depends on window.h, window_program.h, surface.h, graph.h, SDL2.
#include "platform/sdl/window.h"
#include "platform/graph.h"
#include "platform/sdl/window_program.h"
#include "platform/surface.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
struct Layout {
    int windowWidth, windowHeight, scale, left, top;
}; // window pixels

struct WindowState {
    SDL_Window* window;
    bool shown;
    bool pointerVisible;  // what the mouse driver's count says
    Layout layout;        // of the last present
    uint32_t format;      // framebuffer pixel format the colours were mapped for
    uint32_t colours[16]; // palette as framebuffer pixels
};

static WindowState Screen = {nullptr, false, false, {0, 0, 1, 0, 0}, 0, {}};

struct Startup {
    bool fullScreen; // open in full screen
    int scale;       // the window's whole scale; 0: the largest that fits
};

static Startup Asked = {false, 0};

constexpr int DecorationAllowance = 48; // title bar and frame, desktop pixels

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

// SDL would otherwise fall back to an invisible offscreen driver when there
// is no display; only an explicitly chosen driver may run without one.
static bool DisplayAvailable()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

static bool ExplicitDriverOrReal()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return true;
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
    if (Asked.scale == 0 || Asked.scale <= largest) return Asked.scale == 0 ? largest : Asked.scale;
    std::fprintf(stderr, "pendravik: a window at scale %d does not fit the desktop; it opens at scale %d\n",
                 Asked.scale, largest);
    return largest;
}

static Layout LayoutFor(int width, int height)
{
    const int scale = std::max(1, std::min(width / SurfaceWidth, height / SurfaceHeight));
    return {width, height, scale, (width - SurfaceWidth * scale) / 2, (height - SurfaceHeight * scale) / 2};
}

static void MapColours(const SDL_PixelFormat* format)
{
    Screen.format = format->format;
    for (int i = 0; i < 16; ++i) {
        const PaletteColour c = SurfacePalette()[i];
        Screen.colours[i] = SDL_MapRGB(format, c.red, c.green, c.blue);
    }
}

// Surface pixels left..right, top..bottom into the framebuffer, scaled;
// clipped to the framebuffer (a window cut below 640 x 480 crops).
static SDL_Rect CopyBox(SDL_Surface* target, int left, int top, int right, int bottom)
{
    const Layout& l = Screen.layout;
    const int bytes = target->format->BytesPerPixel;
    const uint8_t* source = SurfacePixels();
    SDL_Rect box = {l.left + left * l.scale, l.top + top * l.scale, (right - left + 1) * l.scale,
                    (bottom - top + 1) * l.scale};
    SDL_Rect clipped;
    const SDL_Rect whole = {0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&box, &whole, &clipped)) return {0, 0, 0, 0};
    for (int wy = clipped.y; wy < clipped.y + clipped.h; ++wy) {
        const uint8_t* row = source + ((wy - l.top) / l.scale) * SurfaceWidth;
        uint8_t* out = static_cast<uint8_t*>(target->pixels) + wy * target->pitch + clipped.x * bytes;
        for (int wx = clipped.x; wx < clipped.x + clipped.w; ++wx, out += bytes) {
            const uint32_t pixel = Screen.colours[row[(wx - l.left) / l.scale] & 15];
            if (bytes == 4)
                std::memcpy(out, &pixel, 4);
            else if (bytes == 2) {
                const uint16_t p16 = static_cast<uint16_t>(pixel);
                std::memcpy(out, &p16, 2);
            } else
                std::memcpy(out, &pixel, static_cast<size_t>(bytes)); // 3 bytes: little-endian low part
        }
    }
    return clipped;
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
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return grNotDetected;
        const int scale = ExplicitDriverOrReal() ? StartScale() : 0;
        const uint32_t flags = SDL_WINDOW_RESIZABLE | (Asked.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (scale > 0)
            Screen.window = SDL_CreateWindow("PENDRAVIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             SurfaceWidth * scale, SurfaceHeight * scale, flags);
        if (!Screen.window) {
            CloseWindow();
            return grNotDetected;
        }
        SDL_SetWindowMinimumSize(Screen.window, SurfaceWidth, SurfaceHeight);
        OpenTone();
    }
    SDL_ShowWindow(Screen.window);
    SDL_RaiseWindow(Screen.window);
    SDL_ShowCursor(Screen.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    Screen.shown = true;
    Screen.layout.windowWidth = 0; // the next present draws everything
    return grOk;
}

void HideWindow()
{
    if (Screen.window) SDL_HideWindow(Screen.window);
    Screen.shown = false;
}

void CloseWindow()
{
    CloseTone();
    if (Screen.window) SDL_DestroyWindow(Screen.window);
    Screen.window = nullptr, Screen.shown = false;
    SDL_Quit();
}

bool WindowShown()
{
    return Screen.shown;
}

void PresentSurface(bool whole)
{
    if (!Screen.window) return;
    SDL_Surface* target = SDL_GetWindowSurface(Screen.window); // new after a resize
    if (!target) return;
    const Layout now = LayoutFor(target->w, target->h);
    if (now.windowWidth != Screen.layout.windowWidth || now.windowHeight != Screen.layout.windowHeight ||
        target->format->format != Screen.format)
        whole = true;
    int left = 0, top = 0, right = SurfaceWidth - 1, bottom = SurfaceHeight - 1;
    if (!whole && !SurfaceChangedBox(left, top, right, bottom)) return;
    Screen.layout = now;
    if (target->format->format != Screen.format) MapColours(target->format);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    if (whole) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0)); // the letterbox
        left = 0, top = 0, right = SurfaceWidth - 1, bottom = SurfaceHeight - 1;
    }
    SDL_Rect sent = CopyBox(target, left, top, right, bottom);
    if (whole) sent = {0, 0, target->w, target->h};
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (sent.w > 0 && sent.h > 0) SDL_UpdateWindowSurfaceRects(Screen.window, &sent, 1);
}

void WindowToSurface(int windowX, int windowY, int& x, int& y)
{
    const Layout& l = Screen.layout;
    const int scale = std::max(1, l.scale);
    x = windowX - l.left < 0 ? -1 : (windowX - l.left) / scale;
    y = windowY - l.top < 0 ? -1 : (windowY - l.top) / scale;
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
