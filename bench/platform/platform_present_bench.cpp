// Cost of one present of the surface in the window device (palette
// conversion and whole-pixel scaling into the window), with SDL's dummy
// video driver: the whole screen, and one changed cell.
#include "platform/graph.h"
#include "platform/sdl/window.h"
#include "platform/surface.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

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

static void PresentBlinkingCell(benchmark::State& state)
{ // one 8 x 16 cell changed
    for (auto _ : state) {
        SetFillStyle(SolidFill, 7);
        Bar(100, 100, 107, 115);
        Present(false);
    }
}
BENCHMARK(PresentBlinkingCell)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0); // chosen explicitly, as a windowless run must
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
