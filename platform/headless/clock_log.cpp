// clock_log.cpp: the headless device's virtual clock and log (see
// clock_log.h).
//
// Depends on clock_log.h, headless.h.
#include "platform/headless/clock_log.h"
#include "platform/headless/headless.h"

#include <cstdio>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
static uint64_t VirtualMicros = 0;     // since the reset
static std::string* LogSink = nullptr; // nullptr: standard output

// ---------------------------------------------------------------------------
// Device side (clock_log.h)
// ---------------------------------------------------------------------------
uint64_t VirtualTimeMicros()
{
    return VirtualMicros;
}

uint64_t VirtualSleepUntil(uint64_t untilMicros)
{
    // Compared before subtracting, as the unsigned difference would wrap for a time already past:
    // with the clock at 5000, until 3000 sleeps 0 and until 7500 sleeps 2500.
    const uint64_t slept = untilMicros > VirtualMicros ? untilMicros - VirtualMicros : 0;
    VirtualMicros += slept;
    return slept;
}

void LogText(const std::string& text)
{
    if (LogSink) {
        *LogSink += text;
        return;
    }
    // Stops at a NUL byte, which the sink above would keep; DeviceExit flushes what stdout still
    // buffers.
    std::fputs(text.c_str(), stdout);
}

void ClockLogReset()
{
    VirtualMicros = 0;
    // HeadlessReset comes through here, so a sink must be set again after it.
    LogSink = nullptr;
}

// ---------------------------------------------------------------------------
// Public functions (headless.h)
// ---------------------------------------------------------------------------
void HeadlessLogLine(const std::string& text)
{
    LogText(text + "\n");
}
void HeadlessSetLogSink(std::string* sink)
{
    // Only the pointer is kept: the string must outlive its use as the sink.
    LogSink = sink;
}
uint64_t VirtualTimeMs()
{
    // Rounds down: 1999 microseconds are 1 ms.
    return VirtualMicros / 1000;
}
