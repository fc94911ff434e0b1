// motion_bench.cpp: InitialConditions + ComputeMotion, the work done after
// every accepted data screen, for each solution method. Goal: a whole
// RK4 motion in under 10 microseconds.
#include <benchmark/benchmark.h>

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
