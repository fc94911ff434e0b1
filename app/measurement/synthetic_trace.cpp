// synthetic_trace.cpp: synthetic measured traces (see synthetic_trace.h).
//
// Depends on: measurement.h, fit.h (the fitted law's values, which are the
// same true motions), the model (app/model/).
#include "app/measurement/synthetic_trace.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/measurement/fit.h"

Measurement SyntheticTrace(const TraceSpec& spec)
{
    std::mt19937 random(spec.seed);
    std::uniform_real_distribution<double> jitter(-spec.jitter, spec.jitter);
    Measurement trace;
    trace.file = "synthetic";
    trace.column = QuantityName(spec.quantity);
    trace.quantity = spec.quantity;
    for (double t = 0; t <= spec.duration; t += (1 + jitter(random)) / spec.rate) trace.times.push_back(t);
    LawFit law;
    law.damping = spec.law, law.k = spec.k, law.b = spec.b, law.x0 = spec.x0, law.v0 = spec.v0;
    law.offset = spec.quantity == Quantity::Position ? spec.offset : 0;
    trace.values = FittedValues(law, spec.quantity, spec.mass, trace.times);
    double largest = 0;
    for (double value : trace.values) largest = std::max(largest, std::fabs(value - law.offset));
    std::normal_distribution<double> noise(0, spec.noise * largest);
    if (spec.noise > 0)
        for (double& value : trace.values) value += noise(random);
    trace.columns = {trace.column};
    return trace;
}
