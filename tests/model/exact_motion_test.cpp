// exact_motion_test.cpp: the exact motion against the textbook formulas of
// each regime, and the order of each solution method's error against it.
#include <cmath>

#include "app/model/exact_motion.h"
#include "model_fixture.h"

using ExactMotionTest = ModelTest;

struct Textbook {
    const char* regime;
    double m, k, b;
    int16_t law;
    double (*x)(double t); // for x0 = 0.5, v0 = -0.3
    double (*v)(double t);
};

// m = 2, k = 0.8: w0 = sqrt(0.4). Under-damped with b = 0.4 (g = 0.1):
// wd = sqrt(0.39); critically damped with b = 2 sqrt(0.4 * 4) = sqrt(6.4)
// (g = sqrt(0.4)); over-damped with b = 4 (g = 1, roots -1 +- sqrt(0.6)).
static const double W0 = std::sqrt(0.4);
static const double Wd = std::sqrt(0.39);
static const double R1 = -1 + std::sqrt(0.6), R2 = -1 - std::sqrt(0.6);
static const double C1 = (-0.3 - R2 * 0.5) / (R1 - R2), C2 = (R1 * 0.5 + 0.3) / (R1 - R2);

static const Textbook Cases[] = {
    {"no damping (law 4)", 2, 0.8, 0.4, UserDefined,
     [](double t) { return 0.5 * std::cos(W0 * t) - 0.3 / W0 * std::sin(W0 * t); },
     [](double t) { return -0.5 * W0 * std::sin(W0 * t) - 0.3 * std::cos(W0 * t); }},
    {"viscous, b = 0", 2, 0.8, 0.0, Viscous,
     [](double t) { return 0.5 * std::cos(W0 * t) - 0.3 / W0 * std::sin(W0 * t); },
     [](double t) { return -0.5 * W0 * std::sin(W0 * t) - 0.3 * std::cos(W0 * t); }},
    {"under-damped", 2, 0.8, 0.4, Viscous,
     [](double t) {
         const double B = (-0.3 + 0.1 * 0.5) / Wd;
         return std::exp(-0.1 * t) * (0.5 * std::cos(Wd * t) + B * std::sin(Wd * t));
     },
     [](double t) {
         const double A = 0.5, B = (-0.3 + 0.1 * 0.5) / Wd;
         return std::exp(-0.1 * t) *
                ((B * Wd - 0.1 * A) * std::cos(Wd * t) - (A * Wd + 0.1 * B) * std::sin(Wd * t));
     }},
    {"critically damped", 2, 0.8, std::sqrt(6.4), Viscous,
     [](double t) { return (0.5 + (-0.3 + W0 * 0.5) * t) * std::exp(-W0 * t); },
     [](double t) {
         const double B = -0.3 + W0 * 0.5;
         return (B - W0 * (0.5 + B * t)) * std::exp(-W0 * t);
     }},
    {"over-damped", 2, 0.8, 4.0, Viscous,
     [](double t) { return C1 * std::exp(R1 * t) + C2 * std::exp(R2 * t); },
     [](double t) { return R1 * C1 * std::exp(R1 * t) + R2 * C2 * std::exp(R2 * t); }},
};

TEST_F(ExactMotionTest, AgreesWithTheTextbookFormulaOfEachRegime)
{
    for (const Textbook& c : Cases) {
        SCOPED_TRACE(c.regime);
        m = c.m, k = c.k, b = c.b, damping = c.law;
        x0 = 0.5, v0 = -0.3;
        ASSERT_TRUE(HasExactMotion());
        for (double t : {0.0, 0.15, 1.0, 2.5, 7.3, 20.0}) {
            double x = NAN, v = NAN;
            ExactMotion(t, x, v);
            EXPECT_NEAR(x, c.x(t), 1e-12) << "t = " << t;
            EXPECT_NEAR(v, c.v(t), 1e-12) << "t = " << t;
        }
    }
}

// Just off the critical case the motion is continuous: the form used does
// not divide by the small frequency.
TEST_F(ExactMotionTest, IsContinuousThroughTheCriticalCase)
{
    m = 2, k = 0.8, x0 = 0.5, v0 = -0.3, damping = Viscous;
    double critical[2], below[2], above[2];
    b = std::sqrt(6.4);
    ExactMotion(3.0, critical[0], critical[1]);
    b = std::sqrt(6.4) * (1 - 1e-12);
    ExactMotion(3.0, below[0], below[1]);
    b = std::sqrt(6.4) * (1 + 1e-12);
    ExactMotion(3.0, above[0], above[1]);
    for (int j = 0; j < 2; ++j) {
        EXPECT_NEAR(below[j], critical[j], 1e-11);
        EXPECT_NEAR(above[j], critical[j], 1e-11);
    }
}

TEST_F(ExactMotionTest, FrictionAndDragHaveNone)
{
    for (int16_t law : {Friction, Drag}) {
        damping = law;
        EXPECT_FALSE(HasExactMotion()) << law;
    }
    for (int16_t law : {Viscous, UserDefined, int16_t{0}, int16_t{9}}) {
        damping = law;
        EXPECT_TRUE(HasExactMotion()) << law;
    }
}

// The largest |x - x_exact| over the first 3.96 s of the motion.
static double LargestError(double step)
{
    dt = step;
    InitialConditions();
    ComputeMotion();
    double largest = 0;
    for (int16_t i = 1; i <= PointCount && times[i] <= 3.96 + 1e-9; ++i) {
        double x = 0, v = 0;
        ExactMotion(times[i], x, v);
        largest = std::fmax(largest, std::fabs(positions[i] - x));
    }
    return largest;
}

// Halving dt divides the error by 2^order: 1 for Euler, 2 for RK2, 4 for
// RK4, in each regime (3.96 s are 100 steps of 0.04 s and 199 of 0.02 s).
TEST_F(ExactMotionTest, EachMethodsErrorShrinksWithItsOrder)
{
    struct Method {
        int16_t code;
        double order;
    };
    for (const Textbook& c : Cases) {
        for (const Method method_ : {Method{Euler, 1}, Method{RK2, 2}, Method{RK4, 4}}) {
            SCOPED_TRACE(std::string(c.regime) + ", method " + std::to_string(method_.code));
            m = c.m, k = c.k, b = c.b, damping = c.law, method = method_.code;
            x0 = 0.5, v0 = -0.3;
            const double order = std::log2(LargestError(0.04) / LargestError(0.02));
            EXPECT_NEAR(order, method_.order, 0.15);
        }
    }
}
