// Time to write F12's export (the screen as PNG and the motion as CSV, each
// written safely: a temporary file, synced to the disk, renamed) into a
// folder of the system's temporary folder, on the headless device with
// the time graphs' kind of picture on the screen.
#include "app/model/model.h"
#include "app/programs/export.h"
#include "platform/console.h"
#include "platform/graph.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

static std::string Folder;

static void WriteTheExport(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        const ExportResult result = WriteExport(Folder, "pendravik-bench-" + std::to_string(n++ % 4));
        if (!result.saved) state.SkipWithError(result.error.c_str());
        state.PauseTiming();
        std::remove(result.pngPath.c_str());
        std::remove(result.csvPath.c_str());
        state.ResumeTiming();
    }
}
BENCHMARK(WriteTheExport)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetDefaults();
    for (int16_t panel = 0; panel < 3; ++panel) { // frames and curves, as on the time graphs
        SetColor(7);
        Rectangle(60, static_cast<int16_t>(30 + 150 * panel), 620, static_cast<int16_t>(160 + 150 * panel));
        SetColor(static_cast<int16_t>(10 + panel));
        for (int16_t x = 60; x < 620; x += 4)
            Line(x, static_cast<int16_t>(95 + 150 * panel + x % 50 - 25), static_cast<int16_t>(x + 4),
                 static_cast<int16_t>(95 + 150 * panel + (x + 4) % 50 - 25));
    }
    char name[] = "/tmp/pendravik_export_bench_XXXXXX";
    if (!mkdtemp(name)) return 1;
    Folder = name;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rmdir(name);
    return 0;
}
