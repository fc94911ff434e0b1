// fit_screen.cpp: the Fit screen (see measured.h). The measured quantity
// against time with the best law's curve, the residuals against time, a
// table of the four laws (k, b, RMS residual, AIC, the best marked) and a
// sentence: which law fits and what in the measurement tells it.
//
// Depends on: the measurement and its fit (app/measurement/), the model
// (app/model/: the mass, and the values the key puts there), the plotting
// toolkit's viewports, scales, axes and message bar, the platform's
// drawing and keys, the translation of the texts.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "app/graphs/finite_plot.h"
#include "app/graphs/graphs.h"
#include "app/graphs/measured.h"
#include "app/model/model.h"
#include "app/model/preset.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Local tables
// ---------------------------------------------------------------------------
static constexpr int16_t FrameColour = 7;
static constexpr int16_t CurveColour = 15;   // the best law's curve, white
static constexpr int16_t CurvePoints = 398;  // with two extremes of the samples, within a DataVector
static constexpr int16_t TableViewport = 14; // the table's strip across the screen, under the residuals
static constexpr int16_t TableRowPixels = 12;
static constexpr int16_t TableLeft = 16;
static constexpr double CloseAic = 10; // AICs nearer than this: the data do not tell the laws apart

// The table's short name and the unit of b of each law (damping_laws.h), by code.
static const char* const LawNames[] = {"", TrMark("viscous"), TrMark("friction"), TrMark("drag"),
                                       TrMark("none")};
static const char* const LawUnits[] = {"", "N.s/m", "N", "kg/m", ""};
// The sentence under the table when a law wins clearly: which law fits and
// what in the measurement tells it.
static const char* const LawVerdicts[] = {
    "", TrMark("Best: viscous: the swings shrink by the same factor each time"),
    TrMark("Best: friction: the swings shrink by the same amount each time"),
    TrMark("Best: drag: wide swings shrink fast, narrow ones slowly, like 1/t"),
    TrMark("Best: no damping: the swings keep their size")};
static_assert(std::size(LawNames) == LawCount + 1 && std::size(LawUnits) == LawCount + 1 &&
                  std::size(LawVerdicts) == LawCount + 1,
              "a name, a unit of b and a sentence for each law of the table of damping laws");

static FitResult lastFit;
static bool fitApplied = false;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
// The title is centred over the panel (0.11 to 0.97 of the width, its
// centre at 346 of 640 pixels): 73 characters of 8 pixels stay on screen.
static constexpr size_t TitleColumns = 73;

static std::string Digits(double value, int digits = 5)
{
    return LocalDecimal(SignificantText(value, digits)); // the language's decimal mark
}

static std::string Padded(std::string text, size_t width)
{
    const size_t shown = CharacterCount(text); // a column is a character, however many bytes
    if (shown < width) text += std::string(width - shown, ' ');
    return text;
}

static std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `part` shortened by `over` characters and more for its "...", if it is long enough to give them.
static bool GiveWay(std::string& part, size_t over)
{
    const size_t length = CharacterCount(part);
    if (over == 0 || length <= over + 3) return false;
    part = FirstCharacters(part, length - over - 3) + "...";
    return true;
}

// The title within its room: a long file name, then a long column name,
// gives way first so that the mass stays in sight; a translation still too
// long is cut, by characters, never inside one.
static std::string FitTitle(std::string column)
{
    std::string file = BaseName(measured.file);
    const auto fill = [&] {
        return Fill(TrPlural("Fit: {1} ({2}) of {3}, {4} sample, m = {5} kg",
                             "Fit: {1} ({2}) of {3}, {4} samples, m = {5} kg", measured.times.size()),
                    {column, QuantityUnit(measured.quantity), file, std::to_string(measured.times.size()),
                     lessonHidden[PresetM] ? "?" : Digits(m)});
    };
    std::string title = fill();
    const auto over = [&] {
        return CharacterCount(title) > TitleColumns ? CharacterCount(title) - TitleColumns : 0;
    };
    if (GiveWay(file, over())) title = fill();
    if (GiveWay(column, over())) title = fill();
    if (over() > 0) title = FirstCharacters(title, TitleColumns - 3) + "...";
    return title;
}

