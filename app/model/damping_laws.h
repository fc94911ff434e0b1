// damping_laws.h: the table of the damping laws, the one place that says
// which laws there are. Everything that switches on the setting `damping`
// reads it: DampingForce, the exact motion and the methods lab's true
// motion (by the row's kind, an allow-list: a law is exact only where its
// row says how), the preset language's codes and the table tool's --exact.
// A law is added by a row here and its force (forces.cpp).
//
// Depends on: model.h (the damping codes, the parameters and the force laws).
#pragma once

#include <cstdint>
#include <iterator>

#include "app/model/model.h"

// How the motion under a law is known exactly, if it is.
enum class TrueMotionKind : int16_t {
    ClosedForm, // the law is -c v: the closed form of exact_motion.h, c from linearCoefficient
    HalfSwings, // the law is b against the motion: friction's half swings (true_motion.cpp)
    Reference,  // none: RK4 at dt / ReferenceSteps stands in for it (true_motion.h)
};

struct DampingLaw {
    int16_t code;     // the setting `damping`; the rows hold 1, 2, 3 ... in order
    const char* name; // as messages and the preset's codes name it
    double (*force)(double x, double v, double t); // the damping force (N), as forces.cpp's laws
    TrueMotionKind trueMotion;                     // how its motion is known
    double (*linearCoefficient)();                 // ClosedForm only: c of its force -c v (N.s/m)
};

double DampingCoefficientB();  // b: the coefficient of the viscous law
double NoDampingCoefficient(); // 0: the coefficient of a law with no damping force

inline constexpr DampingLaw DampingLaws[] = {
    {Viscous, "viscous", ViscousForce, TrueMotionKind::ClosedForm, DampingCoefficientB},
    {Friction, "friction", FrictionForce, TrueMotionKind::HalfSwings, nullptr},
    {Drag, "drag", DragForce, TrueMotionKind::Reference, nullptr},
    {UserDefined, "user defined", UserForce, TrueMotionKind::ClosedForm, NoDampingCoefficient},
};
constexpr int16_t DampingLawCount = static_cast<int16_t>(std::size(DampingLaws)); // codes 1..DampingLawCount

// What a code without a law does: no damping force, the spring alone.
inline constexpr DampingLaw NoDampingLaw = {0, "no damping", UserForce, TrueMotionKind::ClosedForm,
                                            NoDampingCoefficient};

// The row of code, or nullptr for a code without a law.
constexpr const DampingLaw* FindDampingLaw(int16_t code)
{
    return code >= 1 && code <= DampingLawCount ? &DampingLaws[code - 1] : nullptr;
}

// The law the setting `damping` selects now: its row, or NoDampingLaw.
const DampingLaw& CurrentDampingLaw();

// NOTE: a function's address is no constant expression under the
// sanitizers, so that a row has a coefficient exactly when ClosedForm is
// checked by the model's tests instead.
constexpr bool DampingRowsAreWellFormed()
{
    for (int16_t n = 0; n < DampingLawCount; ++n)
        if (DampingLaws[n].code != n + 1) return false;
    return true;
}
static_assert(DampingRowsAreWellFormed(), "the rows of DampingLaws hold the codes 1, 2, 3 ... in order");
