// table_main.cpp: pendravik-table, the motion of the oscillator as CSV on
// standard output, for a spreadsheet or a lab report. It runs the same model
// code as the program: the start-up values, the options given, then
// InitialConditions and ComputeMotion.
//
// Depends on: the model and its CSV writer (app/model/), the version
// (app/programs/version.h), the C standard library.
//
// Every real is written with 17 significant digits, so it reads back as the
// exact double. On a bad option nothing goes to standard output: one line
// on standard error naming the option, and exit status 2. A table holding
// infinities or NaN is printed as computed, with a warning on standard
// error; output that cannot be written ends with status 1.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/model/exact_motion.h"
#include "app/model/model.h"
#include "app/model/motion_csv.h"
#include "app/programs/version.h"

static const char* const ProgramName = "pendravik-table";
static const int UsageError = 2;

static const char* const UsageText =
    "Usage: pendravik-table [--method N] [--damping N] [--m X] [--k X] [--b X]\n"
    "                       [--dt X] [--x0 X] [--v0 X] [--exact]\n"
    "Prints the 200 points of the oscillator's motion as CSV:\n"
    "  i,t,x,v,a,p,pe,ke,e  (point, time, position, velocity, acceleration,\n"
    "                        momentum, potential, kinetic and total energy)\n"
    "  --method N   1 Euler, 2 RK2, 3 RK4 (default 3)\n"
    "  --damping N  1 viscous, 2 friction, 3 drag, 4 user defined (default 1)\n"
    "  --m X        mass, kg (default 2.0)\n"
    "  --k X        spring constant, N/m (default 0.8)\n"
    "  --b X        damping coefficient, N.s/m (default 0.1)\n"
    "  --dt X       time step, s (default 0.15)\n"
    "  --x0 X       initial position, m (default 0.0)\n"
    "  --v0 X       initial velocity, m/s (default 0.8)\n"
    "  --exact      three more columns, x_exact,v_exact,x_error: the exact motion\n"
    "               and x - x_exact, to see each method's error grow with dt\n"
    "               (viscous damping and no damping; friction and drag have none)\n"
    "Values are decimal numbers such as 0.5, -2, 1e-3; an option's value may\n"
    "also follow an equals sign (--m=0.5).\n"
    "  --help       this text;  --version  the program's version\n";

static bool ExactColumns = false; // --exact

static const char* const VersionText = "pendravik-table " PENDRAVIK_VERSION "\n";

struct RealOption {
    const char* name;
    double* target;
};

// A code option: only the codes the model computes with are taken.
struct IntegerOption {
    const char* name;
    int16_t* target;
    int16_t lowest, highest; // the valid codes
    const char* codes;       // their meaning, for the message
};

static const RealOption RealOptions[] = {
    {"--m", &m}, {"--k", &k}, {"--b", &b}, {"--dt", &dt}, {"--x0", &x0}, {"--v0", &v0},
};

static const IntegerOption IntegerOptions[] = {
    {"--method", &method, Euler, RK4, "1 Euler, 2 RK2, 3 RK4"},
    {"--damping", &damping, Viscous, UserDefined, "1 viscous, 2 friction, 3 drag, 4 user defined"},
};

static void ReportError(const std::string& message)
{
    std::fprintf(stderr, "%s: %s (try --help)\n", ProgramName, message.c_str());
}

static const char* SkipDigits(const char* s)
{
    while (*s >= '0' && *s <= '9') { ++s; }
    return s;
}

static const char* SkipSign(const char* s)
{
    return (*s == '+' || *s == '-') ? s + 1 : s;
}

// Strict decimal grammar: [sign] digits [. [digits]] | [sign] . digits,
// then an optional exponent. No blanks, inf, nan or hexadecimal.
static bool IsDecimalNumber(const char* text)
{
    const char* s = SkipSign(text);
    const char* intEnd = SkipDigits(s);
    bool digits = intEnd != s;
    s = intEnd;
    if (*s == '.') {
        const char* fracEnd = SkipDigits(s + 1);
        digits = digits || fracEnd != s + 1;
        s = fracEnd;
    }
    if (!digits) { return false; }
    if (*s == 'e' || *s == 'E') {
        const char* expStart = SkipSign(s + 1);
        const char* expEnd = SkipDigits(expStart);
        if (expEnd == expStart) { return false; }
        s = expEnd;
    }
    return *s == '\0';
}

// No digit 1 to 9 before the exponent: the number is zero as written.
static bool MantissaIsZero(const char* text)
{
    for (const char* s = text; *s && *s != 'e' && *s != 'E'; ++s)
        if (*s >= '1' && *s <= '9') return false;
    return true;
}

