// motion_test.cpp: the tables of a whole motion: point 1, unknown method
// codes, zero and negative time steps, and values that overflow.
#include <cmath>

#include "model_fixture.h"

using MotionTest = ModelTest;

// Checks the tables that InitialConditions and ComputeMotion fill from the model's global
// parameters. InitialConditions writes point 1 from x0, v0 and the current law, and ComputeMotion
// then steps from it through point PointCount, so parameters must be set before the first call and
// the calls made in that order. The fixture restores the start-up state before each test, but
// loops over several cases call SetDefaults themselves where a case would otherwise inherit
// changed parameters.
struct PointOne {
    const char* name;
    bool dataScreenValues;
    double a, p, pe, ke, e;
};

TEST_F(MotionTest, PointOneFromTheInitialConditions)
{
    // At start-up m is 2, b 0.1, x0 0 and v0 0.8: a = -0.1 * 0.8 / 2 = -0.04, p = 2 * 0.8 = 1.6
    // and the kinetic energy is 2 * 0.64 / 2 = 0.64. On the data screen m is 0.2, k 0.8, x0 0.5
    // and v0 0: a = -0.4 / 0.2 = -2 and the potential energy is 0.8 * 0.25 / 2 = 0.1.
    const PointOne cases[] = {
        {"start-up", false, -0.04, 1.6, 0.0, 0.64, 0.64},
        {"data screen", true, -2.0, 0.0, 0.1, 0.0, 0.1},
    };
    for (const PointOne& c : cases) {
        SetDefaults();
        if (c.dataScreenValues) { UseDataScreenValues(); }
        InitialConditions();
        EXPECT_EQ(times[1], 0.0) << c.name;
        EXPECT_EQ(positions[1], x0) << c.name;
        EXPECT_EQ(velocities[1], v0) << c.name;
        EXPECT_DOUBLE_EQ(accelerations[1], c.a) << c.name;
        EXPECT_DOUBLE_EQ(momenta[1], c.p) << c.name;
        EXPECT_DOUBLE_EQ(potentialEnergies[1], c.pe) << c.name;
        EXPECT_DOUBLE_EQ(kineticEnergies[1], c.ke) << c.name;
        EXPECT_DOUBLE_EQ(totalEnergies[1], c.e) << c.name;
    }
}

TEST_F(MotionTest, StartUpMotionEndsAt199Steps)
{
    // SetDefaults has already computed the motion, so nothing is run here. The time is 199 * 0.15,
    // built up by repeated addition, which is why the exact value below falls just short of 29.85.
    EXPECT_NEAR(times[PointCount], 29.85, 1e-9);
    // Exact doubles of the fixed operation order: the same on every machine.
    EXPECT_EQ(times[PointCount], 29.849999999999895);
    EXPECT_EQ(positions[PointCount], 0.008687345397620597);
    EXPECT_EQ(velocities[PointCount], 0.37905665988726678);
    EXPECT_EQ(totalEnergies[PointCount], 0.14371413939291405);
}

// After the options screen only points 2..200 change; RK2 then starts from
// the acceleration stored under the old damping law.
TEST_F(MotionTest, OptionsChangeLeavesPointOne)
{
    // This is -0.04 from viscous damping. Without damping the force at x 0 is zero, so a
    // recomputed point 1 would show up as 0.
    const double a1 = accelerations[1];
    damping = UserDefined;
    method = RK2;
    ComputeMotion();
    EXPECT_EQ(accelerations[1], a1);
    double x, v, t, a;
    // RK2 takes its midpoint velocity from the stored value: 0.8 - 0.04 * 0.075 = 0.797, so x
    // becomes 0.11955 instead of the 0.12 that a fresh acceleration of 0 would give.
    Rk2Step(positions[1], velocities[1], times[1], a1, dt, x, v, t, a);
    EXPECT_EQ(positions[2], x);
    EXPECT_EQ(velocities[2], v);
}

