// Cost of drawing on the surface: clearing the screen, 1000 lines, 100
// lines of text.
#include "platform/graph.h"
#include "platform/headless/headless.h"

#include <benchmark/benchmark.h>

#include <string>

// Times four kinds of drawing on the headless surface. Each benchmark opens graphics here before
// its loop, so start-up stays out of the measured time.
static void StartGraphics()
{
    HeadlessReset();
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
}

static void ClearScreen(benchmark::State& state)
{
    StartGraphics();
    for (auto _ : state) ClearViewPort();
}
BENCHMARK(ClearScreen);

static void ThousandLines(benchmark::State& state)
{
    StartGraphics();
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            SetColor(static_cast<int16_t>(i & 15));
            // The modulo keeps x within 0..639: i = 639 runs from (639,0) to (0,479), and i = 640
            // starts again at x = 0.
            Line(static_cast<int16_t>(i % 640), 0, static_cast<int16_t>(639 - i % 640), 479);
        }
}
BENCHMARK(ThousandLines);

static void HundredLinesOfText(benchmark::State& state)
{
    StartGraphics();
    const std::string line(79, 'M');
    // Rows repeat after 60, so y stays within 0..472.
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) OutTextXY(0, static_cast<int16_t>((i % 60) * 8), line.c_str());
}
BENCHMARK(HundredLinesOfText);

static void FilledViewportFrame(benchmark::State& state)
{ // ShowViewport's FillPoly of a panel
    StartGraphics();
    const PointType corners[4] = {{0, 0}, {0, 200}, {300, 200}, {300, 0}};
    // FillPoly fills rows 0 to 199, then outlines all four sides.
    for (auto _ : state) FillPoly(4, corners);
}
BENCHMARK(FilledViewportFrame);
