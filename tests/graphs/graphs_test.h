// graphs_fixture.h: the graph screens on the headless device with the
// start-up motion, and a few ways to look at the pixels and the message bar.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphs/graphs.h"
#include "app/model/model.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/startup.h"

struct ScreenBox {
    int left, top, right, bottom;
}; // screen pixels, edges included

inline std::vector<std::string> shownMessages;

inline void RecordMessage(const std::string& text)
{
    shownMessages.push_back(text);
}

class GraphScreens : public ::testing::Test {
protected:
    std::string log;

    // script: headless input, loaded before graphics start (so "nomouse" counts).
    void Start(const std::string& script = "")
    {
        HeadlessReset();
        HeadlessSetLogSink(&log);
        std::string error;
        ASSERT_TRUE(LoadScriptText(script, error)) << error;
        StartGraphics();
        SetDisplayDefaults();
        SetDefaults();
        DefineGraphLayout();
        shownMessages.clear();
        MessageObserver = RecordMessage;
    }

    void SetUp() override { Start(); }
    void TearDown() override { MessageObserver = nullptr; }
};

inline int Pixel(int x, int y)
{
    return SurfacePixels()[y * SurfaceWidth + x];
}

inline int CountColour(const ScreenBox& box, int colour)
{
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) count += Pixel(x, y) == colour;
    return count;
}

inline std::vector<uint8_t> Screen()
{
    return std::vector<uint8_t>(SurfacePixels(), SurfacePixels() + SurfaceWidth * SurfaceHeight);
}

// The motion recomputed from the current parameters.
inline void Recompute()
{
    InitialConditions();
    ComputeMotion();
}
