// graph_screens.h: what the graph benchmarks start from: the headless
// device with its log kept in memory, the start-up data and display, the
// graph layout, and the given pause after each animated point.
//
// Depends on: graphs.h, model.h, headless.h, startup.h.
#pragma once

#include <cstdint>
#include <string>

#include "app/graphs/graphs.h"
#include "app/model/model.h"
#include "platform/headless/headless.h"
#include "toolkit/plotting/startup.h"

inline void StartScreens(int16_t pointDelay)
{
    HeadlessReset();
    static std::string log;
    HeadlessSetLogSink(&log);
    StartGraphics();
    SetDisplayDefaults();
    SetDefaults();
    DefineGraphLayout();
    timeDelay = pointDelay;
}
