// preset.h: a preset, start-up values that a program names before the
// first screen (from its command line, a script or the page's address).
// The values it does not name keep their start-up values (SetDefaults).
//
// Depends on model.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The values a preset may name, in the order of pendravik-table's options.
enum PresetField : int16_t {
    PresetM,
    PresetK,
    PresetB,
    PresetDt,
    PresetX0,
    PresetV0,
    PresetMethod,
    PresetDamping,
    PresetDelay,
    PresetFieldCount
};

struct Preset {
    std::array<std::optional<double>, PresetFieldCount> values; // checked: codes whole and in range
    bool lab = false;     // the flag "lab": the methods lab, Compare and Order in the graphs menu
    std::string language; // "lang=CODE": the texts' language ("" : the environment's)
    // A lesson a teacher sets: values that show but cannot be changed
    // ("lock=m,dt"), values used but never shown ("hide=k"), and the task
    // in a line ("lesson=TEXT", at most LessonLength characters).
    std::array<bool, PresetFieldCount> locked{};
    std::array<bool, PresetFieldCount> hidden{};
    std::string lesson;
};
constexpr size_t LessonLength = 60;

bool PresetLocks(const Preset& preset, PresetField field); // locked or hidden: the screens change it not
bool PresetHidesAny(const Preset& preset);
// The running lesson's locked and hidden values (those of the start-up
// preset; none by default), for the screens beyond the data screens.
extern std::array<bool, PresetFieldCount> lessonLocked, lessonHidden;

bool PresetNamesAny(const Preset& preset);       // a value is named
double PresetFieldValue(PresetField field);      // the model's value of the field now
double PresetFieldStartValue(PresetField field); // its start-up value (StartUpValues)
void ApplyPreset(const Preset& preset); // the named values into the model, then InitialConditions and
                                        // ComputeMotion
