// data_screen_values.h: the values the data screen shows before its first
// visit (m, k, b, dt, x0, v0), kept once for the tests: the shell's tests
// check that the screen reads back as these, the model's tests compute with
// them.
//
// Depends on nothing.
#pragma once

struct ParameterValues {
    double m, k, b, dt, x0, v0;
};

constexpr ParameterValues DataScreenFirstValues = {0.2, 0.8, 0.0, 0.1, 0.5, 0.0};
