// measured_samples.cpp: the measurement shown (see measured.h): opened,
// and its samples drawn as points over the time graphs and the phase plot.
//
// Depends on: the measurement (app/measurement/), the model's tables and
// mass (app/model/model.h), the panels of graph_layout.cpp, the plotting
// toolkit's viewports and scales, the platform's drawing, the translation
// of the page's note.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/graphs/graphs.h"
#include "app/graphs/measured.h"
#include "app/measurement/signal.h"
#include "app/model/model.h"
#include "platform/graph.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"
#include "toolkit/translation/translation.h"

Measurement measured;
double measuredOffset = 0;
static Measurement opened; // read while the program ran, waiting for the shell
static bool openedWaits = false;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void TakeMeasurement(Measurement&& read)
{
    measured = std::move(read);
    measuredOffset = measured.quantity == Quantity::Position ? Mean(measured.values) : 0;
}

// The velocity of position samples: the slope over a window of about a
// twentieth of a period each side, which keeps the noise of neighbouring
// samples from swamping it.
static std::vector<double> VelocityOfPositions()
{
    const std::vector<double>& t = measured.times;
    const std::vector<double>& x = measured.values;
    const size_t n = t.size();
    const std::vector<double> crossings = MeanCrossings(t, x);
    const double period = crossings.size() >= 2
                              ? 2 * (crossings.back() - crossings.front()) / double(crossings.size() - 1)
                              : t.back();
    const size_t perPeriod = size_t(double(n) * period / std::max(t.back(), 1e-300));
    const size_t w = std::max<size_t>(1, perPeriod / 20);
    std::vector<double> v(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const size_t from = i >= w ? i - w : 0, to = std::min(n - 1, i + w);
        v[i] = t[to] > t[from] ? (x[to] - x[from]) / (t[to] - t[from]) : 0;
    }
    return v;
}

// Points (xs[i], ys[i]) of panel in the measured colour, those inside its scale only.
static void PlotPoints(int16_t panel, const std::vector<double>& xs, const std::vector<double>& ys)
{
    UseViewport(panel);
    UseScale(panel);
    SetColor(MeasuredColour);
    const ScaleEntry& s = Scales[panel];
    const double xLow = std::min(s.xLow, s.xHigh), xHigh = std::max(s.xLow, s.xHigh);
    const double yLow = std::min(s.yLow, s.yHigh), yHigh = std::max(s.yLow, s.yHigh);
    for (size_t i = 0; i < xs.size(); ++i) {
        if (!(xs[i] >= xLow && xs[i] <= xHigh && ys[i] >= yLow && ys[i] <= yHigh)) continue;
        int16_t px = 0, py = 0;
        WorldToPixel(xs[i], ys[i], px, py);
        Line(px, py, px, py);
    }
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
bool HasMeasurement()
{
    return !measured.times.empty();
}

bool OpenMeasurement(const std::string& path, const std::string& column, std::string& why)
{
    Measurement read;
    if (!ReadMeasurementFile(path, column, read, why)) return false;
    TakeMeasurement(std::move(read));
    return true;
}

bool OpenMeasurementBytes(const std::string& name, const std::string& bytes, const std::string& column,
                          std::string& why)
{
    Measurement read;
    if (!ReadMeasurement(name, bytes, column, read, why)) return false;
    TakeMeasurement(std::move(read));
    return true;
}

bool OpenMeasurementLater(const std::string& name, const std::string& bytes, std::string& why,
                          const std::string& column)
{
    Measurement read;
    if (!ReadMeasurement(name, bytes, column, read, why)) return false;
    opened = std::move(read);
    openedWaits = true;
    return true;
}

bool OpenMeasurementFileLater(const std::string& path, std::string& why)
{
    Measurement read;
    if (!ReadMeasurementFile(path, "", read, why)) return false;
    opened = std::move(read);
    openedWaits = true;
    return true;
}

const Measurement& WaitingMeasurement()
{
    return opened;
}

bool TakeOpenedMeasurement()
{
    if (!openedWaits) return false;
    openedWaits = false;
    TakeMeasurement(std::move(opened));
    opened = Measurement{};
    return true;
}

double MeasurementStep()
{
    return HasMeasurement() ? measured.times.back() / (PointCount - 1) : dt;
}

void ForgetMeasurement()
{
    measured = Measurement{};
    measuredOffset = 0;
}

void DrawMeasuredSamples(int16_t kind)
{
    if (!HasMeasurement() || (kind != 1 && kind != 2)) return;
    const std::vector<double>& t = measured.times;
    std::vector<double> x, v;
    if (measured.quantity == Quantity::Position) {
        for (double value : measured.values) x.push_back(value - measuredOffset);
        v = VelocityOfPositions();
    } else if (measured.quantity == Quantity::Velocity)
        v = measured.values;
    else
        return; // acceleration: shown on the Fit screen only
    if (kind == 1) {
        if (!x.empty()) PlotPoints(1, t, x);
        PlotPoints(2, t, v);
        return;
    }
    std::vector<double> p(v.size());
    for (size_t i = 0; i < v.size(); ++i) p[i] = m * v[i];
    if (!x.empty()) {
        PlotPoints(4, x, p);
        PlotPoints(5, x, t);
    }
    PlotPoints(6, t, p);
}

// ---------------------------------------------------------------------------
// For the page: its JS hands a file opened or dropped to the program here
// (exported by the web build), and shows the note in the line above the
// screen.
// ---------------------------------------------------------------------------
static std::string pageNote;

std::string OpenedNote(const std::string& name)
{
    return Fill(TrPlural("{1}: {2} sample of {3}, shown with the graphs; Fit in the graphs menu fits it.",
                         "{1}: {2} samples of {3}, shown with the graphs; Fit in the graphs menu fits it.",
                         opened.times.size()),
                {name, std::to_string(opened.times.size()), opened.column});
}

extern "C" int PendravikOpenMeasurement(const char* name, const char* bytes, int size, int tooLarge,
                                        const char* column)
{
    const std::string file = name ? name : "";
    if (tooLarge || size < 0) {
        pageNote = file + Tr(": larger than 100 MB, the limit of a measurement");
        return 0;
    }
    if (!OpenMeasurementLater(file, std::string(bytes ? bytes : "", bytes ? size_t(size) : 0), pageNote,
                              column ? column : ""))
        return 0;
    pageNote = OpenedNote(file);
    return 1;
}

extern "C" const char* PendravikMeasurementNote()
{
    return pageNote.c_str();
}

extern "C" const char* PendravikMeasurementColumns()
{
    static std::string columns;
    columns.clear();
    for (const std::string& column : opened.columns) columns += (columns.empty() ? "" : "\n") + column;
    return columns.c_str();
}
