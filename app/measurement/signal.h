// signal.h: what a sampled oscillation shows by itself: where it crosses
// its centre (with a dead band against noise) and its turning points, for
// the check that a measurement swings at all and for the fit's first guess.
//
// Depends on: nothing but the standard library.
#pragma once

#include <cstddef>
#include <vector>

// Times at which values cross `centre`: each counted once the signal has
// left a band of half-width `band` about it on the other side, at the
// interpolated time of its last change of sign before that.
std::vector<double> CentreCrossings(const std::vector<double>& times, const std::vector<double>& values,
                                    double centre, double band);
// The crossings about the mean, the band a tenth of the half range.
std::vector<double> MeanCrossings(const std::vector<double>& times, const std::vector<double>& values);

struct TurningPoint {
    double time;      // s
    double deviation; // |value - centre| at the largest sample between two crossings
};
// The largest deviation from `centre` between each two successive crossings.
std::vector<TurningPoint> TurningPoints(const std::vector<double>& times, const std::vector<double>& values,
                                        double centre, const std::vector<double>& crossings);
double Mean(const std::vector<double>& values);