static void DefineFitPanels()
{
    DefineViewport(FitPanel, 0.11, 0.97, 0.62, 0.87);
    DefineViewport(ResidualPanel, 0.11, 0.97, 0.34, 0.52);
    DefineViewport(TableViewport, 0, 1, 0, 0.27);
    const char* unit = QuantityUnit(measured.quantity);
    const char* name = measured.quantity == Quantity::Position   ? "x"
                       : measured.quantity == Quantity::Velocity ? "v"
                                                                 : "a";
    for (int16_t panel : {FitPanel, ResidualPanel}) {
        axisNames[panel][HorizontalAxis] = "t";
        axisUnits[panel][HorizontalAxis] = "s";
        axisUnits[panel][VerticalAxis] = unit;
    }
    axisNames[FitPanel][VerticalAxis] = name;
    axisNames[ResidualPanel][VerticalAxis] = std::string(name) + " - fit";
}

// Panel `panel` scaled to the points of xs, ys and the samples' extremes.
static void ScalePanel(int16_t panel, DataVector& xs, DataVector& ys, int16_t n,
                       const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    xs[n + 1] = measured.times.front(), ys[n + 1] = *low;
    xs[n + 2] = measured.times.back(), ys[n + 2] = *high;
    SetColor(FrameColour);
    ShowViewport(panel);
    AutoScale(panel, xs, ys, static_cast<int16_t>(n + 2));
}

static void PlotSamples(int16_t panel, const std::vector<double>& ys)
{
    UseViewport(panel);
    UseScale(panel);
    SetColor(MeasuredColour);
    for (size_t i = 0; i < ys.size(); ++i) {
        if (!std::isfinite(ys[i])) continue;
        int16_t px = 0, py = 0;
        WorldToPixel(measured.times[i], ys[i], px, py);
        Line(px, py, px, py);
    }
}

static void DrawFitPanel(const LawFit& best)
{
    DataVector xs{}, ys{};
    std::vector<double> curveTimes(CurvePoints);
    const double span = measured.times.back();
    for (int16_t i = 0; i < CurvePoints; ++i) curveTimes[i] = span * i / (CurvePoints - 1);
    const std::vector<double> curve = FittedValues(best, measured.quantity, m, curveTimes);
    for (int16_t i = 0; i < CurvePoints; ++i) xs[i + 1] = curveTimes[i], ys[i + 1] = curve[i];
    ScalePanel(FitPanel, xs, ys, CurvePoints, measured.values);
    std::string column = measured.column; // its unit is the file's; the panel's is SI
    const size_t unit = column.find_last_of("([");
    if (unit != std::string::npos && unit > 0)
        column = column.substr(0, column.find_last_not_of(' ', unit - 1) + 1);
    LabelViewport(LabelAbove, FitTitle(column));
    PlotSamples(FitPanel, measured.values);
    UseViewport(FitPanel);
    UseScale(FitPanel);
    SetColor(CurveColour);
    DrawFiniteCurve(xs, ys, CurvePoints);
}

static void DrawResidualPanel(const LawFit& best)
{
    const std::vector<double> fitted = FittedValues(best, measured.quantity, m, measured.times);
    std::vector<double> residuals(fitted.size());
    for (size_t i = 0; i < fitted.size(); ++i) residuals[i] = measured.values[i] - fitted[i];
    DataVector xs{}, ys{};
    ScalePanel(ResidualPanel, xs, ys, 0, residuals);
    SetColor(FrameColour);
    LabelViewport(LabelAbove, Tr("residuals: measured minus the best law's curve"));
    LabelViewport(LabelBelow, "t (s)");
    PlotSamples(ResidualPanel, residuals);
}

// The lowest AIC after the best's, for how clearly the best wins.
static int16_t RunnerUp()
{
    int16_t second = 0;
    for (int16_t law = 1; law <= LawCount; ++law)
        if (law != lastFit.best && (second == 0 || lastFit.laws[law].aic < lastFit.laws[second].aic))
            second = law;
    return second;
}

