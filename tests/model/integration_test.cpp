// integration_test.cpp: one step of each solution method from a known state,
// against the exact motion's expansion to the method's order, and what each
// does with the stored acceleration.
#include <cmath>
#include <string>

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

// The exact motion of the linear oscillator (viscous damping) from (x, v):
// its Taylor expansion in h to the given order. Each derivative of the state
// is the one before through x' = v, v' = -(k x + b v) / m.
static StepResult TaylorExpansion(double x, double v, double h, int order)
{
    StepResult sum{x, v, h, 0};
    double dx = x, dv = v, term = 1;
    for (int n = 1; n <= order; ++n) {
        const double nextX = dv, nextV = -(k * dx + b * dv) / m;
        dx = nextX, dv = nextV;
        term *= h / n;
        sum.x += dx * term;
        sum.v += dv * term;
    }
    return sum;
}

// A method of order p takes the exact motion's Taylor expansion to order p
// (for this linear motion exactly so) and misses its next term.
TEST_F(IntegrationTest, EachMethodStepsToItsOrderOfTheExactMotion)
{
    const struct {
        const char* name;
        StepFunction step;
        int order;
    } methods[] = {{"Euler", EulerStep, 1}, {"RK2", Rk2Step, 2}, {"RK4", Rk4Step, 4}};
    for (const double damping : {0.0, 0.1}) {
        b = damping;
        for (const auto& method : methods) {
            SCOPED_TRACE(std::string(method.name) + " b " + std::to_string(b));
            const double x = 0.5, v = 0.3, h = 0.1, a = TotalForce(x, v, 0) / m;
            const StepResult r = Step(method.step, x, v, 0, a, h);
            const StepResult upTo = TaylorExpansion(x, v, h, method.order);
            const StepResult beyond = TaylorExpansion(x, v, h, method.order + 1);
            EXPECT_NEAR(r.x, upTo.x, 1e-15);
            EXPECT_NEAR(r.v, upTo.v, 1e-15);
            EXPECT_GT(std::fabs(r.x - beyond.x) + std::fabs(r.v - beyond.v), 1e-9);
        }
    }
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
