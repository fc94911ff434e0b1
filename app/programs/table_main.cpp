// table_main.cpp: pendravik-table, the motion of the oscillator as CSV on
// standard output, for a spreadsheet or a lab report. It runs the same model
// code as the program: the start-up values, the options given, then
// InitialConditions and ComputeMotion.
//
// Depends on: the model, its tables of laws and methods and its CSV writer
// (app/model/), the command line
// and preset names (command_line.h, preset_text.h), the version
// (app/programs/version.h), the measurement and its fit
// (app/measurement/), the run in words (app/words/), the C standard library.
//
// Every real is written with 17 significant digits, so it reads back as the
// exact double. On a fault of the command line (command_line.h) nothing
// goes to standard output: one line on standard error naming the option,
// and exit status 2, whatever else is given. A table holding
// infinities or NaN is printed as computed, with a warning on standard
// error; output that cannot be written ends with status 1.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/measurement/fit.h"
#include "app/measurement/measurement.h"
#include "app/model/convergence.h"
#include "app/model/damping_laws.h"
#include "app/model/model.h"
#include "app/model/motion_csv.h"
#include "app/model/solution_methods.h"
#include "app/model/true_motion.h"
#include "app/options/command_line.h"
#include "app/options/language_choice.h"
#include "app/options/preset_text.h"
#include "app/programs/version.h"
#include "app/words/run_words.h"
#include "toolkit/translation/translation.h"

static const char* const ProgramName = "pendravik-table";
static const int UsageError = 2;

// The table's own options (their help in English, translated where it is
// shown); the preset's (preset_text.h) come first.
static const OptionRule TableOwnRules[] = {
    {"exact", "", "",
     TrMark(
         "three more columns, x_exact,v_exact,x_error: the exact motion and x - x_exact, to see each "
         "method's error grow with dt (viscous, friction and no damping: the methods lab's; drag has none)")},
    {"convergence", "", "",
     TrMark(
         "instead of the motion, h,euler,rk2,rk4: each method's largest error |x - x_true| over the 200 "
         "points' time span, for h = dt, dt/2 .. dt/32, against the exact motion (for drag: RK4 at dt/256)")},
    {"fit", TrMark("a file name"), "FILE",
     TrMark("instead of the motion, damping,k,b,x0,v0,offset,rms,aic,best: each law 1 to 4 fitted to the "
            "measurement in FILE (phyphox CSV or zip, Tracker, a CSV or TSV with t and x, v or a), the mass "
            "given by --m; best is 1 for the lowest AIC")},
    {"column", TrMark("a column's name"), "NAME",
     TrMark("the measured column to fit (default: the one that swings most)")},
    {"describe", "", "",
     TrMark("instead of the table, the motion in words: its regime, period, amplitude, rest and energy, a "
            "sentence a line, in the language of --lang")},
    {"spreadsheet", "", "",
     TrMark("the same table for a spreadsheet in a decimal-comma language: cells parted by ';', decimal "
            "commas (the CSV keeps '.')")},
};
constexpr size_t HelpColumn = 15;

static std::string Usage()
{
    return std::string(Tr("Usage: pendravik-table [PRESET] [--exact | --convergence | --spreadsheet |\n"
                          "                                 --describe]\n"
                          "       pendravik-table --fit FILE [--m X] [--column NAME]\n"
                          "Prints the 200 points of the oscillator's motion as CSV:\n"
                          "  i,t,x,v,a,p,pe,ke,e  (point, time, position, velocity, acceleration,\n"
                          "                        momentum, potential, kinetic and total energy)\n")) +
           ProgramOptionsHelp(
               {std::begin(TableOwnRules), std::end(TableOwnRules)}, TrMark("the program's version"),
               TrMark("PRESET: the start-up values, as in pendravik and a script's preset:\n"), HelpColumn) +
           Tr("--delay and --lab are taken and not used, so that a preset's options give\n"
              "its table; --lang is the language of this text, the table is the same in\n"
              "every language. An option's value may also follow an equals sign\n"
              "(--m=0.5). A bad option ends with status 2.\n");
}

// "1 (viscous), 2 (friction) and 4 (user defined)": the laws whose row
// has an exact motion, for "it is known for --damping ...".
static std::string ExactLawsText()
{
    std::vector<std::string> laws;
    for (const DampingLaw& law : DampingLaws)
        if (law.trueMotion != TrueMotionKind::Reference)
            laws.push_back(std::to_string(law.code) + " (" + Tr(law.name) + ")");
    std::string text = laws.empty() ? "" : laws[0];
    for (size_t n = 1; n < laws.size(); ++n)
        // TRANSLATORS: a list: {1} its items so far ("1 (viscous), 2 (friction)"), {2} its last.
        text = n + 1 == laws.size() ? Fill(Tr("{1} and {2}"), {text, laws[n]}) : text + ", " + laws[n];
    return text;
}

static bool ExactColumns = false;    // --exact
static bool ConvergenceRows = false; // --convergence
static std::string FitFile;          // --fit
static std::string FitColumn;        // --column
static bool ColumnGiven = false;
static bool Spreadsheet = false; // --spreadsheet
static bool Describe = false;    // --describe

