// integration_test.cpp: one step of each solution method from a known state,
// and what each does with the stored acceleration.
#include "model_fixture.h"

using StepFunction = void (*)(double, double, double, double, double, double&, double&, double&, double&);

struct StepResult {
    double x;
    double v;
    double t;
    double a;
};

static StepResult Step(StepFunction step, double x, double v, double t, double a, double h)
{
    StepResult r{};
    step(x, v, t, a, h, r.x, r.v, r.t, r.a);
    return r;
}

class IntegrationTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        UseDataScreenValues(); // m 0.2, k 0.8, b 0, viscous; from x 0.5, v 0, a -2
    }
};

struct StepCase {
    const char* name;
    StepFunction step;
    StepResult expected; // exact doubles of the fixed operation order
};

TEST_F(IntegrationTest, OneStepOfEachMethod)
{
    const StepCase cases[] = {
        {"Euler", EulerStep, {0.5, -0.20000000000000004, 0.1, -2.0}},
        {"RK2", Rk2Step, {0.48999999999999999, -0.20000000000000001, 0.1, -1.96}},
        {"RK4", Rk4Step, {0.49003333333333327, -0.19866666666666669, 0.1, -1.9601333333333331}},
    };
    for (const StepCase& c : cases) {
        const StepResult r = Step(c.step, 0.5, 0.0, 0.0, -2.0, 0.1);
        EXPECT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_EQ(r.v, c.expected.v) << c.name;
        EXPECT_EQ(r.t, c.expected.t) << c.name;
        EXPECT_EQ(r.a, c.expected.a) << c.name;
    }
}

// The four increments, and the new state formed from them one by one
// (each divided before it is added, not the weighted sum over 6).
TEST_F(IntegrationTest, Rk4IncrementsOfTheExample)
{
    auto increment = [](double y1, double y2, double t) {
        const StateVector d = Derivatives({0.0, y1, y2}, t);
        return StateVector{0.0, 0.1 * d[1], 0.1 * d[2]};
    };
    const StateVector k1 = increment(0.5, 0.0, 0.0);
    const StateVector k2 = increment(0.5 + k1[1] / 2, 0.0 + k1[2] / 2, 0.05);
    const StateVector k3 = increment(0.5 + k2[1] / 2, 0.0 + k2[2] / 2, 0.05);
    const StateVector k4 = increment(0.5 + k3[1], 0.0 + k3[2], 0.1);
    const StateVector expected[] = {
        {0, 0.0, -0.2}, {0, -0.01, -0.2}, {0, -0.01, -0.198}, {0, -0.0198, -0.196}};
    const StateVector* got[] = {&k1, &k2, &k3, &k4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((*got[i])[1], expected[i][1], 1e-15) << "k" << i + 1;
        EXPECT_NEAR((*got[i])[2], expected[i][2], 1e-15) << "k" << i + 1;
    }
    const StepResult r = Step(Rk4Step, 0.5, 0.0, 0.0, -2.0, 0.1);
    EXPECT_EQ(r.x, 0.5 + k1[1] / 6 + k2[1] / 3 + k3[1] / 3 + k4[1] / 6);
    EXPECT_EQ(r.v, 0.0 + k1[2] / 6 + k2[2] / 3 + k3[2] / 3 + k4[2] / 6);
}

TEST_F(IntegrationTest, Rk2UsesTheStoredAcceleration)
{
    const StepResult r = Step(Rk2Step, 0.5, 0.0, 0.0, 0.0, 0.1);
    EXPECT_EQ(r.x, 0.5);         // vMid = 0
    EXPECT_DOUBLE_EQ(r.v, -0.2); // aMid = -2
    EXPECT_EQ(r.t, 0.1);
}

TEST_F(IntegrationTest, EulerAndRk4IgnoreTheStoredAcceleration)
{
    const StepFunction steps[] = {EulerStep, Rk4Step};
    const double storedValues[] = {0.0, 7.5, -1e300};
    for (StepFunction step : steps) {
        const StepResult base = Step(step, 0.5, 0.0, 0.0, -2.0, 0.1);
        for (double a : storedValues) {
            const StepResult r = Step(step, 0.5, 0.0, 0.0, a, 0.1);
            EXPECT_EQ(r.x, base.x);
            EXPECT_EQ(r.v, base.v);
            EXPECT_EQ(r.a, base.a);
        }
    }
}
