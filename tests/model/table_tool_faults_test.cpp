// table_tool_faults_test.cpp: pendravik-table's answers to values the model
// cannot use (codes it has no law for, numbers that vanish to zero), to
// results that are not finite, and to output that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/run_program.h"

namespace {

// arguments as the shell reads them; standard output to outTarget when
// given (then ProgramRun::out stays empty).
ProgramRun RunTable(const std::string& arguments, const std::string& outTarget = "")
{
    return RunProgram(std::string("'") + PENDRAVIK_TABLE_PATH + "' " + arguments, outTarget);
}

// Before, --method 7 printed a table that jumped from x0 back into the
// start-up motion, and 1e-400 became a mass of 0.
TEST(TableToolFaults, CodesWithoutALawAndNumbersThatVanishAreRefused)
{
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--method 7 --x0 2", "--method: '7' is not one of 1 Euler, 2 RK2, 3 RK4"},
        {"--method 0", "--method: '0' is not one of 1 Euler, 2 RK2, 3 RK4"},
        {"--method=4", "--method: '4' is not one of"},
        {"--method -32768", "--method"},
        {"--damping 0", "--damping: '0' is not one of 1 viscous, 2 friction, 3 drag, 4 user defined"},
        {"--damping 5", "--damping: '5' is not one of"},
        {"--m 1e-400", "--m: '1e-400' is too small (it would be 0)"},
        {"--dt -2.5e-999", "--dt: '-2.5e-999' is too small"},
        {"--v0 .0001e-330", "--v0"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunTable(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
}

TEST(TableToolFaults, ZeroWrittenAsZeroAndTinyNumbersAreTaken)
{
    for (const char* arguments : {"--b 0", "--x0 0.000e-400", "--v0 -0", "--b 4e-320"}) {
        const ProgramRun run = RunTable(arguments);
        EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
        EXPECT_EQ(run.err, "") << arguments;
    }
}

TEST(TableToolFaults, ValuesNotFiniteAreKeptAndTheFirstPointIsNamed)
{
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--m 0", "pendravik-table: warning: point 1 is the first with a value that is not finite\n"},
        {"--b -1e10", "pendravik-table: warning: point 6 is the first with a value that is not finite\n"},
        // The exact motion grows past a double at point 2, long before the method does.
        {"--b -1e10 --exact",
         "pendravik-table: warning: point 2 is the first with a value that is not finite\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunTable(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_EQ(run.err, c.message) << c.arguments;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 201) << c.arguments;
        EXPECT_NE(run.out.find("nan"), std::string::npos) << c.arguments;
    }
}

// The table of step sizes warns as the motion's does, naming its first row.
TEST(TableToolFaults, ConvergenceRowsNotFiniteAreKeptAndTheFirstRowIsNamed)
{
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--m 0 --convergence",
         "pendravik-table: warning: row 1 is the first with a value that is not finite\n"},
        {"--dt 30 --convergence",
         "pendravik-table: warning: row 1 is the first with a value that is not finite\n"},
        {"--convergence", ""},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunTable(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_EQ(run.err, c.message) << c.arguments;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 7) << c.arguments;
    }
}

TEST(TableToolFaults, HelpThatCannotBeWrittenEndsWithStatus1)
{
    for (const char* arguments : {"--help", "--version", ""}) {
        const ProgramRun run = RunTable(arguments, "/dev/full");
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_NE(run.err.find("pendravik-table: cannot write"), std::string::npos) << arguments << run.err;
    }
}

} // namespace

// --describe prints the run in words instead of any table, in the
// language of --lang with its decimal mark, and is refused beside a table.
TEST(TableToolFaults, DescribeSaysTheRunOrIsRefusedBesideATable)
{
    ProgramRun run = RunTable("--describe --method 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("the energy grows by 34 %: Euler's error, not physics.\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4) << run.out;
    run = RunTable("--describe --m 0");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "The motion is not defined: the mass is 0.\n");
    run = RunTable("--describe --lang de");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("9,94"), std::string::npos) << run.out;
    for (const char* table : {"--exact", "--convergence", "--spreadsheet"}) {
        run = RunTable(std::string("--describe ") + table);
        EXPECT_EQ(run.status, 2) << table;
        EXPECT_EQ(run.out, "") << table;
    }
}