// TRANSLATORS: {1} the system's reason, such as "No space left on device".
static const char* const TableNotWritten = TrMark("cannot write the table: {1}");

static const char* const VersionText = "pendravik-table " PENDRAVIK_VERSION "\n";

static void ReportError(const std::string& message)
{
    // TRANSLATORS: {1} a fault of the command line, one line.
    std::fprintf(stderr, "%s: %s\n", ProgramName, Fill(Tr("{1} (try --help)"), {message}).c_str());
}

// "cannot write the table: why", on standard error.
static void ReportNotWritten(const char* pattern)
{
    const std::string why = std::strerror(errno);
    std::fprintf(stderr, "%s: %s\n", ProgramName, Fill(Tr(pattern), {why}).c_str());
}

// The table's options: the preset names (preset_text.h), then its own.
static std::vector<OptionRule> TableRules()
{
    std::vector<OptionRule> rules = PresetOptionRules();
    rules.insert(rules.end(), std::begin(TableOwnRules), std::end(TableOwnRules));
    return rules;
}

// Reads all options into the model's parameters and settings, by the rules
// of command_line.h. Returns 0 to go on, or the exit status: UsageError on
// a fault, reported. After --help or --version, textShown is the text to
// print instead of the table.
static int ReadOptions(int argc, char** argv, std::string& textShown)
{
    textShown.clear();
    ChooseCommandLineLanguage(ReadCommandLine(argc, argv, TableRules())); // its faults in its language
    const CommandLine given = ReadCommandLine(argc, argv, TableRules());
    if (!given.error.empty()) {
        ReportError(given.error);
        return UsageError;
    }
    Preset options;
    for (const GivenOption& option : given.options) {
        std::string why;
        if (option.name == "exact")
            ExactColumns = true;
        else if (option.name == "convergence")
            ConvergenceRows = true;
        else if (option.name == "fit") {
            if (option.value.empty()) {
                ReportError(Fill(Tr("--{1} needs {2}"), {option.name, Tr("a file name")}));
                return UsageError;
            }
            FitFile = option.value;
        } else if (option.name == "column")
            FitColumn = option.value, ColumnGiven = true;
        else if (option.name == "spreadsheet")
            Spreadsheet = true;
        else if (option.name == "describe")
            Describe = true;
        else if (!ReadPresetValue(option.name, option.value, options, why)) {
            ReportError("--" + option.name + ": " + why);
            return UsageError;
        }
    }
    if (!given.operands.empty()) {
        ReportError(Fill(Tr("unexpected argument '{1}'"), {given.operands[0]}));
        return UsageError;
    }
    ApplyPreset(options); // --delay and --lab too: the window's, taken so that a preset's options fit here
    const std::string languageNote = ChooseStartLanguage(options.language, true);
    if (!languageNote.empty() && given.help)
        std::fprintf(stderr, "%s: %s\n", ProgramName, languageNote.c_str());
    if (given.help || given.version) textShown = given.help ? Usage() : VersionText;
    return 0;
}

// The rows stay as computed (a mass of 0 gives infinities); the reader of
// the table is told where they begin, a point of the motion or a row of
// --convergence.
static void WarnOfFirstNotFinite(const char* where, int number)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, Fill(Tr(where), {std::to_string(number)}).c_str());
}
static const char* const PointNotFinite =
    TrMark("warning: point {1} is the first with a value that is not finite");
static const char* const RowNotFinite =
    TrMark("warning: row {1} is the first with a value that is not finite");

// The exact columns count too: a point whose exact motion is not finite is
// as much a fault of the table as one of the method's.
static void WarnOfValuesNotFinite()
{
    const DataVector* tables[] = {&times,   &positions,         &velocities,      &accelerations,
                                  &momenta, &potentialEnergies, &kineticEnergies, &totalEnergies};
    for (int16_t i = 1; i <= PointCount; ++i) {
        for (const DataVector* table : tables)
            if (!std::isfinite((*table)[i])) return WarnOfFirstNotFinite(PointNotFinite, i);
        double x = 0, v = 0;
        if (ExactColumns) ExactTrueMotion(times[i], x, v);
        if (!std::isfinite(x) || !std::isfinite(v)) return WarnOfFirstNotFinite(PointNotFinite, i);
    }
}

// Why --exact cannot be given with the current law and values.
static std::string NoExactMotion()
{
    if (CurrentDampingLaw().trueMotion == TrueMotionKind::Reference)
        // TRANSLATORS: {1} a damping law's name, {2} the laws that have one ("1 (viscous) and 2 (friction)").
        return Fill(Tr("the {1} law has no exact motion; it is known for --damping {2}"),
                    {Tr(CurrentDampingLaw().name), ExactLawsText()});
    if (CurrentDampingLaw().trueMotion == TrueMotionKind::ClosedForm)
        return Tr("the exact motion cannot be computed with these values (k/m or b/m beyond a double)");
    return Fill(Tr("friction has an exact motion only with --m and --k above 0, --dt not below 0 and at most "
                   "{1} half swings in the 200 points"),
                {std::to_string(static_cast<long>(MaxHalfSwings))});
}