static void DrawLawTable()
{
    UseViewport(TableViewport);
    const int16_t TableTop = 4;
    SetTextJustify(LeftText, TopText);
    SetColor(FrameColour);
    const std::string unit = QuantityUnit(measured.quantity);
    // A law's name wider than English's column takes up to two of the b
    // column's blanks, so that the columns after it stay where they are.
    size_t nameRoom = 9;
    for (int16_t law = 1; law <= LawCount; ++law)
        nameRoom = std::max(nameRoom, CharacterCount(Tr(LawNames[law])) + 1);
    const size_t bRoom = 18 - std::min<size_t>(nameRoom - 9, 2);
    const std::string header = Padded(Tr("law"), nameRoom) + Padded("k (N/m)", 10) + Padded("b", bRoom) +
                               Padded("RMS (" + unit + ")", 13) + "AIC";
    OutTextXY(TableLeft, TableTop, header.c_str());
    const int16_t second = RunnerUp();
    const size_t rowRoom = static_cast<size_t>((GetMaxX() + 1 - TableLeft) / TextWidth("M"));
    for (int16_t law = 1; law <= LawCount; ++law) {
        const LawFit& fit = lastFit.laws[law];
        std::string row = Padded(Tr(LawNames[law]), nameRoom) + Padded(Digits(fit.k), 10) +
                          Padded(law == UserDefined ? "-" : Digits(fit.b) + " " + LawUnits[law], bRoom) +
                          Padded(Digits(fit.rms), 13);
        std::string aic = Padded(Digits(fit.aic), 9);
        if (law == lastFit.best) {
            const std::string mark =
                second ? Fill(Tr("<- best by {1}"), {Digits(lastFit.laws[second].aic - fit.aic)})
                       : std::string(Tr("<- best"));
            // The mark closer to the AIC rather than up to the screen's edge.
            const size_t used = CharacterCount(row) + CharacterCount(mark);
            if (used + CharacterCount(aic) >= rowRoom) aic = Digits(fit.aic) + " ";
            row += aic + mark;
        } else {
            row += aic;
        }
        SetColor(law == lastFit.best ? CurveColour : FrameColour);
        OutTextXY(TableLeft, static_cast<int16_t>(TableTop + law * TableRowPixels), row.c_str());
    }
    std::string sentence;
    if (second && lastFit.laws[second].aic - lastFit.laws[lastFit.best].aic < CloseAic)
        sentence = Fill(Tr("{1} and {2} fit alike: a longer measurement would tell them apart"),
                        {Tr(LawNames[lastFit.best]), Tr(LawNames[second])});
    else
        sentence = Tr(LawVerdicts[lastFit.best]);
    SetColor(CurveColour);
    OutTextXY(TableLeft, static_cast<int16_t>(TableTop + (LawCount + 1) * TableRowPixels + 8),
              sentence.c_str());
}

// The best fit into the model: its law and values, and dt so that the 200
// points span the measurement; the motion computed anew.
// A lesson that locks or hides a value the fit would set keeps them all.
static bool FitValuesLocked()
{
    for (PresetField field : {PresetK, PresetB, PresetDt, PresetX0, PresetV0, PresetDamping})
        if (lessonLocked[field] || lessonHidden[field]) return true;
    return false;
}

static void ApplyBestFit()
{
    const LawFit& best = lastFit.laws[lastFit.best];
    damping = best.damping;
    k = best.k, b = best.b, x0 = best.x0, v0 = best.v0;
    dt = MeasurementStep();
    measuredOffset = best.offset;
    InitialConditions();
    ComputeMotion();
    fitApplied = true;
}

static char32_t WaitForKey()
{
    const char32_t key = ReadKey();
    if (key == 0) ReadKey(); // an extended key's scan code
    return key;
}

// What "a" put on the data screen, in fewer digits where four of each
// would run past the bar's last whole character (the bar's text starts a
// character in: 78 of them show whole).
static std::string AppliedFitMessage(const LawFit& best)
{
    constexpr size_t BarRoom = 78;
    std::string message;
    for (int digits = 4; digits >= 2; --digits) {
        message = Fill(Tr("On the data screen: {1}, k {2}, b {3}, x0 {4}, v0 {5}, dt {6}"),
                       {Tr(LawNames[best.damping]), Digits(best.k, digits), Digits(best.b, digits),
                        Digits(best.x0, digits), Digits(best.v0, digits), Digits(dt, digits)});
        if (CharacterCount(message) <= BarRoom) break;
    }
    return message;
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void DisplayFitScreen()
{
    if (!HasMeasurement()) return;
    ClearGraphicsScreen();
    if (!(m > 0 && std::isfinite(m))) {
        ShowMessage(Tr("The fit needs a mass above 0: set m on the data screen"));
        WaitForKey();
        ShowMessage("");
        return;
    }
    FitMeasurement(measured, m, lastFit);
    DefineFitPanels();
    const LawFit& best = lastFit.laws[lastFit.best];
    DrawFitPanel(best);
    DrawResidualPanel(best);
    DrawLawTable();
    ShowMessage(Tr("A: the best fit on the data screen and in the graphs   another key: the menu"));
    const char32_t key = WaitForKey();
    if ((key == ApplyFitKey || key == ApplyFitKey - 'a' + 'A') && FitValuesLocked()) {
        ShowMessage(Tr("Set by your teacher"));
        WaitForKey();
    } else if (key == ApplyFitKey || key == ApplyFitKey - 'a' + 'A') {
        ApplyBestFit();
        ShowMessage(AppliedFitMessage(best));
        WaitForKey();
    }
    ShowMessage("");
}

bool TakeFitApplied()
{
    const bool applied = fitApplied;
    fitApplied = false;
    return applied;
}
