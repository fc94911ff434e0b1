// synthetic_trace.cpp: synthetic measured traces (see synthetic_trace.h).
//
// Depends on: measurement.h, fit.h (the fitted law's values, which are the
// same true motions), the model (app/model/).
#include "app/measurement/synthetic_trace.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/measurement/fit.h"

// Builds a measurement from a recipe: uneven sample times first, then the law's exact values at
// those times, then noise scaled to their swing. One generator seeded from the recipe supplies the
// jitter and then the noise, so the order of the draws is part of the result.
Measurement SyntheticTrace(const TraceRecipe& recipe)
{
    std::mt19937 random(recipe.seed);
    std::uniform_real_distribution<double> jitter(-recipe.jitter, recipe.jitter);
    Measurement trace;
    trace.file = "synthetic";
    trace.column = QuantityName(recipe.quantity);
    trace.quantity = recipe.quantity;
    // At rate 100 and jitter 0.1 the gaps lie between 9 and 11 ms; a jitter below 1 keeps the
    // times increasing.
    for (double t = 0; t <= recipe.duration; t += (1 + jitter(random)) / recipe.rate)
        trace.times.push_back(t);
    LawFit law;
    law.damping = recipe.law, law.k = recipe.k, law.b = recipe.b, law.x0 = recipe.x0, law.v0 = recipe.v0;
    law.offset = recipe.quantity == Quantity::Position ? recipe.offset : 0;
    trace.values = FittedValues(law, recipe.quantity, recipe.mass, trace.times);
    double largest = 0;
    // Taken before any noise is added and without the offset, so a shifted trace gets the same
    // noise.
    for (double value : trace.values) largest = std::max(largest, std::fabs(value - law.offset));
    std::normal_distribution<double> noise(0, recipe.noise * largest);
    if (recipe.noise > 0)
        for (double& value : trace.values) value += noise(random);
    trace.columns = {trace.column};
    return trace;
}
