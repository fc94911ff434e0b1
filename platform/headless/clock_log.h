// clock_log.h: the headless device's virtual clock and its log, which the
// device and the script's application both use. Internal to the headless
// device; the log's public part is in headless.h (HeadlessLogLine,
// HeadlessSetLogSink, VirtualTimeMs).
//
// Depends on nothing.
#pragma once

#include <cstdint>
#include <string>

uint64_t VirtualTimeMicros(); // since the reset
uint64_t VirtualSleepUntil(
    uint64_t untilMicros);             // the clock moved on to untilMicros (never back); the time slept
void LogText(const std::string& text); // to the log as it is (console text)
void ClockLogReset();                  // clock 0, log to standard output
