// The time-graph animation at the start-up delay (199 pauses of 5 ms, on
// the headless device's virtual clock), drawn alone and drawn while it is
// recorded as a GIF: the difference, over the frames, is what a recorded
// frame costs (its comparison, encoding and writing, the file's start and
// end shared out). The counter "frames" says how many frames it took.
// The file goes to /dev/shm where there is one (see ScratchFolder).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graph_screens.h"
#include "platform/gif_record.h"
#include "platform/headless/headless.h"

static void Animate()
{
    PrepareTimeGraphs();
    AnimateTimeGraphs();
    DrawTimeGraphs();
}

// The images in a GIF file, found by walking its blocks.
static int FramesIn(const std::string& path)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return 0;
    std::vector<unsigned char> bytes;
    for (int c; (c = std::fgetc(in)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(in);
    if (bytes.size() < 13) return 0;
    size_t at = 13 + ((bytes[10] & 0x80) ? 3u << ((bytes[10] & 7) + 1) : 0);
    auto skipSubBlocks = [&] {
        while (at < bytes.size() && bytes[at] != 0) at += bytes[at] + 1u;
        ++at;
    };
    int frames = 0;
    while (at < bytes.size() && bytes[at] != 0x3B) {
        if (bytes[at] == 0x21) {
            at += 2;
        } else if (bytes[at] == 0x2C) {
            ++frames;
            at +=
                10 + ((bytes[at + 9] & 0x80) ? 3u << ((bytes[at + 9] & 7) + 1) : 0) + 1; // and the code size
        } else {
            return frames;
        }
        skipSubBlocks();
    }
    return frames;
}

// In memory where there is /dev/shm: the figure is then what the frames
// cost, not the one sync of the file to a disk at the end, which on a busy
// disk takes longer than all the frames.
static std::string ScratchFolder()
{
    struct stat info {};
    if (stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

static void BM_TimeGraphAnimation(benchmark::State& state)
{
    StartScreens(5);
    for (auto _ : state) Animate();
}
BENCHMARK(BM_TimeGraphAnimation)->Unit(benchmark::kMillisecond);

static void BM_TimeGraphAnimationRecorded(benchmark::State& state)
{
    StartScreens(5);
    const std::string path =
        ScratchFolder() + "/pendravik_recording_bench_" + std::to_string(getpid()) + ".gif";
    std::string error;
    for (auto _ : state) {
        if (!GifRecordStart(path, VirtualTimeMs(), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        Animate();
        if (!GifRecordStop(VirtualTimeMs(), error)) state.SkipWithError(error.c_str());
    }
    state.counters["frames"] = FramesIn(path);
    std::remove(path.c_str());
}
BENCHMARK(BM_TimeGraphAnimationRecorded)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
