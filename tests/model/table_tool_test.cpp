// table_tool_test.cpp: pendravik-table run as a program: the CSV layout,
// values that read back as the model's exact doubles, and bad options.
#include <string>
#include <vector>

#include "app/model/convergence.h"
#include "app/model/true_motion.h"
#include "app/programs/version.h"
#include "model_fixture.h"
#include "tests/support/run_program.h"

// Each argument is an element of its own, so a case can pass an empty value or one that begins
// with a space.
static ProgramRun RunTool(const std::vector<std::string>& args)
{
    return RunProgram(QuotedCommand(PENDRAVIK_TABLE_PATH, args));
}

// A separator at the very end adds no empty part: "a\nb\n" gives two lines. That is why the tests
// count 201 for a header and 200 rows although the last row ends in a newline. An empty last field
// of a row is lost the same way and shows as a field too few.
static std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) { parts.push_back(part); }
    return parts;
}

using TableToolTest = ModelTest;

TEST_F(TableToolTest, HeaderAndTwoHundredRows)
{
    const ProgramRun run = RunTool({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Split(run.out, '\n');
    // Fatal, because the lines below index into this vector. With the header at index 0, a row's
    // index is also its point number.
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines[0], "i,t,x,v,a,p,pe,ke,e");
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string> fields = Split(lines[row], ',');
        ASSERT_EQ(fields.size(), 9u) << lines[row];
        EXPECT_EQ(fields[0], std::to_string(row));
    }
}

// Every value of every row reads back as the exact double of the model.
TEST_F(TableToolTest, ValuesReadBackExactly)
{
    // Both forms of option and several spellings of numbers (1e-1, .5, -0) are mixed on purpose.
    // The literals below must name the same doubles.
    const ProgramRun run = RunTool({"--method", "2", "--damping", "3", "--m", "0.2", "--k=0.8", "--b", "0.05",
                                    "--dt", "1e-1", "--x0", ".5", "--v0", "-0"});
    ASSERT_EQ(run.status, 0) << run.err;
    method = RK2;
    damping = Drag;
    m = 0.2;
    k = 0.8;
    b = 0.05;
    dt = 0.1;
    x0 = 0.5;
    v0 = -0.0;
    // The model takes its input from the shared variables set above, not from arguments, so both
    // calls come after the last assignment.
    InitialConditions();
    ComputeMotion();
    // In the order of the CSV columns after i: t, x, v, a, p, pe, ke, e. Table 0 therefore belongs
    // to field 1, hence column + 1 below.
    const DataVector* tables[] = {&times,   &positions,         &velocities,      &accelerations,
                                  &momenta, &potentialEnergies, &kineticEnergies, &totalEnergies};
    const std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), 201u);
    for (int16_t i = 1; i <= PointCount; ++i) {
        const std::vector<std::string> fields = Split(lines[i], ',');
        ASSERT_EQ(fields.size(), 9u);
        for (int column = 0; column < 8; ++column) {
            // Compares the doubles with no tolerance, so a value printed with too few digits fails
            // here. The sign of a zero is not checked, since -0 equals 0.
            ASSERT_EQ(std::strtod(fields[column + 1].c_str(), nullptr), (*tables[column])[i])
                << "point " << i << " column " << column;
        }
    }
}

TEST_F(TableToolTest, HelpPrintsUsage)
{
    const ProgramRun run = RunTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: pendravik-table"), std::string::npos);
}

