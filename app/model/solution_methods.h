// solution_methods.h: the table of the solution methods, the one place that
// says which methods there are. Everything that switches on the setting
// `method` reads it: ComputePoint's step, the methods lab's runs, curves
// and legends, the preset language's codes and the convergence table's
// columns. A method is added by a row here and its step (integration.cpp).
//
// Depends on: model.h (the method codes and the steps).
#pragma once

#include <cstdint>
#include <iterator>

#include "app/model/model.h"

// The shape of the model's steps (EulerStep, Rk2Step, Rk4Step).
using StepFunction = void (*)(double x, double v, double t, double a, double step, double& xNew, double& vNew,
                              double& tNew, double& aNew);

struct SolutionMethod {
    int16_t code;      // the setting `method`; the rows hold 1, 2, 3 ... in order
    const char* name;  // as the options screen, the lab's legends and the preset's codes name it
    StepFunction step; // one step of dt, as integration.cpp's steps
    int16_t colour;    // colour number (0..15) of its curves in the methods lab
};

inline constexpr SolutionMethod SolutionMethods[] = {
    {Euler, "Euler", EulerStep, 12}, // light red
    {RK2, "RK2", Rk2Step, 14},       // yellow
    {RK4, "RK4", Rk4Step, 10},       // light green
};
constexpr int16_t MethodCount = static_cast<int16_t>(std::size(SolutionMethods)); // codes 1..MethodCount

// The row of code, or nullptr for a code without a method.
constexpr const SolutionMethod* FindSolutionMethod(int16_t code)
{
    return code >= 1 && code <= MethodCount ? &SolutionMethods[code - 1] : nullptr;
}

constexpr bool MethodCodesRunInOrder()
{
    for (int16_t n = 0; n < MethodCount; ++n)
        if (SolutionMethods[n].code != n + 1) return false;
    return true;
}
static_assert(MethodCodesRunInOrder(), "the rows of SolutionMethods hold the codes 1, 2, 3 ... in order");