static void WarnOfConvergenceNotFinite(const ConvergenceTable& table)
{
    for (int16_t row = 1; row <= HalvingCount; ++row)
        for (int16_t code = 1; code <= MethodCount; ++code)
            if (!std::isfinite(table.errors[code][row])) return WarnOfFirstNotFinite(RowNotFinite, row);
}

// "h,euler,rk2,rk4": a column for each method, named in lower case
// (whatever the locale).
static std::string ConvergenceHeader()
{
    std::string header = "h";
    for (const SolutionMethod& solution : SolutionMethods) {
        header += ',';
        for (const char* c = solution.name; *c; ++c)
            header += *c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c;
    }
    return header;
}

// One row per step size h: "h,euler,rk2,rk4", E(h) of each method, as
// measured by the methods lab's Order screen. Every true motion can be
// made (drag has its reference), so nothing is refused here.
static int PrintConvergence()
{
    ConvergenceTable table;
    ComputeConvergence(table);
    WarnOfConvergenceNotFinite(table);
    std::printf("%s\n", ConvergenceHeader().c_str());
    for (int16_t row = 1; row <= HalvingCount; ++row) {
        std::printf("%.17g", table.steps[row]);
        for (const SolutionMethod& solution : SolutionMethods)
            std::printf(",%.17g", table.errors[solution.code][row]);
        std::printf("\n");
    }
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    ReportNotWritten(TableNotWritten);
    return 1;
}

// One row a law: "damping,k,b,x0,v0,offset,rms,aic,best". A file that
// cannot be read is named on standard error, status 2.
static int PrintFit()
{
    Measurement measurement;
    std::string why;
    if (!ReadMeasurementFile(FitFile, FitColumn, measurement, why)) {
        std::fprintf(stderr, "%s: %s\n", ProgramName, why.c_str());
        return UsageError;
    }
    if (measurement.skippedRows > 0)
        // TRANSLATORS: {1} a file's name, {2} how many of its rows were skipped.
        std::fprintf(
            stderr, "%s: %s\n", ProgramName,
            Fill(TrPlural("{1}: {2} row without a number skipped", "{1}: {2} rows without a number skipped",
                          static_cast<unsigned long>(measurement.skippedRows)),
                 {FitFile, std::to_string(measurement.skippedRows)})
                .c_str());
    FitResult result;
    FitMeasurement(measurement, m, result);
    std::printf("damping,k,b,x0,v0,offset,rms,aic,best\n");
    for (int16_t law = 1; law <= LawCount; ++law) {
        const LawFit& fit = result.laws[law];
        std::printf("%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%d\n", law, fit.k, fit.b, fit.x0, fit.v0,
                    fit.offset, fit.rms, fit.aic, law == result.best ? 1 : 0);
    }
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    ReportNotWritten(TableNotWritten);
    return 1;
}

// The sentences of the run in words, one a line.
static int PrintDescription()
{
    for (const std::string& sentence : DescribeRun()) std::printf("%s\n", sentence.c_str());
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    // TRANSLATORS: {1} the system's reason, such as "No space left on device".
    ReportNotWritten(TrMark("cannot write the description: {1}"));
    return 1;
}

// The table in the spreadsheet form, written whole once it is made.
static bool WriteSpreadsheet()
{
    const std::string text = SpreadsheetForm(MotionCsvText(ExactColumns));
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

int main(int argc, char** argv)
{
    SetDefaults();
    std::string textShown;
    const int status = ReadOptions(argc, argv, textShown);
    if (status != 0) { return status; }
    if (!textShown.empty()) return PrintCommandText(ProgramName, textShown);
    if (ColumnGiven && FitFile.empty()) {
        ReportError(Tr("--column chooses the column of --fit's file: give --fit FILE too"));
        return UsageError;
    }
    if (!FitFile.empty() && (ExactColumns || ConvergenceRows)) {
        ReportError(Tr("--fit prints a table of its own: give it without --exact and --convergence"));
        return UsageError;
    }
    if (Describe && (!FitFile.empty() || ExactColumns || ConvergenceRows || Spreadsheet)) {
        ReportError(
            Tr("--describe prints the motion in words instead of a table: give it without the table's "
               "options"));
        return UsageError;
    }
    if (!FitFile.empty()) return PrintFit();
    if (ExactColumns && !TrueMotionIsExact()) {
        ReportError("--exact: " + NoExactMotion());
        return UsageError;
    }
    if (ExactColumns && ConvergenceRows) {
        ReportError(Tr("--exact and --convergence print different tables: give one of them"));
        return UsageError;
    }
    InitialConditions();
    ComputeMotion();
    if (ConvergenceRows) return PrintConvergence();
    if (Describe) return PrintDescription();
    WarnOfValuesNotFinite();
    if (!(Spreadsheet    ? WriteSpreadsheet()
          : ExactColumns ? WriteMotionCsvWithExact(stdout)
                         : WriteMotionCsv(stdout))) {
        ReportNotWritten(TableNotWritten);
        return 1;
    }
    return 0;
}
