// measured.h: a measurement shown with the model. Its samples drawn as
// points over the time graphs and the phase plot (position or velocity
// data; the phase plot for position data, the velocity taken from the
// samples), and the Fit screen: each law fitted (app/measurement/fit.h),
// the best law's curve over the samples, the residuals, a table of the four
// laws and a sentence saying which fits and why; a key puts the best fit in
// the model and on the data screen.
//
// Depends on: the measurement (app/measurement/), the model, the plotting
// toolkit, the platform headers.
#pragma once

#include <cstdint>
#include <string>

#include "app/measurement/fit.h"
#include "app/measurement/measurement.h"

constexpr int16_t FitGraphKind = 9;   // graphKind of the Fit screen (graph_displays.h)
constexpr int16_t FitPanel = 12;      // the measured quantity and the best law's curve
constexpr int16_t ResidualPanel = 13; // measured minus fitted
constexpr int16_t MeasuredColour = 9; // light blue, which no curve of any screen uses
constexpr char ApplyFitKey = 'a';     // on the Fit screen: the best fit into the model (also 'A')

extern Measurement measured;  // the measurement shown; none while its times are empty
extern double measuredOffset; // subtracted from position data where it is drawn: the rest position's reading

bool HasMeasurement();
// The measurement of the file, in place of any before; false with the
// reason (naming the file and the row), and nothing changes.
bool OpenMeasurement(const std::string& path, const std::string& column, std::string& why);
// The same from the bytes of a file (a file dropped on the page).
bool OpenMeasurementBytes(const std::string& name, const std::string& bytes, const std::string& column,
                          std::string& why);
// A file that comes while the program runs (dropped, or the page's "Open
// measurement"): read at once, the reason of a refusal returned; a good one
// waits until the shell takes it between two screens (TakeOpenedMeasurement).
bool OpenMeasurementLater(const std::string& name, const std::string& bytes, std::string& why,
                          const std::string& column = "");
bool OpenMeasurementFileLater(const std::string& path, std::string& why); // the same from a file
const Measurement& WaitingMeasurement();         // what OpenMeasurementLater read last
std::string OpenedNote(const std::string& name); // "NAME: N samples of COLUMN, shown with ..."
// The waiting measurement in place of the shown one; false when none waits.
bool TakeOpenedMeasurement();
double MeasurementStep(); // the dt with which the 200 points span the measurement
void ForgetMeasurement(); // back to none (the tests)

void DrawMeasuredSamples(int16_t kind); // the samples over the panels of display kind (1 or 2), if any
void DisplayFitScreen();                // fits, draws, then waits for a key (ApplyFitKey applies)
bool TakeFitApplied();                  // true once after the Fit screen put its best fit in the model

// The page's way in (C names, exported by the web build): a file's name and
// bytes (tooLarge: past the page's limit, not read) and the column chosen; 1 when it was read,
// 0 when refused. The note says which, for the line above the screen.
extern "C" int PendravikOpenMeasurement(const char* name, const char* bytes, int size, int tooLarge,
                                        const char* column); // column "": the one that swings most
extern "C" const char* PendravikMeasurementNote();
extern "C" const char* PendravikMeasurementColumns(); // the file's motion columns, one a line, for a choice
