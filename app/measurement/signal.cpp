// signal.cpp: centre crossings and turning points of a sampled oscillation
// (see signal.h).
//
// Depends on: nothing but the standard library.
#include "app/measurement/signal.h"

#include <algorithm>
#include <cmath>

// Finds where a sampled signal changes sides of a centre value and how far it swings in between.
// MeanCrossings takes the centre from Mean and a band from the range of the values, then leaves
// the search to CentreCrossings. The resulting times go to TurningPoints as interval bounds, with
// the same centre passed in again.
double Mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values) sum += value;
    return values.empty() ? 0 : sum / double(values.size());
}

std::vector<double> CentreCrossings(const std::vector<double>& times, const std::vector<double>& values,
                                    double centre, double band)
{
    std::vector<double> crossings;
    int side = 0;           // -1 below the band, +1 above, 0 not yet left it
    double lastChange = -1; // interpolated time of the last change of sign
    for (size_t i = 0; i < values.size(); ++i) {
        const double d = values[i] - centre;
        if (i > 0) {
            const double before = values[i - 1] - centre;
            // Zero counts as not negative, so the two deviations differ here and the division is
            // never by 0. Deviations -1 and 3 give f = 0.25, a quarter of the way between the
            // samples.
            if ((before < 0) != (d < 0)) {
                const double f = before / (before - d);
                lastChange = times[i - 1] + f * (times[i] - times[i - 1]);
            }
        }
        const int now = d > band ? 1 : d < -band ? -1 : 0;
        // Samples inside the band leave `side` alone, so wavering there moves lastChange but adds
        // no crossing.
        if (now == 0 || now == side) continue;
        if (side != 0 && lastChange >= 0) crossings.push_back(lastChange);
        side = now;
    }
    return crossings;
}

std::vector<double> MeanCrossings(const std::vector<double>& times, const std::vector<double>& values)
{
    if (values.empty()) return {};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return CentreCrossings(times, values, Mean(values), (*high - *low) / 20);
}

std::vector<TurningPoint> TurningPoints(const std::vector<double>& times, const std::vector<double>& values,
                                        double centre, const std::vector<double>& crossings)
{
    std::vector<TurningPoint> points;
    size_t i = 0;
    for (size_t c = 1; c < crossings.size(); ++c) {
        // -1 is below any real deviation: a sample exactly on the centre still counts, and an
        // interval without samples is recognised below and skipped.
        TurningPoint best{0, -1};
        // `i` carries on from the previous interval, so both times and crossings must be
        // ascending.
        for (; i < values.size() && times[i] < crossings[c]; ++i) {
            if (times[i] <= crossings[c - 1]) continue;
            const double deviation = std::fabs(values[i] - centre);
            if (deviation > best.deviation) best = {times[i], deviation};
        }
        if (best.deviation >= 0) points.push_back(best);
    }
    return points;
}
