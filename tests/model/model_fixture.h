// model_fixture.h: every model test starts from the program's start-up state,
// because the model's parameters and tables are global.
#pragma once

#include <gtest/gtest.h>

#include "app/model/model.h"
#include "tests/support/data_screen_values.h"

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaults(); }

    // The values the data screen shows before it is first edited.
    static void UseDataScreenValues()
    {
        const ParameterValues& first = DataScreenFirstValues;
        m = first.m;
        k = first.k;
        b = first.b;
        dt = first.dt;
        x0 = first.x0;
        v0 = first.v0;
    }
};
