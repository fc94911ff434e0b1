// preset.cpp: a preset's values into the model's parameters and settings.
//
// Depends on preset.h and model.h.
#include "app/model/preset.h"
#include "app/model/model.h"

// Moves a preset's named values into the model's globals, recomputes the motion, and looks up a
// field's current or start-up value. Fields below PresetMethod index the real tables directly and
// later ones index the code tables after subtracting PresetMethod, so every table must keep the
// enum's order.
static double* const RealTargets[] = {&m, &k, &b, &dt, &x0, &v0};
static int16_t* const CodeTargets[] = {&method, &damping, &timeDelay};

bool PresetNamesAny(const Preset& preset)
{
    // Tests presence, not value: a named 0 counts.
    for (const std::optional<double>& value : preset.values)
        if (value) return true;
    return false;
}

std::array<bool, PresetFieldCount> lessonLocked{}, lessonHidden{};

bool PresetLocks(const Preset& preset, PresetField field)
{
    // The range test comes first, so PresetFieldCount or a negative field gives false without
    // indexing.
    return field >= 0 && field < PresetFieldCount && (preset.locked[field] || preset.hidden[field]);
}

bool PresetHidesAny(const Preset& preset)
{
    for (bool hidden : preset.hidden)
        if (hidden) return true;
    return false;
}

double PresetFieldStartValue(PresetField field)
{
    static constexpr double ModelValues::*RealStarts[] = {&ModelValues::m,  &ModelValues::k,
                                                          &ModelValues::b,  &ModelValues::dt,
                                                          &ModelValues::x0, &ModelValues::v0};
    static constexpr int16_t ModelValues::*CodeStarts[] = {&ModelValues::method, &ModelValues::damping,
                                                           &ModelValues::timeDelay};
    // PresetDamping is 7 and PresetMethod 6, so it reads CodeStarts[1], the damping code.
    return field < PresetMethod ? StartUpValues.*RealStarts[field]
                                : StartUpValues.*CodeStarts[field - PresetMethod];
}

double PresetFieldValue(PresetField field)
{
    return field < PresetMethod ? *RealTargets[field] : *CodeTargets[field - PresetMethod];
}

void ApplyPreset(const Preset& preset)
{
    for (int16_t field = 0; field < PresetFieldCount; ++field) {
        // An unnamed field keeps the model's current value.
        if (!preset.values[field]) continue;
        if (field < PresetMethod)
            *RealTargets[field] = *preset.values[field];
        else
            *CodeTargets[field - PresetMethod] = static_cast<int16_t>(*preset.values[field]);
    }
    // Point 1 must be rewritten first, since ComputeMotion steps point 2 from it.
    InitialConditions();
    ComputeMotion();
}
