// blink_probe: an input screen in the real window, measured while nobody
// types. A watcher thread samples the cursor cell on the surface every
// millisecond and reads the main thread's CPU time from /proc; after the
// measuring time it prints a table and ends the process.
//
// Usage: blink_probe [seconds]   (default 6; run under a display, e.g. Xvfb)
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/surface.h"
#include "toolkit/interaction/input_screen.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"

using Clock = std::chrono::steady_clock;

static std::atomic<long> MainThreadId{0};

// utime + stime of one thread, in clock ticks.
static long ThreadTicks(long tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// The first cell of field 1 (row 2, column 5) in an InputPort with top 38.
static int CursorPixel()
{
    const volatile uint8_t* pixels = SurfacePixels();
    return pixels[(38 + 23) * SurfaceWidth + 35];
}

static void Watch(double seconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the screen come up
    const long tid = MainThreadId.load();
    const long ticksStart = ThreadTicks(tid);
    const auto start = Clock::now();
    std::vector<double> flips; // seconds since start at each change of the cell
    int last = CursorPixel();
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int now = CursorPixel();
        if (now != last) flips.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        last = now;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = double(ThreadTicks(tid) - ticksStart) / double(sysconf(_SC_CLK_TCK));

    std::vector<double> phases;
    for (size_t i = 1; i < flips.size(); ++i) phases.push_back(flips[i] - flips[i - 1]);
    std::sort(phases.begin(), phases.end());
    std::printf("| measure | value | goal |\n|---|---|---|\n");
    if (phases.empty()) {
        std::printf("| blink phase | no blink seen | 0.3-0.7 s |\n");
    } else {
        std::printf("| blink phase, median of %zu | %.3f s | 0.3-0.7 s |\n", phases.size(),
                    phases[phases.size() / 2]);
        std::printf("| blink phase, min..max | %.3f..%.3f s | |\n", phases.front(), phases.back());
    }
    std::printf("| CPU of the editing loop | %.2f %% of one core over %.1f s | < 2 %% |\n",
                100.0 * cpu / wall, wall);
    std::fflush(stdout);
    std::_Exit(0);
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 6.0;
    MainThreadId = static_cast<long>(syscall(SYS_gettid));
    StartGraphics();
    DefineInputPort(0, 1, 0, 0.92);
    for (auto& line : ScreenLines) line.clear();
    ScreenLines[2] = "\"A\" 12345 \"B\" xy@";
    ScreenLines[3] = "\"C\" #t 0.2++";
    InputScreen screen;
    BuildInputScreen(screen, 3);
    std::thread watcher(Watch, seconds);
    watcher.detach();
    RunInputScreen(screen); // the watcher ends the process
    return 0;
}
