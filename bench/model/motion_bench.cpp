// motion_bench.cpp: InitialConditions + ComputeMotion, the work done after
// every accepted data screen, for each solution method. Goal: a whole
// RK4 motion in under 10 microseconds. And the methods lab's Order
// figures (ComputeConvergence: 3 x 12 537 steps and the true motion), at
// the start-up data and for drag (its RK4 reference at dt/256). Goal: 5 ms.
#include <benchmark/benchmark.h>

#include "app/model/convergence.h"
#include "app/model/model.h"

static void BM_Motion(benchmark::State& state)
{
    SetDefaults();
    method = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        InitialConditions();
        ComputeMotion();
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Motion)->ArgName("method")->Arg(Euler)->Arg(RK2)->Arg(RK4)->Unit(benchmark::kMicrosecond);

static void BM_OrderFigures(benchmark::State& state)
{
    SetDefaults();
    damping = static_cast<int16_t>(state.range(0));
    InitialConditions();
    static ConvergenceTable table;
    for (auto _ : state) {
        ComputeConvergence(table);
        benchmark::DoNotOptimize(table.slopes.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OrderFigures)->ArgName("damping")->Arg(Viscous)->Arg(Drag)->Unit(benchmark::kMillisecond);
