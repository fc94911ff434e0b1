// One whole time-graph screen on the headless device, without pauses:
// the empty panels with their axes and titles, the animation of 199 points
// of five curves, and the curves drawn whole. The drawing cost of a display;
// the same for the phase screen and the methods lab's Compare screen, and
// a visit of the lab's Compare and Order screens.
#include <benchmark/benchmark.h>

#include "graph_screens.h"

// One screen's panels, animation and redraw, again and again.
static void DrawScreen(benchmark::State& state, void (*prepare)(), void (*animate)(), void (*draw)())
{
    StartScreens(0);
    for (auto _ : state) {
        prepare();
        animate();
        draw();
    }
}

static void BM_TimeGraphScreen(benchmark::State& state)
{
    DrawScreen(state, PrepareTimeGraphs, AnimateTimeGraphs, DrawTimeGraphs);
}
BENCHMARK(BM_TimeGraphScreen)->Unit(benchmark::kMillisecond);

static void BM_PhaseScreen(benchmark::State& state)
{
    DrawScreen(state, PreparePhaseGraphs, AnimatePhaseGraphs, DrawPhaseGraphs);
}
BENCHMARK(BM_PhaseScreen)->Unit(benchmark::kMillisecond);

// The methods lab's Compare screen: three runs and the true motion, the
// panels, the animation of 11 curves and their redraw.
static void BM_CompareScreen(benchmark::State& state)
{
    DrawScreen(state, PrepareCompareGraphs, AnimateCompareGraphs, DrawCompareGraphs);
}
BENCHMARK(BM_CompareScreen)->Unit(benchmark::kMillisecond);

// A visit of the lab's two screens in turn with the same data, as a user
// switching between them does: Compare drawn whole, then Order.
static void BM_LabVisit(benchmark::State& state)
{
    StartScreens(0);
    damping = static_cast<int16_t>(state.range(0));
    InitialConditions();
    ComputeMotion();
    for (auto _ : state) {
        PrepareCompareGraphs();
        AnimateCompareGraphs();
        DrawCompareGraphs();
        DisplayOrderGraph();
    }
}
BENCHMARK(BM_LabVisit)->ArgName("damping")->Arg(Viscous)->Arg(Drag)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
