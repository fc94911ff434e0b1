// table_fit_test.cpp: pendravik-table --fit: its header and rows, the best
// law marked, and the files and options it refuses with status 2.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

// The arguments go into the command as written, so a caller puts its own quotes around a path;
// only the program's path is quoted here.
ProgramRun RunTable(const std::string& arguments)
{
    return RunProgram(std::string("'") + PENDRAVIK_TABLE_PATH + "' " + arguments);
}

// A newline at the end of the text adds no empty last line, so the header and four law rows count
// as 5.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TableFit, PrintsOneRowALawAndMarksTheLowestAic)
{
    const ProgramRun run =
        RunTable(std::string("--fit '") + PENDRAVIK_SAMPLES + "/tracker_mass_a.txt' --m 0.5");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // An ASSERT, because the loop below indexes lines[1] to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "damping,k,b,x0,v0,offset,rms,aic,best");
    double lowest = 1e300;
    int best = 0, marked = 0;
    for (int law = 1; law <= 4; ++law) {
        std::vector<std::string> cells;
        std::istringstream row(lines[law]);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        // getline yields nothing after a final comma, so a row with an empty best cell has 8 cells
        // and stops here, before cells[8] is read.
        ASSERT_EQ(cells.size(), 9u) << lines[law];
        EXPECT_EQ(cells[0], std::to_string(law));
        const double aic = std::stod(cells[7]);
        // The winner is worked out again from the printed aic values; on a tie the earlier law
        // stays.
        if (aic < lowest) lowest = aic, best = law;
        if (cells[8] == "1") marked = law;
        if (law == 2) {
            EXPECT_NEAR(std::stod(cells[1]), 8.0, 0.08) << "k of the friction sample";
            EXPECT_NEAR(std::stod(cells[2]), 0.12, 0.01) << "b of the friction sample";
        }
    }
    // With no row marked, marked stays 0 and cannot match a law from 1 to 4.
    EXPECT_EQ(marked, best);
    EXPECT_EQ(best, 2);
}

TEST(TableFit, RefusedFilesAndOptionsEndWithStatusTwo)
{
    const std::string samples = PENDRAVIK_SAMPLES;
    const struct {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"--fit /nonexistent/m.csv", "/nonexistent/m.csv: cannot be opened"},
        {"--fit '" + samples + "/make_samples.py'", "make_samples.py"},
        {"--fit '" + samples + "/tracker_mass_a.txt' --column q", "no column named 'q'"},
        {"--column x", "--column chooses the column of --fit's file"},
        {"--fit '" + samples + "/tracker_mass_a.txt' --exact", "--fit prints a table of its own"},
        {"--fit", "--fit"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunTable(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        // The message need only occur somewhere in the error output, so a row may give just a file
        // name or an option.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
}

} // namespace
