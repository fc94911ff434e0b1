// Cost of one present when the screen fills a large window, as full screen
// does on a laptop or a projector: the window is placed over the whole of
// the current X display (run under an Xvfb of the size to measure; bench/run
// does so at 1366 x 768 and 1920 x 1080), a picture like the time graphs
// drawn, then presented: whole with the letterbox (after an expose), a new
// screen (every pixel drawn on), one changed cell (a blinking cursor) and
// one animation step; and how many presents an animation sends per display
// refresh.
//
// Usage: platform_fill_bench [benchmark options]. Exit 77 without a display.
#include "device.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/sdl/window.h"
#include "platform/surface.h"
#include "platform/window/scaling.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// As the pacing presents: the changed box, or all of the window.
static void Present(bool whole)
{
    int left = 0, top = 0, right = SurfaceWidth - 1, bottom = SurfaceHeight - 1;
    if (!whole) SurfaceChangedBox(left, top, right, bottom);
    PresentSurface(left, top, right, bottom, whole);
    SurfaceMarkShown();
}

static void PresentWholeScreen(benchmark::State& state)
{
    for (auto _ : state) { Present(true); }
}
BENCHMARK(PresentWholeScreen)->Unit(benchmark::kMicrosecond);

static void PresentChangedScreen(benchmark::State& state)
{ // every pixel drawn on (a new screen), the window as it was
    for (auto _ : state) {
        SetColor(0); // black on black: the picture stays, the box is the whole screen
        Line(0, 0, 0, 0);
        Line(639, 479, 639, 479);
        Present(false);
    }
}
BENCHMARK(PresentChangedScreen)->Unit(benchmark::kMicrosecond);

static void PresentBlinkingCell(benchmark::State& state)
{ // one 8 x 16 cell changed
    int colour = 7;
    for (auto _ : state) {
        SetFillStyle(SolidFill, colour);
        colour ^= 8;
        Bar(100, 100, 107, 115);
        Present(false);
    }
}
BENCHMARK(PresentBlinkingCell)->Unit(benchmark::kMicrosecond);

static void PresentAnimationStep(benchmark::State& state)
{ // one new segment of each of five curves, as an animation draws them
    int step = 0;
    for (auto _ : state) {
        for (int curve = 0; curve < 5; ++curve) {
            SetColor(static_cast<int16_t>(9 + curve));
            const int x = 60 + step % 560, y = 60 + 80 * curve;
            Line(x, y, x + 3, y + 2);
        }
        ++step;
        Present(false);
    }
}
BENCHMARK(PresentAnimationStep)->Unit(benchmark::kMicrosecond);

// The device's window and its surface, or null where it cannot be written.
static SDL_Surface* WindowSurface(SDL_Window*& window)
{
    window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    SDL_Surface* target = window ? SDL_GetWindowSurface(window) : nullptr;
    return target && !SDL_MUSTLOCK(target) ? target : nullptr;
}

// Where the picture lies in the window (the letterbox left out).
static SDL_Rect PictureRect(const SDL_Surface* target)
{
    const PictureLayout layout = FitPicture(target->w, target->h, true);
    return {layout.left, layout.top, layout.columns.length, layout.rows.length};
}

// The floors a new screen's present is measured against. Copy and send:
// the bytes it sends (the picture, letterbox left out) copied from memory
// into the window's surface and sent.
static void CopyAndSendReference(benchmark::State& state)
{
    SDL_Window* window;
    SDL_Surface* target = WindowSurface(window);
    if (!target) return state.SkipWithError("no window surface to write into");
    Present(true);
    const SDL_Rect picture = PictureRect(target);
    const size_t rowBytes = static_cast<size_t>(picture.w) * target->format->BytesPerPixel;
    std::vector<uint8_t> bytes(rowBytes * static_cast<size_t>(picture.h));
    auto row = [&](int y) {
        return static_cast<uint8_t*>(target->pixels) + (picture.y + y) * target->pitch +
               picture.x * target->format->BytesPerPixel;
    };
    for (int y = 0; y < picture.h; ++y) std::memcpy(&bytes[y * rowBytes], row(y), rowBytes);
    for (auto _ : state) {
        for (int y = 0; y < picture.h; ++y) std::memcpy(row(y), &bytes[y * rowBytes], rowBytes);
        SDL_UpdateWindowSurfaceRects(window, &picture, 1);
    }
}
BENCHMARK(CopyAndSendReference)->Unit(benchmark::kMicrosecond);

