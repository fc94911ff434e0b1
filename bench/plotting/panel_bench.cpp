// One time-graph panel on the headless device: AutoScale (which draws the
// axes, tics and labels) and a 200-point DrawCurve. Goal: under 50 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/curve.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"
#include "toolkit/plotting/viewports.h"

namespace {

// Times the toolkit's scaling and curve drawing, together and apart, in one viewport. Each
// benchmark first opens graphics and defines viewport 1 here, then has FillMotion prepare the same
// 200 samples, and only then enters its timed loop, so neither step is measured.
void StartHeadless()
{
    HeadlessReset();
    // Static, so the address given to the log sink stays valid after this function returns.
    static std::string log;
    HeadlessSetLogSink(&log);
    std::string error;
    LoadScriptText("", error);
    StartGraphics();
    DefineViewport(1, 0.06, 1, 0.65, 0.93);
}

void FillMotion(DataVector& times, DataVector& positions)
{
    for (int i = 1; i <= 200; ++i) {
        // Samples start at index 1 and element 0 keeps its zero; times run from 0 at i = 1 to 9.95
        // at i = 200.
        times[i] = (i - 1) * 0.05;
        positions[i] = 0.8 * std::exp(-0.1 * times[i]) * std::cos(2.5 * times[i]);
    }
}

void BM_PanelAutoScaleAxesAndCurve(benchmark::State& state)
{
    StartHeadless();
    DataVector times{}, positions{};
    FillMotion(times, positions);
    for (auto _ : state) {
        UseViewport(1);
        SetColor(7);
        AutoScale(1, times, positions, 200);
        SetColor(10);
        DrawCurve(times, positions, 200);
    }
}
BENCHMARK(BM_PanelAutoScaleAxesAndCurve)->Unit(benchmark::kMicrosecond);

void BM_AutoScaleWithAxes(benchmark::State& state)
{
    StartHeadless();
    DataVector times{}, positions{};
    FillMotion(times, positions);
    for (auto _ : state) {
        UseViewport(1);
        AutoScale(1, times, positions, 200);
    }
}
BENCHMARK(BM_AutoScaleWithAxes)->Unit(benchmark::kMicrosecond);

void BM_DrawCurve200(benchmark::State& state)
{
    StartHeadless();
    DataVector times{}, positions{};
    FillMotion(times, positions);
    UseViewport(1);
    // Scaled once, ahead of the loop, so the axes and labels add nothing to the curve's time.
    AutoScale(1, times, positions, 200);
    for (auto _ : state) DrawCurve(times, positions, 200);
}
BENCHMARK(BM_DrawCurve200)->Unit(benchmark::kMicrosecond);

} // namespace
