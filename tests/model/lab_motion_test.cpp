// lab_motion_test.cpp: the methods lab's true motion, its runs of the three
// methods and the measured orders of accuracy.
#include <cmath>
#include <cstring>

#include "app/model/convergence.h"
#include "model_fixture.h"

using LabMotionTest = ModelTest;

static MotionSamples truth, run; // large records: kept off the stack

// The largest |x - x_fine| and |v - v_fine| over points 1..last, against
// RK4 at dt / stepsPerPoint.
static double DistanceFromFineRk4(const MotionSamples& motion, int16_t stepsPerPoint,
                                  int16_t last = PointCount)
{
    RunMethod(RK4, stepsPerPoint, run);
    double largest = 0;
    for (int16_t i = 1; i <= last; ++i)
        largest = std::fmax(largest, std::fmax(std::fabs(motion.positions[i] - run.positions[i]),
                                               std::fabs(motion.velocities[i] - run.velocities[i])));
    return largest;
}

TEST_F(LabMotionTest, ExactMotionAgreesWithFineRk4)
{
    struct Case {
        const char* what;
        int16_t law;
        double b, x0, v0;
    };
    // m 2, k 0.8 as at start-up; the critical b is sqrt(6.4).
    const Case cases[] = {
        {"viscous, under-damped (start-up)", Viscous, 0.1, 0.0, 0.8},
        {"viscous, critically damped", Viscous, std::sqrt(6.4), 0.5, -0.3},
        {"viscous, over-damped", Viscous, 4.0, 0.5, -0.3},
        {"no damping", UserDefined, 0.1, 0.5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        damping = c.law, b = c.b, x0 = c.x0, v0 = c.v0;
        InitialConditions();
        ASSERT_TRUE(TrueMotionIsExact());
        EXPECT_STREQ(TrueMotionName(), "exact");
        ComputeTrueMotion(truth);
        EXPECT_LT(DistanceFromFineRk4(truth, 1024), 1e-9);
    }
}

// From rest at x0 the turning points lie at t = n pi / w, alternately on
// either side, 2 b / k nearer 0 each time; between them the mass swings
// about b / k on the side it comes from. It stops at the first turning
// point within b / k of 0.
static double TextbookFrictionPosition(double t)
{
    const double w = std::sqrt(k / m), shift = b / k;
    double turning = x0;
    for (int n = 0;; ++n) {
        if (std::fabs(turning) <= shift) return turning;
        const double centre = turning > 0 ? shift : -shift;
        if (t <= (n + 1) * M_PI / w) return centre + (turning - centre) * std::cos(w * t - n * M_PI);
        turning = 2 * centre - turning;
    }
}

TEST_F(LabMotionTest, FrictionMotionIsTheTextbookOne)
{
    damping = Friction, b = 0.05, x0 = 1, v0 = 0; // stops at 0 after 8 half swings (39.7 s)
    dt = 0.25;
    InitialConditions();
    ASSERT_TRUE(TrueMotionIsExact());
    ComputeTrueMotion(truth);
    for (int16_t i = 1; i <= PointCount; ++i)
        ASSERT_NEAR(truth.positions[i], TextbookFrictionPosition((i - 1) * dt), 1e-12) << "point " << i;
    EXPECT_EQ(truth.positions[PointCount], 0);
    EXPECT_EQ(truth.velocities[PointCount], 0);
}

// NOTE: RK4 meets the friction force's jump at every turning point, where
// it is only first order (at dt/1024 about 6e-6 off at the start-up data):
// it agrees to 1e-9 up to the first turning point, and comes nearer the
// exact motion as its step shrinks.
TEST_F(LabMotionTest, FrictionMotionIsWhereFineRk4Tends)
{
    struct Case {
        const char* what;
        double b, x0, v0;
        int16_t beforeFirstTurn; // the last point before the first turning point
    };
    const Case cases[] = {
        {"swings, then sticks (start-up)", 0.1, 0.0, 0.8, 15},
        {"sticks at once", 0.5, 0.3, 0.0, 1},
        {"pushing (b < 0)", -0.02, 0.0, 0.8, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        damping = Friction, b = c.b, x0 = c.x0, v0 = c.v0;
        InitialConditions();
        ASSERT_TRUE(TrueMotionIsExact());
        ComputeTrueMotion(truth);
        EXPECT_LT(DistanceFromFineRk4(truth, 1024, c.beforeFirstTurn), 1e-9);
        const double at256 = DistanceFromFineRk4(truth, 256), at1024 = DistanceFromFineRk4(truth, 1024);
        EXPECT_LT(at1024, at256 / 2);
        EXPECT_LT(DistanceFromFineRk4(truth, 4096), at1024);
    }
}

TEST_F(LabMotionTest, FrictionStopsWhereTheSpringCannotOvercomeIt)
{
    damping = Friction, b = 0.1; // k 0.8: it sticks within b/k = 0.125 of 0
    InitialConditions();
    ComputeTrueMotion(truth);
    EXPECT_EQ(truth.velocities[PointCount], 0.0);
    EXPECT_LE(std::fabs(truth.positions[PointCount]), b / k);
    EXPECT_EQ(truth.positions[PointCount], truth.positions[PointCount - 1]);
}

TEST_F(LabMotionTest, ReferenceWhereNoExactMotionIsKnown)
{
    struct Case {
        const char* what;
        int16_t law;
        double m, k, dt;
    };
    const Case cases[] = {
        {"drag", Drag, 2, 0.8, 0.15},
        {"friction backwards in time", Friction, 2, 0.8, -0.15},
        {"friction without a spring", Friction, 2, 0, 0.15},
        {"friction, too many half swings", Friction, 1e-6, 1e6, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        damping = c.law, m = c.m, k = c.k, dt = c.dt;
        InitialConditions();
        EXPECT_FALSE(TrueMotionIsExact());
        EXPECT_STREQ(TrueMotionName(), "reference");
    }
    damping = Drag;
    m = 2, k = 0.8, dt = 0.15;
    InitialConditions();
    ComputeTrueMotion(truth);
    RunMethod(RK4, ReferenceSteps, run);
    EXPECT_EQ(std::memcmp(&truth, &run, sizeof truth), 0); // RK4 at dt/256, sampled every 256 steps
}

// Each run at dt is the motion the model computes with that method, from its
// point 1, also when point 1's acceleration was left by another law.
TEST_F(LabMotionTest, RunAtDtIsTheModelsOwnMotion)
{
    damping = Friction; // as after the options screen: accelerations[1] stays viscous
    for (int16_t code = Euler; code <= RK4; ++code) {
        SCOPED_TRACE(code);
        method = code;
        ComputeMotion();
        RunMethod(code, 1, run);
        for (int16_t i = 1; i <= PointCount; ++i) {
            ASSERT_EQ(run.positions[i], positions[i]) << "point " << i;
            ASSERT_EQ(run.velocities[i], velocities[i]) << "point " << i;
            ASSERT_EQ(run.totalEnergies[i], totalEnergies[i]) << "point " << i;
        }
    }
}

TEST_F(LabMotionTest, OrdersAtStartUpAreOneTwoFour)
{
    ConvergenceTable table;
    ComputeConvergence(table);
    const double expected[] = {0, 1, 2, 4};
    for (int16_t code = Euler; code <= RK4; ++code) EXPECT_NEAR(table.slopes[code], expected[code], 0.15);
    EXPECT_NEAR(table.slopes[Euler], 1.11, 0.005); // its first halvings are not yet asymptotic
    EXPECT_NEAR(table.slopes[RK4], 4.00, 0.005);
    EXPECT_DOUBLE_EQ(table.steps[HalvingCount], 0.15 / 32);
    for (int16_t row = 2; row <= HalvingCount; ++row) // halving dt: Euler's error about halves
        EXPECT_NEAR(table.errors[Euler][row - 1] / table.errors[Euler][row], 2, 0.6);
}

TEST_F(LabMotionTest, ModelTablesAreUntouched)
{
    const DataVector* tables[] = {&times,   &positions,         &velocities,      &accelerations,
                                  &momenta, &potentialEnergies, &kineticEnergies, &totalEnergies};
    static DataVector before[8];
    for (int n = 0; n < 8; ++n) before[n] = *tables[n];
    ConvergenceTable table;
    ComputeConvergence(table);
    ComputeTrueMotion(truth);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(std::memcmp(&before[n], tables[n], sizeof(DataVector)), 0) << n;
}

TEST_F(LabMotionTest, SlopeNeedsTwoMeasurableErrors)
{
    ConvergenceTable table{};
    for (int16_t row = 1; row <= HalvingCount; ++row) table.steps[row] = 0.1 / (1 << (row - 1));
    table.floors.fill(1e-13);
    table.errors[Euler] = {0, 1e-3, 1e-14, 0, NAN, INFINITY, 1e-13}; // only one above the floor
    table.errors[RK2] = {0, 1e-2, 2.5e-3, 0, 0, 0, 0};
    EXPECT_TRUE(std::isnan(FittedSlope(table, Euler)));
    EXPECT_NEAR(FittedSlope(table, RK2), 2, 1e-12);
    EXPECT_TRUE(std::isnan(FittedSlope(table, 0)));

    for (const double step : {0.0, double(NAN)}) { // no step, or a mass of 0: no order to fit, and no hang
        SetDefaults();
        dt = step;
        if (std::isnan(step)) dt = 0.15, m = 0;
        InitialConditions();
        ComputeConvergence(table);
        for (int16_t code = Euler; code <= RK4; ++code) EXPECT_TRUE(std::isnan(table.slopes[code]));
    }
}

// Rounding noise grows with the size of x and the number of steps: errors
// near 1e-13 of a motion reaching 13 m (k = 0) or 25 m (no force at all)
// are noise, not a slope (before, "RK4 2.03" and "-0.71" for all three).
TEST_F(LabMotionTest, RoundingNoiseScalesWithTheMotionAndTheSteps)
{
    ConvergenceTable table;
    k = 0, x0 = 1;
    InitialConditions();
    ComputeConvergence(table);
    EXPECT_NEAR(table.slopes[RK4], 4.00, 0.05);
    EXPECT_NEAR(table.slopes[RK2], 2.00, 0.05);
    EXPECT_GT(table.floors[HalvingCount], table.errors[RK4][HalvingCount]);
    EXPECT_DOUBLE_EQ(table.floors[2], 2 * table.floors[1]); // twice the steps

    k = 0, b = 0, damping = UserDefined, x0 = 1;
    InitialConditions();
    ComputeConvergence(table);
    std::array<bool, MethodCount + 1> flagged{};
    EXPECT_EQ(JudgeOrders(table, flagged), OrderVerdict::RoundingNoise);
    for (int16_t code = Euler; code <= RK4; ++code) {
        EXPECT_TRUE(std::isnan(table.slopes[code])) << code;
        EXPECT_TRUE(flagged[code]) << code;
    }
}

// Why the slopes are or are not orders, for the data that show each case.
TEST_F(LabMotionTest, VerdictSaysWhenSlopesAreNotOrders)
{
    struct Case {
        const char* what;
        double m, b, dt, x0, v0;
        int16_t law;
        OrderVerdict verdict;
        std::array<bool, MethodCount + 1> flagged;
    };
    const Case cases[] = {
        {"start-up data", 2, 0.1, 0.15, 0, 0.8, Viscous, OrderVerdict::Orders, {}},
        {"dt 3: far from the asymptotic range",
         2,
         0.1,
         3,
         0,
         0.8,
         Viscous,
         OrderVerdict::OffLine,
         {false, true, true, true}},
        {"dt 0.3: Euler not yet asymptotic",
         2,
         0.1,
         0.3,
         0,
         0.8,
         Viscous,
         OrderVerdict::OffLine,
         {false, true, false, false}},
        {"a mass of 0", 0, 0.1, 0.15, 0, 0.8, Viscous, OrderVerdict::NoMotion, {}},
        {"at rest at 0", 2, 0.1, 0.15, 0, 0, Viscous, OrderVerdict::NoMotion, {}},
        {"friction", 2, 0.1, 0.15, 0, 0.8, Friction, OrderVerdict::Friction, {}},
        {"friction without b is smooth", 2, 0, 0.15, 0, 0.8, Friction, OrderVerdict::Orders, {}},
        {"drag", 2, 0.1, 0.15, 0, 0.8, Drag, OrderVerdict::Drag, {}},
        {"Euler overflows at dt 30",
         2,
         0.1,
         30,
         0,
         0.8,
         Viscous,
         OrderVerdict::NotFinite,
         {false, true, false, false}},
    };
    ConvergenceTable table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDefaults();
        m = c.m, b = c.b, dt = c.dt, x0 = c.x0, v0 = c.v0, damping = c.law;
        InitialConditions();
        ComputeConvergence(table);
        std::array<bool, MethodCount + 1> flagged{};
        EXPECT_EQ(JudgeOrders(table, flagged), c.verdict);
        EXPECT_EQ(flagged, c.flagged);
    }
}

// The closed form is exact where it can be evaluated, also with a damping
// whose g^2 is beyond a double; where k/m itself is, it is no exact motion.
TEST_F(LabMotionTest, ExactOnlyWhereTheClosedFormHolds)
{
    const struct {
        double m, b;
        const char* name;
    } cases[] = {
        {2, 1e200, "exact"}, {1e-300, 0.1, "exact"}, {1e-310, 0.1, "exact"}, {1e-310, 0, "reference"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m) + ", b " + std::to_string(c.b));
        m = c.m, b = c.b, x0 = 1, v0 = 0;
        EXPECT_STREQ(TrueMotionName(), c.name);
        ComputeTrueMotion(truth);
        if (!TrueMotionIsExact()) continue;
        for (int16_t i = 1; i <= PointCount; ++i) ASSERT_TRUE(std::isfinite(truth.positions[i])) << i;
    }
}

// The lab's kept results follow every value that decides them: after each
// change they are what a fresh computation gives, and a visit with the
// same values again gives the very same results.
TEST_F(LabMotionTest, LabResultsFollowEveryValueThatDecidesThem)
{
    static ConvergenceTable fresh;
    const auto expectFresh = [&] {
        ComputeTrueMotion(truth);
        ComputeConvergence(fresh);
        EXPECT_EQ(std::memcmp(&LabTrueMotion(), &truth, sizeof truth), 0);
        EXPECT_EQ(std::memcmp(&LabConvergence(), &fresh, sizeof fresh), 0);
    };
    struct Change {
        const char* what;
        void (*apply)();
    };
    const Change changes[] = {
        {"mass", [] { m = 3; }},
        {"spring", [] { k = 1.5; }},
        {"damping coefficient", [] { b = 0.3; }},
        {"time step", [] { dt = 0.1; }},
        {"initial position", [] { x0 = 0.4; }},
        {"initial velocity", [] { v0 = -0.2; }},
        {"law: drag (a reference)", [] { damping = Drag; }},
        {"law: friction", [] { damping = Friction; }},
        {"initial velocity -0 against 0", [] { v0 = -0.0; }},
    };
    InitialConditions();
    expectFresh();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        InitialConditions();
        expectFresh();
    }
    SCOPED_TRACE("point 1 alone");
    velocities[1] = 0.25; // the methods' start, which the table is run from
    expectFresh();
    const ConvergenceTable* kept = &LabConvergence();
    EXPECT_EQ(kept, &LabConvergence());
}
