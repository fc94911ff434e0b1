// headless_fixture.h: a fresh headless device whose log goes to a string,
// and a helper that loads a script the test expects to be taken.
#pragma once

#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <string>

class HeadlessFixture : public ::testing::Test {
protected:
    std::string log;
    void SetUp() override
    {
        HeadlessReset();
        HeadlessSetLogSink(&log);
    }
    void TearDown() override { HeadlessSetLogSink(nullptr); }
    void Load(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(LoadScriptText(text, error)) << error;
    }
};