// The whole output is compared: the name, the version and one newline, with nothing before or
// after.
TEST_F(TableToolTest, VersionPrintsTheProgramsVersion)
{
    const ProgramRun run = RunTool({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("pendravik-table ") + PENDRAVIK_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

struct BadOptions {
    // The arguments after the program's name, one element each.
    std::vector<std::string> args;
    const char* named; // what the message must name
};

TEST_F(TableToolTest, BadOptionsExitWithStatusTwo)
{
    // Each case is one way to fail: text that is no plain decimal number, a value out of range
    // (40000 and -32769 do not fit int16_t), a missing value, an unknown name, a flag given a
    // value, or options that exclude each other. In "--m=" followed by 2, the value is the empty
    // text after the sign; the 2 does not stand in for it.
    const BadOptions cases[] = {
        {{"--m", "abc"}, "--m"},
        {{"--m", "inf"}, "--m"},
        {{"--k", "nan"}, "--k"},
        {{"--b", "0x10"}, "--b"},
        {{"--dt", ""}, "--dt"},
        {{"--x0", "1.5e"}, "--x0"},
        {{"--v0", " 1"}, "--v0"},
        {{"--v0", "1,5"}, "--v0"},
        {{"--m", "1e999"}, "--m"},
        {{"--method", "1.5"}, "--method"},
        {{"--method", "40000"}, "--method"},
        {{"--damping", "-32769"}, "--damping"},
        {{"--damping", "+"}, "--damping"},
        {{"--dt"}, "--dt"},
        {{"--speed", "3"}, "--speed"},
        {{"-m", "2"}, "-m"},
        {{"extra"}, "extra"},
        {{"--m=", "2"}, "--m"},
        {{"--exact=1"}, "--exact"},
        {{"--exact", "--damping", "2", "--k", "0"}, "friction"},
        {{"--exact", "--m", "1e-310", "--b", "0"}, "cannot be computed"}, // k/m beyond a double
        {{"--damping", "3", "--exact"}, "drag"},
        {{"--help", "--bogus"}, "--bogus"}, // a fault wins over --help and --version
        {{"--version", "--m", "x"}, "--m"},
        {{"--delay", "1.5"}, "--delay"},
        {{"--convergence=1"}, "--convergence"},
        {{"--exact", "--convergence"}, "--convergence"},
    };
    for (const BadOptions& c : cases) {
        const ProgramRun run = RunTool(c.args);
        EXPECT_EQ(run.status, 2) << c.named;
        // The refusal comes before any output, so a caller that redirects the table never gets
        // part of one.
        EXPECT_EQ(run.out, "") << c.named;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        // The first newline must be the last character, which means exactly one line that is
        // properly ended. An empty message would also pass this comparison, since both sides wrap
        // to the same value, but the check above has failed by then.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

// Only the exit status is checked. Method 2 and damping 3 run in ValuesReadBackExactly, damping 2
// in ExactAddsTheExactMotionAndTheError.
TEST_F(TableToolTest, EveryMethodAndDampingCodeIsAccepted)
{
    EXPECT_EQ(RunTool({"--method", "1", "--damping", "4"}).status, 0);
    EXPECT_EQ(RunTool({"--method", "3", "--damping", "1"}).status, 0);
}

// Options in any order and either form give the same table as the model
// computing with those values; --exact only adds columns.
struct GoodOptions {
    std::vector<std::string> args;
    // What the program must have understood from args. The other inputs have no field because no
    // case changes them; a case that does needs one here and in the assignments below.
    int16_t method, damping;
    double b, dt;
};

TEST_F(TableToolTest, GoodOptionsGiveTheModelsTable)
{
    // An option left out must show its start-up value: method RK4, viscous damping, b 0.1, dt
    // 0.15.
    const GoodOptions cases[] = {
        {{}, RK4, Viscous, 0.1, 0.15},
        {{"--method", "1", "--dt=0.05"}, Euler, Viscous, 0.1, 0.05},
        {{"--dt", "0.05", "--method=2", "--damping", "4"}, RK2, UserDefined, 0.1, 0.05},
        {{"--b", "2", "--b", "0.5"}, RK4, Viscous, 0.5, 0.15}, // the last one counts
        {{"--exact", "--damping", "2", "--damping", "1"}, RK4, Viscous, 0.1, 0.15},
    };
    for (const GoodOptions& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        SCOPED_TRACE(shown);
        const ProgramRun run = RunTool(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        // The variables keep the values of the case before, so each round starts again from the
        // defaults.
        SetDefaults();
        method = c.method, damping = c.damping, b = c.b, dt = c.dt;
        InitialConditions();
        ComputeMotion();
        const std::vector<std::string> lines = Split(run.out, '\n');
        ASSERT_EQ(lines.size(), 201u);
        const std::vector<std::string> last = Split(lines[200], ',');
        // At least nine, not exactly: the case with --exact has twelve fields, and its first nine
        // are the plain table's.
        ASSERT_GE(last.size(), 9u);
        // One value stands for the table: x at the last point is reached through all the steps
        // before it, so a wrong method, law, b or dt carries through to it.
        EXPECT_EQ(std::strtod(last[2].c_str(), nullptr), positions[PointCount]);
    }
}

// The exact motion's columns: x_exact and v_exact as the methods lab's
// exact motion gives them at each point's time, x_error = x - x_exact.
TEST_F(TableToolTest, ExactAddsTheExactMotionAndTheError)
{
    // Law 3, drag, is missing because --exact refuses it, as BadOptionsExitWithStatusTwo checks.
    for (const char* law : {"1", "2", "4"}) {
        SCOPED_TRACE(law);
        const ProgramRun run = RunTool({"--exact", "--damping", law, "--method", "1", "--b", "3"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Split(run.out, '\n');
        ASSERT_EQ(lines.size(), 201u);
        EXPECT_EQ(lines[0], "i,t,x,v,a,p,pe,ke,e,x_exact,v_exact,x_error");
        // ExactTrueMotion is handed only a time, so the law and b must stand in the model's
        // variables just as the program was given them.
        damping = static_cast<int16_t>(std::atoi(law));
        b = 3;
        for (std::size_t row = 1; row < lines.size(); ++row) {
            const std::vector<std::string> f = Split(lines[row], ',');
            ASSERT_EQ(f.size(), 12u) << lines[row];
            double x = 0, v = 0;
            // The time is the printed one. It reads back as the model's exact double, so the
            // motion is worked out for the very same instant.
            ExactTrueMotion(std::strtod(f[1].c_str(), nullptr), x, v);
            ASSERT_EQ(std::strtod(f[9].c_str(), nullptr), x) << row;
            ASSERT_EQ(std::strtod(f[10].c_str(), nullptr), v) << row;
            // Subtracting the same two doubles gives the same double, so even the error can be
            // compared without a tolerance.
            ASSERT_EQ(std::strtod(f[11].c_str(), nullptr), std::strtod(f[2].c_str(), nullptr) - x) << row;
        }
    }
}

// --convergence: one row per step h, the largest error of each method, the
// figures of the methods lab's Order screen; for every law (drag uses its
// reference), so never refused.
TEST_F(TableToolTest, ConvergencePrintsEachMethodsErrorForEachStep)
{
    const char* const laws[] = {"1", "2", "3", "4"};
    for (const char* law : laws) {
        SCOPED_TRACE(law);
        SetDefaults();
        damping = static_cast<int16_t>(std::stoi(law));
        // Not the start-up step of 0.15, so a program that ignored --dt would fail.
        dt = 0.3;
        InitialConditions();
        ConvergenceTable table;
        ComputeConvergence(table);
        const ProgramRun run = RunTool({"--convergence", "--damping", law, "--dt", "0.3"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Split(run.out, '\n');
        // The header and one row for each halving; the rows of the table count from 1, like the
        // lines after the header.
        ASSERT_EQ(lines.size(), 1u + HalvingCount);
        EXPECT_EQ(lines[0], "h,euler,rk2,rk4");
        for (int16_t row = 1; row <= HalvingCount; ++row) {
            const std::vector<std::string> fields = Split(lines[row], ',');
            ASSERT_EQ(fields.size(), 4u) << lines[row];
            EXPECT_EQ(std::stod(fields[0]), table.steps[row]);
            // The method codes 1, 2 and 3 serve as field numbers too: field 0 is h, then come
            // euler, rk2 and rk4.
            for (int16_t code = Euler; code <= RK4; ++code)
                EXPECT_EQ(std::stod(fields[code]), table.errors[code][row]) << lines[row];
        }
    }
}
