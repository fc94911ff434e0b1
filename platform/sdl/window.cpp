// window.cpp: the window titled "PENDRAVIK" that shows the surface at the
// largest whole scale fitting the desktop, crisp and letterboxed, never
// smaller than 640 x 480. Colour numbers become pixels through the palette
// into one streaming texture; the 8-bit surface stays the truth.
//
// Depends on window.h, surface.h, graph.h, SDL2.
#include "platform/graph.h"
#include "platform/sdl/window.h"
#include "platform/surface.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
struct WindowState {
  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  bool shown;
  bool pointerVisible;     // what the mouse driver's count says
  uint32_t colours[16];    // palette as texture pixels
};

static WindowState Screen = {nullptr, nullptr, nullptr, false, false, {}};

constexpr int DecorationAllowance = 48; // title bar and frame, desktop pixels

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

// SDL would otherwise fall back to an invisible offscreen driver when there
// is no display; only an explicitly chosen driver may run without one.
static bool DisplayAvailable() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return true;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

static bool ExplicitDriverOrReal() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

static int LargestScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int scale = std::min(usable.w / SurfaceWidth, (usable.h - DecorationAllowance) / SurfaceHeight);
  return std::max(1, scale);
}

static void BuildColours() {
  for (int i = 0; i < 16; ++i) {
    const PaletteColour c = SurfacePalette()[i];
    Screen.colours[i] = 0xFF000000u | (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
  }
}

static bool CreateWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  const int scale = LargestScale();
  Screen.window = SDL_CreateWindow("PENDRAVIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   SurfaceWidth * scale, SurfaceHeight * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!Screen.window) return false;
  SDL_SetWindowMinimumSize(Screen.window, SurfaceWidth, SurfaceHeight);
  Screen.renderer = SDL_CreateRenderer(Screen.window, -1, 0); // no vsync: we pace presents ourselves
  if (!Screen.renderer) Screen.renderer = SDL_CreateRenderer(Screen.window, -1, SDL_RENDERER_SOFTWARE);
  if (!Screen.renderer) return false;
  SDL_RenderSetLogicalSize(Screen.renderer, SurfaceWidth, SurfaceHeight);
  SDL_RenderSetIntegerScale(Screen.renderer, SDL_TRUE);
  Screen.texture = SDL_CreateTexture(Screen.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     SurfaceWidth, SurfaceHeight);
  if (!Screen.texture) return false;
  BuildColours();
  return true;
}

// ---------------------------------------------------------------------------
// Public functions (window.h)
// ---------------------------------------------------------------------------
int16_t OpenWindow() {
  if (!Screen.window) {
    if (!DisplayAvailable()) return grNotDetected;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return grNotDetected;
    if (!ExplicitDriverOrReal() || !CreateWindow()) {
      CloseWindow();
      return grNotDetected;
    }
    OpenTone();
  }
  SDL_ShowWindow(Screen.window);
  SDL_RaiseWindow(Screen.window);
  SDL_ShowCursor(Screen.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
  Screen.shown = true;
  return grOk;
}

void HideWindow() {
  if (Screen.window) SDL_HideWindow(Screen.window);
  Screen.shown = false;
}

void CloseWindow() {
  CloseTone();
  if (Screen.texture) SDL_DestroyTexture(Screen.texture);
  if (Screen.renderer) SDL_DestroyRenderer(Screen.renderer);
  if (Screen.window) SDL_DestroyWindow(Screen.window);
  Screen.texture = nullptr, Screen.renderer = nullptr, Screen.window = nullptr, Screen.shown = false;
  SDL_Quit();
}

bool WindowShown() { return Screen.shown; }

void PresentSurface() {
  if (!Screen.texture) return;
  void* memory = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(Screen.texture, nullptr, &memory, &pitch) != 0) return;
  const uint8_t* source = SurfacePixels();
  for (int y = 0; y < SurfaceHeight; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(memory) + y * pitch);
    for (int x = 0; x < SurfaceWidth; ++x) row[x] = Screen.colours[source[y * SurfaceWidth + x] & 15];
  }
  SDL_UnlockTexture(Screen.texture);
  SDL_SetRenderDrawColor(Screen.renderer, 0, 0, 0, 255);
  SDL_RenderClear(Screen.renderer);
  SDL_RenderCopy(Screen.renderer, Screen.texture, nullptr, nullptr);
  SDL_RenderPresent(Screen.renderer);
}

void ToggleFullScreen() {
  if (!Screen.window) return;
  const bool full = SDL_GetWindowFlags(Screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(Screen.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void ShowSystemPointer(bool visible) {
  if (visible == Screen.pointerVisible) return;
  Screen.pointerVisible = visible;
  if (Screen.window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool WindowScreenRect(int& x, int& y, int& width, int& height) {
  if (!Screen.window) return false;
  SDL_GetWindowPosition(Screen.window, &x, &y);
  SDL_GetWindowSize(Screen.window, &width, &height);
  return true;
}
