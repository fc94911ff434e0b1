// physics_test.cpp: the computed motion against the exact solution of the
// underdamped viscous oscillator, and the order of each method: halving the
// step divides the error at a fixed time by about 2^order.
#include <cmath>

#include "model_fixture.h"

class PhysicsTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m = 2.0;
        k = 0.8;
        b = 0.4;
        x0 = 0.5;
        v0 = 0.8;
        damping = Viscous;
    }

    // x(t) = e^(-gt) (A cos wt + B sin wt), g = b / 2m, w^2 = k/m - g^2.
    static double ExactPosition(double t)
    {
        const double g = b / (2.0 * m);
        const double w = std::sqrt(k / m - g * g);
        const double bCoeff = (v0 + g * x0) / w;
        return std::exp(-g * t) * (x0 * std::cos(w * t) + bCoeff * std::sin(w * t));
    }

    // Position error at time 9.6 s with step h.
    static double ErrorAtFixedTime(double h)
    {
        dt = h;
        InitialConditions();
        ComputeMotion();
        const int16_t point = static_cast<int16_t>(std::lround(9.6 / h) + 1);
        return std::fabs(positions[point] - ExactPosition(times[point]));
    }
};

struct OrderCase {
    int16_t method;
    double ratio; // 2^order
};

TEST_F(PhysicsTest, ErrorShrinksWithTheOrderOfEachMethod)
{
    const OrderCase cases[] = {{Euler, 2.0}, {RK2, 4.0}, {RK4, 16.0}};
    const double steps[] = {0.4, 0.2, 0.1, 0.05};
    for (const OrderCase& c : cases) {
        method = c.method;
        double previous = ErrorAtFixedTime(steps[0]);
        for (int i = 1; i < 4; ++i) {
            const double error = ErrorAtFixedTime(steps[i]);
            const double ratio = previous / error;
            EXPECT_GT(ratio, c.ratio * 0.8) << "method " << c.method << " dt " << steps[i];
            EXPECT_LT(ratio, c.ratio * 1.25) << "method " << c.method << " dt " << steps[i];
            previous = error;
        }
        EXPECT_LT(previous, c.method == RK4 ? 1e-6 : 0.05) << "method " << c.method;
    }
}