TEST_F(MotionTest, UnknownMethodRecomputesOnlyMomentaAndEnergies)
{
    const int16_t codes[] = {0, 4, 5, 6, 7, 8, 9, -1};
    for (int16_t code : codes) {
        SetDefaults();
        // Copies taken before m and k change, so that momenta or energies left over from the old
        // values cannot pass.
        const DataVector x = positions, v = velocities, t = times, a = accelerations;
        method = code;
        m = 3.0;
        k = 1.5;
        ComputeMotion();
        for (int16_t i = 2; i <= PointCount; ++i) {
            ASSERT_EQ(positions[i], x[i]) << "method " << code << " point " << i;
            ASSERT_EQ(velocities[i], v[i]);
            ASSERT_EQ(times[i], t[i]);
            ASSERT_EQ(accelerations[i], a[i]);
            ASSERT_EQ(momenta[i], 3.0 * v[i]);
            // Compared exactly, so the grouping must follow the model's own order of operations;
            // another order may round differently.
            ASSERT_EQ(potentialEnergies[i], ((1.5 * x[i]) * x[i]) / 2);
            ASSERT_EQ(kineticEnergies[i], 3.0 * 0.5 * v[i] * v[i]);
            ASSERT_EQ(totalEnergies[i], kineticEnergies[i] + potentialEnergies[i]);
        }
    }
}

TEST_F(MotionTest, ZeroTimeStepRepeatsPointOne)
{
    const int16_t methods[] = {Euler, RK2, RK4};
    for (int16_t code : methods) {
        method = code;
        dt = 0.0;
        InitialConditions();
        ComputeMotion();
        for (int16_t i = 2; i <= PointCount; ++i) {
            // Each step adds a multiple of zero, so exact equality holds for all three methods.
            ASSERT_EQ(positions[i], positions[1]) << "method " << code << " point " << i;
            ASSERT_EQ(velocities[i], velocities[1]);
            ASSERT_EQ(times[i], 0.0);
        }
    }
}

// Undamped, a negative step runs the motion backwards: x(t) = x0 cos wt + v0/w sin wt.
TEST_F(MotionTest, NegativeTimeStepRunsBackwards)
{
    damping = UserDefined;
    dt = -0.05;
    x0 = 0.3;
    InitialConditions();
    ComputeMotion();
    const double w = std::sqrt(k / m);
    for (int16_t i = 2; i <= PointCount; ++i) {
        ASSERT_LT(times[i], times[i - 1]);
        const double t = times[i];
        // The tolerance leaves room for the method's own error over 199 steps of 0.05 s.
        ASSERT_NEAR(positions[i], x0 * std::cos(w * t) + v0 / w * std::sin(w * t), 1e-6) << i;
    }
}

// No trap and no crash: IEEE arithmetic fills the tables.
TEST_F(MotionTest, ZeroMassAndOverflowGiveNonFiniteValues)
{
    const int16_t methods[] = {Euler, RK2, RK4};
    for (int16_t code : methods) {
        SetDefaults();
        method = code;
        m = 0.0;
        InitialConditions();
        ComputeMotion();
        // The start-up force is -0.08, not zero, so dividing by the zero mass gives an infinity
        // and not a NaN.
        EXPECT_TRUE(std::isinf(accelerations[1])) << "method " << code;
        EXPECT_FALSE(std::isfinite(positions[PointCount])) << "method " << code;

        // Restores the mass, so the second half tests overflow alone.
        SetDefaults();
        method = code;
        // k * x0 is already about 1e600, far above the largest double of about 1.8e308.
        k = 1e300;
        x0 = 1e300;
        InitialConditions();
        ComputeMotion();
        EXPECT_FALSE(std::isfinite(potentialEnergies[1])) << "method " << code;
        EXPECT_FALSE(std::isfinite(positions[PointCount])) << "method " << code;
    }
}
