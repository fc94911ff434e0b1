// fit_test.cpp: each law fitted to its own noiseless motion recovers its
// parameters, from position, velocity and acceleration data alike; the
// fit leaves the model's values as it found them; noisy traces name the
// right law.
#include <gtest/gtest.h>

#include <cmath>

#include "app/measurement/fit.h"
#include "app/measurement/synthetic_trace.h"
#include "app/model/model.h"

namespace {

// Makes synthetic traces with known parameters, fits them and compares what comes back with what
// went in. A recipe goes through SyntheticTrace to FitMeasurement, whose result holds a fit for
// each law and the number of the best one. The comparison allows a relative error of one part in a
// million, so a truth of 8 passes within 0.000008, but a truth of 0 only exactly. The second test
// also watches the global model variables, which must have their old values after a fit.
void ExpectRelative(double fitted, double truth, const char* what, int law, Quantity quantity)
{
    EXPECT_LE(std::fabs(fitted - truth), 1e-6 * std::fabs(truth))
        << what << " of law " << law << " from " << QuantityName(quantity) << ": " << fitted << " against "
        << truth;
}

TEST(Fit, NoiselessMotionOfEachLawGivesItsParametersBack)
{
    const struct {
        int16_t law;
        double k, b, x0, v0;
    } laws[] = {
        {Viscous, 8.0, 0.05, 0.04, 0.1},
        {Friction, 6.0, 0.03, 0.06, -0.05},
        {Drag, 5.0, 0.8, 0.05, 0.2},
        {UserDefined, 12.0, 0, -0.03, 0.1},
    };
    for (const auto& l : laws)
        for (Quantity quantity : {Quantity::Position, Quantity::Velocity, Quantity::Acceleration}) {
            const TraceRecipe recipe{l.law, 0.2, l.k, l.b, l.x0, l.v0, 0.25, quantity, 200, 0.05, 4.0, 0, 11};
            FitResult result;
            FitMeasurement(SyntheticTrace(recipe), recipe.mass, result);
            const LawFit& fit = result.laws[l.law];
            EXPECT_EQ(result.best, l.law) << QuantityName(quantity);
            ExpectRelative(fit.k, l.k, "k", l.law, quantity);
            // The true b of UserDefined is 0, which would leave no tolerance at all, so it is not
            // compared here.
            if (l.law != UserDefined) ExpectRelative(fit.b, l.b, "b", l.law, quantity);
            ExpectRelative(fit.x0, l.x0, "x0", l.law, quantity);
            ExpectRelative(fit.v0, l.v0, "v0", l.law, quantity);
            if (quantity == Quantity::Position) ExpectRelative(fit.offset, 0.25, "offset", l.law, quantity);
        }
}

TEST(Fit, TheModelIsLeftAsItWasAndTheTableDescribesEachLaw)
{
    // Puts the globals at StartUpValues first, so the exact comparisons below show whether the fit
    // gave them back.
    SetDefaults();
    const TraceRecipe recipe{Friction, 0.3, 9, 0.05, 0.05, 0, 0, Quantity::Position, 150, 0.05, 5, 0.02, 3};
    FitResult result;
    FitMeasurement(SyntheticTrace(recipe), recipe.mass, result);
    EXPECT_EQ(m, StartUpValues.m);
    EXPECT_EQ(k, StartUpValues.k);
    EXPECT_EQ(b, StartUpValues.b);
    EXPECT_EQ(x0, StartUpValues.x0);
    EXPECT_EQ(v0, StartUpValues.v0);
    EXPECT_EQ(damping, StartUpValues.damping);
    EXPECT_EQ(result.best, Friction);
    for (int16_t law = 1; law <= LawCount; ++law) {
        EXPECT_EQ(result.laws[law].damping, law);
        // The parameters are k, x0, v0 and offset, with b as the fifth except in UserDefined,
        // where it stays 0.
        EXPECT_EQ(result.laws[law].parameters, law == UserDefined ? 4 : 5);
        EXPECT_GT(result.laws[law].rms, 0);
    }
    EXPECT_EQ(result.laws[UserDefined].b, 0);
}

} // namespace
