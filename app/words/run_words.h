// run_words.h: the run in words. From the model's tables, the facts a
// listener needs of a motion (does it swing, how fast, how its swing dies
// away, where it stops, where its energy goes), and three or four whole
// sentences saying them in the chosen language, for a screen reader, a
// projector's message bar, a worksheet or a log.
//
// Depends on: the model (its tables and parameters) and the translations
// (toolkit/translation/), nothing else.
#pragma once

#include <string>
#include <vector>

#include "toolkit/data_vector.h"

// A motion's tables, points 1..count (the model's, or a run of the lab's).
struct RunTables {
    const DataVector* times;
    const DataVector* positions;
    const DataVector* velocities;
    const DataVector* energies; // total energy
    int count;
};
RunTables ModelRunTables(); // the model's tables, PointCount points

enum class RunRegime { UnderDamped, CriticallyDamped, OverDamped, Friction, Drag, NoDamping, NoSpring };
enum class AmplitudeFall { Steady, Grows, Factor, Amount, Slowing };

// What the tables say of the motion; every real is finite where its flag says it is there.
struct RunFacts {
    bool defined = true;      // false: the mass is 0 or below, or a value of the tables is not finite
    std::string undefinedWhy; // a whole sentence then
    RunRegime regime = RunRegime::NoDamping;
    int crossings = 0;                           // zero crossings of x
    double firstCrossing = 0;                    // time of the first (s), when crossings >= 1
    double period = 0, frequency = 0;            // from the zero crossings, when crossings >= 2
    int peaks = 0;                               // turning points of the swing
    double amplitudeStart = 0, amplitudeEnd = 0; // |x| of the first and the last turning point (m)
    AmplitudeFall fall = AmplitudeFall::Steady;
    double fallPerSwing = 0;      // Factor and Grows: the ratio per swing; Amount: metres per swing
    bool atRest = false;          // the motion settles inside the points
    bool stillThroughout = false; // it never moves from where it is at the start
    double restTime = 0, restPosition = 0;
    double endTime = 0;
    double energyStart = 0, energyEnd = 0; // J
    double energyChange = 0;               // (end - start) / start, when start is above 0
};

// The facts of a run under the model's current parameters, law and method.
RunFacts ReadRunFacts(const RunTables& run);
// The sentences of the facts, in the chosen language, numbers with its decimal mark.
std::vector<std::string> RunSentences(const RunFacts& facts);
// Both for the model's own run: the description every place shows.
std::vector<std::string> DescribeRun();
std::string DescribeRunText(); // the sentences joined by a blank

// A number as the sentences write it: three significant digits, the
// language's decimal mark.
std::string WordsNumber(double value);
