// extreme_test.cpp: the extreme-parameters table. Each case runs the whole
// program (ProgramMain) on the headless device: the values go in through the
// data and options screens as a user types them, then both graph screens are
// shown, each with a readout click inside its first graph and one outside,
// and the program is quit. After each graph display the scale table is
// checked: every defined scale has finite, ordered bounds.
//
// Three values cannot be typed: a mass of 1e-300 (six characters in a
// five-cell field) and the codes -9 (two characters in a one-cell field).
// For those the script's "set" action puts the value into the model and
// recomputes the motion, as accepting a screen does, and the graphs are
// shown again from the graphs menu.
//
// Depends on the shell, the model, the graphs, the toolkit and the test
// support's headless session.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/graphs/graphs.h"
#include "app/model/model.h"
#include "app/shell/shell.h"
#include "platform/headless/headless.h"
#include "tests/support/session.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"

namespace {

// One row of the table. Data and options values are typed into the fields
// in screen order; an empty text leaves that field as it is (Tab).
struct ExtremeCase {
    const char* name;
    std::vector<std::string> data;    // m, k, b, dt, x0, v0
    std::vector<std::string> options; // method, damping, timeDelay
    std::string set;                  // "NAME VALUE" put into the model, or empty
    double displayMs;                 // expected virtual time of one display, or < 0: unchecked
};

void PrintTo(const ExtremeCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr int DataFieldWidth = 5;  // "0.2++" and its fellows
constexpr int CodeFieldWidth = 1;  // the two codes show as one digit
constexpr int DelayFieldWidth = 3; // "5++"

// The text a user types into a field of that width: the value, then blanks
// over what is left; typing the last cell moves on to the next field.
std::string FieldKeys(const std::string& value, int width)
{
    if (value.empty()) return "key Tab\n";
    std::string text = value;
    text.resize(static_cast<size_t>(width), ' ');
    return "type " + text + "\n";
}

std::string ScreenKeys(char menuKey, const std::vector<std::string>& values, const std::vector<int>& widths)
{
    std::string keys = std::string("key ") + menuKey + "\n";
    for (size_t i = 0; i < values.size(); ++i) keys += FieldKeys(values[i], widths[i]);
    return keys + "key Enter\n";
}

struct Point {
    int x, y;
};

Point PanelCentre(int16_t panel)
{
    const ViewportEntry& v = Viewports[panel];
    return {(v.left + v.right) / 2, (v.top + v.bottom) / 2};
}

// Readout on `panel`: a click inside, then one in the corner outside every
// graph. The readout reads the pointer again after the release, so the
// next move waits until it has.
std::string ReadoutKeys(int16_t panel)
{
    const Point p = PanelCentre(panel);
    return "key v\nclick " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 100\nclick 0 479\n";
}

std::string CaseScript(const ExtremeCase& c)
{
    std::string script;
    if (!c.options.empty())
        script += ScreenKeys('o', c.options, {CodeFieldWidth, CodeFieldWidth, DelayFieldWidth});
    script += "time\n";
    if (!c.data.empty())
        script += ScreenKeys('s', c.data, std::vector<int>(6, DataFieldWidth)); // ends on the time graphs
    else
        script += "key g\n";
    script += "time\n";
    if (!c.set.empty()) script += "set " + c.set + "\ntime\nkey x\ntime\n";
    script += "scales\n" + ReadoutKeys(1);
    script += "time\nkey p\ntime\nscales\n" + ReadoutKeys(4);
    return script + "key m\nkey q\n";
}

// The model value the "set" action changes, then the motion recomputed.
void SetModelValue(const std::string& rest)
{
    std::istringstream in(rest);
    std::string name;
    double value = 0;
    in >> name >> value;
    if (name == "m")
        m = value;
    else if (name == "method")
        method = static_cast<int16_t>(value);
    else if (name == "damping")
        damping = static_cast<int16_t>(value);
    else
        ADD_FAILURE() << "set: unknown name " << name;
    InitialConditions();
    ComputeMotion();
}

bool ScaleDefined(const ScaleEntry& s)
{
    return !(s.xLow == 0 && s.yLow == 0 && s.xHigh == 0 && s.yHigh == 0);
}

int scaleChecks = 0;

// Every defined scale: four finite bounds, low below high.
void CheckScales(const std::string&)
{
    ++scaleChecks;
    int defined = 0;
    for (int16_t n = 0; n < MaxScales; ++n) {
        const ScaleEntry& s = Scales[n];
        if (!ScaleDefined(s)) continue;
        ++defined;
        SCOPED_TRACE("scale " + std::to_string(n));
        EXPECT_TRUE(std::isfinite(s.xLow) && std::isfinite(s.xHigh) && std::isfinite(s.yLow) &&
                    std::isfinite(s.yHigh))
            << s.xLow << " " << s.xHigh << " " << s.yLow << " " << s.yHigh;
        EXPECT_LT(s.xLow, s.xHigh);
        EXPECT_LT(s.yLow, s.yHigh);
    }
    EXPECT_GE(defined, 3) << "the panels of the display on show have their scales";
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += "  \"" + line + "\"\n";
    return text;
}

std::vector<double> LoggedTimes(const std::string& log)
{
    std::vector<double> times;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("time ", 0) == 0) times.push_back(std::stod(line.substr(5)));
    return times;
}

class ExtremeParameters : public HeadlessSession, public testing::WithParamInterface<ExtremeCase> {};

TEST_P(ExtremeParameters, BothGraphScreensAndTheReadoutStayWorking)
{
    const ExtremeCase& c = GetParam();
    Start(); // the panels' viewports, for the readout clicks
    DefineGraphLayout();
    const std::string script = CaseScript(c);

    Fresh();
    RegisterScriptAction("set", SetModelValue);
    RegisterScriptAction("scales", CheckScales);
    Load(script);
    scaleChecks = 0;

    int status = -1;
    try {
        status = ProgramMain();
    } catch (const ProgramEnded& ended) {
        const std::vector<std::string>& messages = ShownMessages();
        ADD_FAILURE() << "the program ended with status " << ended.code
                      << "; last message: " << (messages.empty() ? "(none)" : messages.back())
                      << "\nscript:\n"
                      << script;
    }

    EXPECT_EQ(status, 0) << "quit with status 0";
    EXPECT_EQ(scaleChecks, 2) << "both graph screens reached";
    int readings = 0;
    for (const std::string& text : ShownMessages()) readings += text.rfind("      ", 0) == 0;
    EXPECT_EQ(readings, 2) << "one reading on each graph screen; messages:\n" << Joined(ShownMessages());

    // Pairs of time marks around each display: time graphs, (again,) phase.
    const std::vector<double> times = LoggedTimes(log);
    ASSERT_EQ(times.size(), c.set.empty() ? 4u : 6u) << log;
    if (c.displayMs >= 0) {
        for (size_t i = 0; i + 1 < times.size(); i += 2) {
            const double took = times[i + 1] - times[i];
            EXPECT_GE(took, c.displayMs) << "display " << i / 2 + 1;
            EXPECT_LE(took, c.displayMs * 1.02 + 100) << "display " << i / 2 + 1;
        }
    }
}

// An unchecked display time.
constexpr double Any = -1;

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeParameters,
    testing::Values(
        ExtremeCase{"MassZero", {"0"}, {}, "", Any}, ExtremeCase{"MassTiny", {}, {}, "m 1e-300", Any},
        ExtremeCase{"MassNegative", {"-1"}, {}, "", Any}, ExtremeCase{"MassHuge", {"9e99"}, {}, "", Any},
        ExtremeCase{"TimeStepZero", {"", "", "", "0"}, {}, "", Any},
        ExtremeCase{"TimeStepNegative", {"", "", "", "-0.1"}, {}, "", Any},
        ExtremeCase{"TimeStepHuge", {"", "", "", "9e99"}, {}, "", Any},
        ExtremeCase{"HugeDampingViscous", {"", "", "9e99"}, {"", "1"}, "", Any},
        ExtremeCase{"HugeDampingFriction", {"", "", "9e99"}, {"", "2"}, "", Any},
        ExtremeCase{"HugeDampingDrag", {"", "", "9e99"}, {"", "3"}, "", Any},
        ExtremeCase{"HugeDampingUserDefined", {"", "", "9e99"}, {"", "4"}, "", Any},
        ExtremeCase{"SpringNegative", {"", "-0.8"}, {}, "", Any},
        ExtremeCase{"PositionHuge", {"", "", "", "", "9e99"}, {}, "", Any},
        ExtremeCase{"MethodZero", {}, {"0"}, "", Any}, ExtremeCase{"MethodNine", {}, {"9"}, "", Any},
        ExtremeCase{"MethodMinusNine", {}, {}, "method -9", Any},
        ExtremeCase{"DampingZero", {}, {"", "0"}, "", Any},
        ExtremeCase{"DampingNine", {}, {"", "9"}, "", Any},
        ExtremeCase{"DampingMinusNine", {}, {}, "damping -9", Any},
        // A negative delay pauses 0 ms a point; 999 ms a point is 199 pauses
        // of virtual time per display.
        ExtremeCase{"DelayNegative", {}, {"", "", "-5"}, "", 0},
        ExtremeCase{"DelayLong", {}, {"", "", "999"}, "", 199 * 999.0}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

} // namespace
