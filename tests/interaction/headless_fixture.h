// A fresh headless device per test: graphics started, the log kept in a
// string, messages recorded, and a run that would wait for ever (the device
// ends it after 10 s of virtual time) turned into a test failure.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/input.h" // MousePointerVisible: the driver's show/hide count
#include "platform/surface.h"
#include "toolkit/plotting/controls.h"
#include "toolkit/plotting/startup.h"

struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int16_t code) : std::runtime_error("program ended with " + std::to_string(code)) {}
};

inline std::vector<std::string> ShownMessages;

class HeadlessTest : public testing::Test {
protected:
    std::string log;

    void SetUp() override
    {
        HeadlessReset();
        HeadlessSetLogSink(&log);
        HeadlessSetExitHandler([](int16_t code) { throw ProgramEnded(code); });
        ShownMessages.clear();
        MessageObserver = [](const std::string& text) { ShownMessages.push_back(text); };
    }

    void TearDown() override
    {
        MessageObserver = nullptr;
        HeadlessSetLogSink(nullptr);
    }

    // Loads the script, then starts graphics (the script may say nomouse).
    void Start(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(LoadScriptText(script, error)) << error;
        StartGraphics();
    }

    // Read from the surface, so a look during a run leaves the viewport alone.
    static int16_t ScreenPixel(int x, int y) { return SurfacePixels()[y * SurfaceWidth + x]; }
};
