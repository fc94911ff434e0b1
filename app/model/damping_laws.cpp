// damping_laws.cpp: the law the setting selects, and the coefficients of
// the laws with a closed form (see damping_laws.h).
//
// Depends on: damping_laws.h, model.h.
#include "app/model/damping_laws.h"

double DampingCoefficientB()
{
    return b;
}

double NoDampingCoefficient()
{
    return 0.0;
}

const DampingLaw& CurrentDampingLaw()
{
    const DampingLaw* law = FindDampingLaw(damping);
    return law ? *law : NoDampingLaw;
}
