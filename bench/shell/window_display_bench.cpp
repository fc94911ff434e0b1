// window_display_bench.cpp: wall time of whole graph displays in the real
// window (run it under Xvfb or on a desktop), against the pauses they must
// take: 199 x timeDelay ms. Prints one table row per display kind and delay.
//
// Depends on: the shell's DisplayGraphs, the model, the graph layout, the
// toolkit's start-up and the SDL2 device (chosen at link time).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/graphs/graphs.h"
#include "app/model/model.h"
#include "app/shell/shell.h"
#include "platform/console.h"
#include "toolkit/plotting/startup.h"

static const int Repeats = 5;

// Median wall milliseconds of Repeats displays of one kind.
static double MedianDisplayMs(int16_t kind)
{
    std::vector<double> times;
    for (int run = 0; run < Repeats; ++run) {
        const auto start = std::chrono::steady_clock::now();
        DisplayGraphs(kind);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        times.push_back(spent.count());
    }
    std::sort(times.begin(), times.end());
    return times[Repeats / 2];
}

int main()
{
    StartGraphics();
    SetDisplayDefaults();
    SetDefaults();
    DefineGraphLayout();
    std::printf("%-12s %6s %10s %10s %9s\n", "display", "delay", "pauses ms", "wall ms", "over %");
    for (int16_t kind : {int16_t{1}, int16_t{2}}) {
        for (int16_t delay : {int16_t{5}, int16_t{0}}) {
            timeDelay = delay;
            const double pauses = 199.0 * delay;
            const double wall = MedianDisplayMs(kind);
            const double over = pauses > 0 ? 100.0 * (wall - pauses) / pauses : 0.0;
            std::printf("%-12s %6d %10.1f %10.1f %9.2f\n", kind == 1 ? "time graphs" : "phase plot", delay,
                        pauses, wall, over);
        }
    }
    std::fflush(stdout);
    EndGraphics();
    EndProgram(0);
}
