// fit_bench.cpp: how well and how fast the four laws are fitted.
//
//   pendravik_fit_bench [TRACES]      (default 100 traces a law)
//
// Identification: TRACES synthetic traces for each of viscous, friction and
// drag (synthetic_trace.h): five oscillations, 2 % Gaussian noise of the
// swing, a mass of 0.1 to 0.5 kg, k for periods of 0.3 to 3 s, b for a loss
// of 35 to 65 % of the swing over the five, a swing of 2 to 10 cm at a
// random phase, sampled at 100 to 500 Hz with 5 % jitter; position,
// velocity and acceleration data in turn. Counted: which law had the
// lowest AIC (the confusion table), and whether the fitted sqrt(k/m) is
// within 1 % of the truth. Speed: the four fits of 2 000 samples of
// acceleration, the median of 9 runs for each law's trace. Prints one JSON
// object, which bench/run reads.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "app/measurement/fit.h"
#include "app/measurement/synthetic_trace.h"
#include "app/model/model.h"

static TraceRecipe RandomTrace(int16_t law, int index, std::mt19937& random)
{
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    TraceRecipe recipe{};
    recipe.law = law;
    recipe.mass = uniform(0.1, 0.5);
    const double period = std::exp(uniform(std::log(0.3), std::log(3.0)));
    const double omega = 2 * std::numbers::pi / period;
    recipe.k = recipe.mass * omega * omega;
    const double amplitude = uniform(0.02, 0.10), phase = uniform(0, 2 * std::numbers::pi);
    const double loss = uniform(0.35, 0.65), span = 5 * period;
    if (law == Viscous)
        recipe.b = -2 * recipe.mass * std::log(1 - loss) / span;
    else if (law == Friction)
        recipe.b = recipe.k * amplitude * loss / 20;
    else
        recipe.b = (1 / (1 - loss) - 1) * 3 * std::numbers::pi * recipe.mass / (amplitude * 4 * omega * span);
    recipe.x0 = amplitude * std::cos(phase);
    recipe.v0 = -amplitude * omega * std::sin(phase);
    recipe.offset = uniform(-0.5, 0.5);
    recipe.quantity = index % 3 == 0   ? Quantity::Position
                      : index % 3 == 1 ? Quantity::Velocity
                                       : Quantity::Acceleration;
    recipe.rate = uniform(100, 500);
    recipe.jitter = 0.05;
    recipe.duration = span;
    recipe.noise = 0.02;
    recipe.seed = uint32_t(random());
    return recipe;
}

static double FitMilliseconds(int16_t law)
{
    TraceRecipe recipe{law,  0.2,  8,   law == Viscous ? 0.04 : law == Friction ? 0.02 : 0.6,
                       0.05, 0,    0,   Quantity::Acceleration,
                       400,  0.05, 5.0, 0.02,
                       7};
    const Measurement trace = SyntheticTrace(recipe);
    std::vector<double> times;
    for (int run = 0; run < 9; ++run) {
        FitResult result;
        const auto start = std::chrono::steady_clock::now();
        FitMeasurement(trace, recipe.mass, result);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int main(int argc, char** argv)
{
    const int traces = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    std::mt19937 random(2026);
    int confusion[4][5] = {};
    int omegaGood[4] = {};
    for (int16_t law = Viscous; law <= Drag; ++law)
        for (int i = 0; i < traces; ++i) {
            const TraceRecipe recipe = RandomTrace(law, i, random);
            FitResult result;
            FitMeasurement(SyntheticTrace(recipe), recipe.mass, result);
            ++confusion[law][result.best];
            const double fitted = std::sqrt(result.laws[law].k / recipe.mass),
                         truth = std::sqrt(recipe.k / recipe.mass);
            if (std::fabs(fitted / truth - 1) <= 0.01) ++omegaGood[law];
        }
    std::printf("{\"traces\": %d, \"confusion\": [", traces);
    for (int law = 1; law <= 3; ++law)
        std::printf("%s[%d, %d, %d, %d]", law > 1 ? ", " : "", confusion[law][1], confusion[law][2],
                    confusion[law][3], confusion[law][4]);
    std::printf("], \"omega_within_1pct\": [%d, %d, %d], \"fit_ms\": [%.3f, %.3f, %.3f, %.3f]}\n",
                omegaGood[1], omegaGood[2], omegaGood[3], FitMilliseconds(Viscous), FitMilliseconds(Friction),
                FitMilliseconds(Drag), FitMilliseconds(UserDefined));
    return 0;
}
