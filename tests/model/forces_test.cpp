// forces_test.cpp: the damping laws' signs and magnitudes, the choice of law
// by code, and the potential energy.
#include <cmath>

#include "model_fixture.h"

using ForcesTest = ModelTest;

struct DampingCase {
    int16_t law;
    double b;
    double v;
    double force;
};

TEST_F(ForcesTest, DampingLawsOpposeTheMotion)
{
    const DampingCase cases[] = {
        {Viscous, 0.1, 0.8, -0.1 * 0.8}, {Viscous, 0.1, -2.0, 0.2},    {Viscous, 0.0, 5.0, 0.0},
        {Friction, 0.1, 0.0, 0.0},       {Friction, 0.1, 0.5, -0.1},   {Friction, 0.1, -0.5, 0.1},
        {Friction, 0.1, 1e-300, -0.1},   {Drag, 0.1, -2.0, 0.4},       {Drag, 0.1, 2.0, -0.4},
        {Drag, 0.0, -3.0, 0.0},          {UserDefined, 0.1, 2.0, 0.0},
    };
    for (const DampingCase& c : cases) {
        damping = c.law;
        b = c.b;
        EXPECT_DOUBLE_EQ(DampingForce(0.3, c.v, 1.0), c.force)
            << "law " << c.law << " b " << c.b << " v " << c.v;
    }
}

TEST_F(ForcesTest, FrictionAtRestForNegativeZeroAndNan)
{
    EXPECT_EQ(FrictionForce(0.0, -0.0, 0.0), 0.0);
    EXPECT_EQ(FrictionForce(0.0, std::nan(""), 0.0), 0.0);
}

// Damping 4 and any code outside 1..4 leave the spring alone.
TEST_F(ForcesTest, UserDefinedAndUnknownLawsApplyNoDamping)
{
    const int16_t codes[] = {UserDefined, 0, 5, -1, 32767, -32768};
    const double velocities[] = {-3.0, 0.0, 0.7, 1e10};
    for (int16_t code : codes) {
        damping = code;
        for (double v : velocities) {
            EXPECT_EQ(TotalForce(0.5, v, 2.0), -k * 0.5) << "damping " << code << " v " << v;
        }
    }
}

// The spring (k 0.8) pulls back by 0.4 N at x 0.5; the damping of each law
// adds its push, and where the two are equal and opposite no force is left.
TEST_F(ForcesTest, TotalForceOfSpringAndDamping)
{
    const struct {
        int16_t law;
        double x, v, force;
    } cases[] = {
        {Viscous, 0.5, 0.0, -0.4},      {Viscous, 0.5, -4.0, 0.0},   {Viscous, -0.5, -1.0, 0.5},
        {Friction, 0.5, 0.0, -0.4},     {Friction, 0.5, -1.0, -0.3}, {Friction, 0.0, 2.0, -0.1},
        {Drag, 0.5, -2.0, 0.0},         {Drag, 0.5, 1.0, -0.5},      {Drag, 0.0, 0.0, 0.0},
        {UserDefined, 0.5, -2.0, -0.4},
    };
    b = 0.1;
    for (const auto& c : cases) {
        damping = c.law;
        EXPECT_NEAR(TotalForce(c.x, c.v, 0.0), c.force, 1e-15)
            << "law " << c.law << " x " << c.x << " v " << c.v;
    }
}

TEST_F(ForcesTest, PotentialEnergyDependsOnPositionOnly)
{
    EXPECT_DOUBLE_EQ(PotentialEnergy(0.5, 0.0, 0.0), 0.1);
    EXPECT_EQ(PotentialEnergy(0.5, 9.0, -4.0), PotentialEnergy(0.5, 0.0, 0.0));
}
