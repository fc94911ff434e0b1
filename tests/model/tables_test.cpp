// tables_test.cpp: the tables of damping laws and solution methods. Each
// law's row says how its motion is known; the row must fit its force, and
// the true motion it gives must be where fine RK4 goes, so that a law is
// called exact only when it is.
#include <cmath>

#include "app/model/convergence.h"
#include "app/model/damping_laws.h"
#include "app/model/exact_motion.h"
#include "app/model/solution_methods.h"
#include "model_fixture.h"

using TablesTest = ModelTest;

static MotionSamples truth, fine; // large records: kept off the stack

TEST_F(TablesTest, EachLawsKindOfTrueMotionFitsItsForce)
{
    for (const DampingLaw& law : DampingLaws) {
        SCOPED_TRACE(law.name);
        EXPECT_EQ(law.linearCoefficient != nullptr, law.trueMotion == TrueMotionKind::ClosedForm)
            << "a coefficient exactly where the motion is the closed form";
        damping = law.code;
        for (const double coefficient : {0.0, 0.1, 2.5})
            for (const double v : {-3.0, -0.2, 0.0, 1e-300, 0.7}) {
                b = coefficient;
                const double force = law.force(0.4, v, 1.5);
                switch (law.trueMotion) {
                    case TrueMotionKind::ClosedForm:
                        EXPECT_DOUBLE_EQ(force, -law.linearCoefficient() * v) << "b " << b << " v " << v;
                        break;
                    case TrueMotionKind::HalfSwings:
                        EXPECT_EQ(force, v > 0 ? -b : v < 0 ? b : 0.0) << "b " << b << " v " << v;
                        break;
                    case TrueMotionKind::Reference: break; // any force: RK4 stands in for the motion
                }
                EXPECT_EQ(DampingForce(0.4, v, 1.5), force) << "the law of code " << law.code;
            }
    }
}

// Up to friction's first turning point (point 15 at the start-up data),
// where RK4 is only first order.
TEST_F(TablesTest, EveryLawsTrueMotionIsWhereFineRk4Goes)
{
    for (const DampingLaw& law : DampingLaws) {
        SCOPED_TRACE(law.name);
        damping = law.code;
        InitialConditions();
        EXPECT_EQ(HasExactMotion(), law.trueMotion == TrueMotionKind::ClosedForm);
        EXPECT_EQ(TrueMotionIsExact(), law.trueMotion != TrueMotionKind::Reference);
        ComputeTrueMotion(truth);
        RunMethod(RK4, 1024, fine);
        for (int16_t i = 1; i <= 15; ++i) {
            ASSERT_NEAR(truth.positions[i], fine.positions[i], 1e-9) << "point " << i;
            ASSERT_NEAR(truth.velocities[i], fine.velocities[i], 1e-9) << "point " << i;
        }
    }
}

// A code without a law is the spring alone, and that motion is exact.
TEST_F(TablesTest, ACodeWithoutALawIsTheUndampedMotion)
{
    for (const int16_t code : {int16_t{0}, static_cast<int16_t>(DampingLawCount + 1), int16_t{-1}}) {
        damping = code;
        EXPECT_EQ(FindDampingLaw(code), nullptr);
        EXPECT_EQ(&CurrentDampingLaw(), &NoDampingLaw);
        EXPECT_TRUE(HasExactMotion()) << code;
        EXPECT_EQ(DampingForce(0.3, 2.0, 0.0), 0.0) << code;
    }
}

// Each method's curves in the methods lab stand apart: from each other,
// from the black the panels are filled with and from the true motion's
// white.
TEST(MethodTable, EachMethodHasAColourOfItsOwn)
{
    for (const SolutionMethod& method : SolutionMethods) {
        EXPECT_GT(method.colour, 0) << method.name;
        EXPECT_LT(method.colour, 15) << method.name;
        for (const SolutionMethod& other : SolutionMethods) {
            if (&other != &method) {
                EXPECT_NE(method.colour, other.colour) << method.name << ", " << other.name;
            }
        }
    }
}
