// Probe for measure_idle.sh: runs the input screen's blinking wait (a
// polling pass of KeyPressed and a mouse read, or KeyPressed and an idle
// loop of 40 steps without a mouse; a blink after 1000 passes) in the
// window device for a number of seconds and prints the blink phase and the
// CPU used.   platform_idle_probe SECONDS mouse|nomouse
#include "platform/console.h"
#include "platform/graph.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

volatile int IdleSteps = 0; // the empty steps of the idle loop, kept by the compiler

static double CpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
    const bool mouse = !(argc > 2 && std::strcmp(argv[2], "nomouse") == 0);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) return 2;
    if (mouse) MouseReset(), MouseShowPointer();
    Delay(1000); // the window settles

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double cpuStart = CpuSeconds();
    std::vector<double> phases;
    Clock::time_point phaseStart = start;
    long passes = 0, counter = 0;
    bool phase = false;
    uint16_t buttons, x, y;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        ++passes, ++counter;
        if (KeyPressed()) ReadKey();
        if (mouse) {
            MouseReadState(buttons, x, y);
        } else {
            for (int step = 0; step < 40; ++step) IdleSteps = IdleSteps + 1;
        }
        if (counter > 1000) { // the blink: one cell redrawn
            if (mouse) MouseHidePointer();
            SetFillStyle(SolidFill, phase ? 7 : 1);
            Bar(100, 100, 107, 119);
            if (mouse) MouseShowPointer();
            phase = !phase;
            counter = 0;
            const Clock::time_point now = Clock::now();
            phases.push_back(std::chrono::duration<double>(now - phaseStart).count());
            phaseStart = now;
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    std::sort(phases.begin(), phases.end());
    double sum = 0;
    for (double p : phases) sum += p;
    const double mean = phases.empty() ? 0 : sum / phases.size();
    std::printf("%-8s %10.0f %10.3f %10.3f %10.3f %8.2f\n", mouse ? "mouse" : "nomouse", passes / wall, mean,
                phases.empty() ? 0 : phases.front(), phases.empty() ? 0 : phases.back(), 100 * cpu / wall);
    std::fflush(stdout);
    EndProgram(0);
}