// Write only: the picture's part of the window's surface filled and sent;
// no present can cost less. Each row is written from one black row (a few
// KB that stay in the first cache), by memcpy's cached stores, as the
// device writes: the streaming stores of SDL_FillRect and of rep stos pass
// the cache by, and the X server would then read the bytes from memory.
static void WriteAndSendReference(benchmark::State& state)
{
    SDL_Window* window;
    SDL_Surface* target = WindowSurface(window);
    if (!target) return state.SkipWithError("no window surface to write into");
    Present(true);
    const SDL_Rect picture = PictureRect(target);
    const size_t rowBytes = static_cast<size_t>(picture.w) * target->format->BytesPerPixel;
    const std::vector<uint8_t> black(rowBytes, 0);
    for (auto _ : state) {
        for (int y = 0; y < picture.h; ++y)
            std::memcpy(static_cast<uint8_t*>(target->pixels) + (picture.y + y) * target->pitch +
                            picture.x * target->format->BytesPerPixel,
                        black.data(), rowBytes);
        SDL_UpdateWindowSurfaceRects(window, &picture, 1);
    }
    Present(true); // the picture back for the benchmarks that follow
}
BENCHMARK(WriteAndSendReference)->Unit(benchmark::kMicrosecond);

// An animation as the time graphs run it (a segment, then a pause of 5 ms,
// 100 times), through the device's own pacing: the presents it sends per
// display refresh of 60 Hz.
static void AnimationPresentsPerRefresh(benchmark::State& state)
{
    double perRefresh = 0;
    for (auto _ : state) {
        const unsigned long before = PresentsSent();
        const int64_t start = DeviceClockMicros();
        for (int16_t i = 0; i < 100; ++i) {
            SetColor(static_cast<int16_t>(9 + i % 5));
            Line(static_cast<int16_t>(60 + 5 * i), 400, static_cast<int16_t>(64 + 5 * i), 402);
            Delay(5);
        }
        // n presents a refresh apart span n - 1 refreshes
        const unsigned long presents = PresentsSent() - before;
        perRefresh = (presents > 0 ? presents - 1 : 0) / ((DeviceClockMicros() - start) / 16'667.0);
    }
    state.counters["presents_per_refresh"] = perRefresh;
}
BENCHMARK(AnimationPresentsPerRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);

// A picture like the time graphs: frames, axes, curves and text.
static void DrawPicture()
{
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 639, 479);
    for (int panel = 0; panel < 3; ++panel) {
        const int top = 30 + 150 * panel;
        SetColor(7);
        Rectangle(60, top, 620, top + 130);
        Line(60, top + 65, 620, top + 65);
        SetColor(static_cast<int16_t>(10 + panel));
        for (int x = 60; x < 620; x += 4)
            Line(x, top + 65 + (x * 7 % 60) - 30, x + 4, top + 65 + ((x + 4) * 7 % 60) - 30);
        OutTextXY(300, top + 10, "X vs time");
    }
}

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fputs("platform_fill_bench: no X display (run it under Xvfb)\n", stderr);
        return 77;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) return 1;
    SDL_Rect display;
    if (SDL_GetDisplayBounds(0, &display) != 0) return 1;
    PlaceWindow(0, 0, display.w, display.h);
    DrawPicture();
    Delay(300); // the resize arrives and the window is laid out anew
    int x, y, width, height;
    WindowScreenRect(x, y, width, height);
    std::fprintf(stderr, "window %dx%d on a %dx%d display\n", width, height, display.w,
                 display.h); // stdout: the figures
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseWindow();
    return 0;
}
