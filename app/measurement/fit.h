// fit.h: each damping law fitted to a measurement by least squares, through
// the methods lab's true motion of that law (exact for viscous, friction and
// none; the RK4 reference for drag) evaluated at the measured times, and the
// laws compared by AIC.
//
// Depends on: the model (app/model/: the laws' true motions, read through the
// model's parameters, which a fit puts back as it found them), measurement.h,
// signal.h, Eigen's LevenbergMarquardt module.
//
// The mass is given (a spring's mass is weighed; the motion alone fixes only
// k/m and b/m). Fitted: k, b (not for the law without damping), x0 and v0 at
// the first sample, and for position data the rest position's reading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/measurement/measurement.h"
#include "app/model/damping_laws.h"

constexpr int16_t LawCount = DampingLawCount; // every law of the table is fitted

struct LawFit {
    int16_t damping = 0; // the law's code, 1..4
    double k = 0, b = 0; // N/m, the law's coefficient
    double x0 = 0, v0 = 0;
    double offset = 0;   // the rest position's reading (m); 0 unless position data
    double rms = 0;      // root mean square residual, in the measured unit
    double aic = 0;      // n ln(RSS/n) + 2p
    int parameters = 0;  // p
    int evaluations = 0; // of the model, for the benchmark
};

struct FitResult {
    std::array<LawFit, LawCount + 1> laws; // entries 1..4 by law code
    int16_t best = 0;                      // the law of the lowest AIC
};

// The four laws fitted to the measurement with mass m (kg).
void FitMeasurement(const Measurement& measurement, double mass, FitResult& result);
// What a fitted law gives for the measured quantity at `sampleTimes` (s from the
// first sample), offset included.
std::vector<double> FittedValues(const LawFit& fit, Quantity quantity, double mass,
                                 const std::vector<double>& sampleTimes);
// The fitted law's position and velocity at `sampleTimes`, without the offset.
void FittedMotion(const LawFit& fit, double mass, const std::vector<double>& sampleTimes,
                  std::vector<double>& x, std::vector<double>& v);
// value with `digits` significant digits (1..17), the same in every locale,
// "-" for one that is not finite: for the Fit screen's table.
std::string SignificantText(double value, int digits);
