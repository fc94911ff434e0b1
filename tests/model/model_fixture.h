// model_fixture.h: every model test starts from the program's start-up state,
// because the model's parameters and tables are global.
#pragma once

#include <gtest/gtest.h>

#include "app/model/model.h"

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaults(); }

    // The values the data screen shows before it is first edited.
    static void UseDataScreenValues()
    {
        m = 0.2;
        k = 0.8;
        b = 0.0;
        dt = 0.1;
        x0 = 0.5;
        v0 = 0.0;
    }
};
