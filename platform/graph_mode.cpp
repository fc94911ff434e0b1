// graph_mode.cpp: start-up of graphics mode and its result codes. There is
// one adapter, a 640 x 480 surface in 16 colours reported as VGA; other
// adapter kinds asked for are shown on the same surface.
//
// Depends on graph.h, graph_state.h, surface.h, device.h.
#include "device.h"
#include "graph_state.h"
#include "platform/graph.h"
#include "platform/surface.h"

#include <cstdio>
#include <string>

static int16_t LastResult = grOk;   // kept until GraphResult reads it
static std::string DriverDirectory; // as the last InitGraph was given it

// Driver data is built in, so this name only appears in the file messages.
static const char* const DriverFileName = "VGA.DRV";

void DetectGraph(int16_t& driver, int16_t& mode)
{
    driver = VGA;
    mode = VGAHi;
}

void InitGraph(int16_t& driver, int16_t& mode, const char* driverPath)
{
    DriverDirectory = driverPath ? driverPath : ""; // nothing to load from it
    if (driver == Detect) DetectGraph(driver, mode);
    if (driver == VGA && (mode < 0 || mode > VGAHi)) {
        LastResult = grInvalidMode;
        return;
    }
    const int16_t opened = DeviceOpenDisplay();
    if (opened != grOk) {
        LastResult = opened;
        return;
    }
    ResetGraphicsState();
    SurfaceClearAll();
    LastResult = grOk;
}

const char* InitGraphDriverDirectory()
{
    return DriverDirectory.c_str();
}

int16_t GraphResult()
{
    const int16_t result = LastResult;
    LastResult = grOk;
    return result;
}

const char* GraphErrorMsg(int16_t code)
{
    static char text[80];
    switch (code) {
        case grOk: return "No error";
        case grNotDetected: return "Graphics hardware not detected";
        case grFileNotFound:
            std::snprintf(text, sizeof text, "Device driver file not found (%s)", DriverFileName);
            return text;
        case grInvalidDriver:
            std::snprintf(text, sizeof text, "Invalid device driver file (%s)", DriverFileName);
            return text;
        case grNoLoadMem: return "Not enough memory to load driver";
        case grInvalidMode: return "Invalid graphics mode for selected driver";
        default: std::snprintf(text, sizeof text, "Graphics error (%d)", code); return text;
    }
}

void RestoreCrtMode()
{
    DeviceCloseDisplay();
}