static bool IsDecimalInteger(const char* text)
{
    const char* s = SkipSign(text);
    const char* end = SkipDigits(s);
    return end != s && *end == '\0';
}

static bool ParseReal(const char* name, const char* text, double& value)
{
    if (!IsDecimalNumber(text)) {
        ReportError(std::string(name) + ": '" + text + "' is not a decimal number");
        return false;
    }
    const double parsed = std::strtod(text, nullptr);
    if (std::isinf(parsed)) {
        ReportError(std::string(name) + ": '" + text + "' is too large");
        return false;
    }
    if (parsed == 0 && !MantissaIsZero(text)) {
        ReportError(std::string(name) + ": '" + text + "' is too small (it would be 0)");
        return false;
    }
    value = parsed;
    return true;
}

static bool ParseInteger(const IntegerOption& option, const char* text)
{
    if (!IsDecimalInteger(text)) {
        ReportError(std::string(option.name) + ": '" + text + "' is not a whole number");
        return false;
    }
    errno = 0;
    const long parsed = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || parsed < option.lowest || parsed > option.highest) {
        ReportError(std::string(option.name) + ": '" + text + "' is not one of " + option.codes);
        return false;
    }
    *option.target = static_cast<int16_t>(parsed);
    return true;
}

static const RealOption* FindRealOption(const std::string& name)
{
    for (const RealOption& option : RealOptions) {
        if (name == option.name) { return &option; }
    }
    return nullptr;
}

static const IntegerOption* FindIntegerOption(const std::string& name)
{
    for (const IntegerOption& option : IntegerOptions) {
        if (name == option.name) { return &option; }
    }
    return nullptr;
}

// Stores the value of option `name`; false (reported) when it is no option
// of ours or its value is bad.
static bool SetOption(const std::string& name, const char* text)
{
    if (const RealOption* option = FindRealOption(name)) {
        return ParseReal(option->name, text, *option->target);
    }
    if (const IntegerOption* option = FindIntegerOption(name)) { return ParseInteger(*option, text); }
    ReportError("unknown option '" + name + "'");
    return false;
}

// Reads all options into the model's parameters and settings. Returns 0 to
// go on, or the exit status: UsageError on a bad option. After --help or
// --version, textShown is the text to print instead of the table.
static int ReadOptions(int argc, char** argv, const char*& textShown)
{
    textShown = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            textShown = arg == "--version" ? VersionText : UsageText;
            return 0;
        }
        if (arg == "--exact") {
            ExactColumns = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        if (arg.rfind("--exact=", 0) == 0) {
            ReportError("--exact takes no value");
            return UsageError;
        }
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            if (!SetOption(arg.substr(0, equals), argv[i] + equals + 1)) { return UsageError; }
            continue;
        }
        if (!FindRealOption(arg) && !FindIntegerOption(arg)) {
            ReportError("unknown option '" + arg + "'");
            return UsageError;
        }
        if (i + 1 >= argc) {
            ReportError(arg + ": missing value");
            return UsageError;
        }
        if (!SetOption(arg, argv[++i])) { return UsageError; }
    }
    return 0;
}

// The rows stay as computed (a mass of 0 gives infinities); the reader of
// the table is told where they begin.
static void WarnOfValuesNotFinite()
{
    const DataVector* tables[] = {&times,   &positions,         &velocities,      &accelerations,
                                  &momenta, &potentialEnergies, &kineticEnergies, &totalEnergies};
    for (int16_t i = 1; i <= PointCount; ++i)
        for (const DataVector* table : tables)
            if (!std::isfinite((*table)[i])) {
                std::fprintf(stderr, "%s: warning: point %d is the first with a value that is not finite\n",
                             ProgramName, i);
                return;
            }
}

int main(int argc, char** argv)
{
    SetDefaults();
    const char* textShown = nullptr;
    const int status = ReadOptions(argc, argv, textShown);
    if (status != 0) { return status; }
    if (textShown) {
        std::fputs(textShown, stdout);
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) { return 0; }
        std::fprintf(stderr, "%s: cannot write the text: %s\n", ProgramName, std::strerror(errno));
        return 1;
    }
    if (ExactColumns && !HasExactMotion()) {
        ReportError(std::string("--exact: the ") + (damping == Friction ? "friction" : "drag") +
                    " law has no exact motion; it is known for --damping 1 (viscous) and 4 (none)");
        return UsageError;
    }
    InitialConditions();
    ComputeMotion();
    WarnOfValuesNotFinite();
    if (!(ExactColumns ? WriteMotionCsvWithExact(stdout) : WriteMotionCsv(stdout))) {
        std::fprintf(stderr, "%s: cannot write the table: %s\n", ProgramName, std::strerror(errno));
        return 1;
    }
    return 0;
}
