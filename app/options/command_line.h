// command_line.h: the one reading of the three programs' command lines.
//
// Options are "--NAME VALUE" or "--NAME=VALUE" for an option with a value,
// "--NAME" for a flag; --help (also -h) and --version are every program's.
// Options may come in any order, and a repeated one counts each time (the
// program keeps the last). Any other argument that starts with '-' (and is
// not "-" alone) is an unknown option; the rest are operands. The rule of
// all three programs: a fault of the command line (an unknown option, a
// missing value, a value given to a flag, a bad value or operand, which the
// program checks) ends with status 2, whatever else is given; otherwise
// --help, then --version, prints and ends with status 0 (1 when its text
// cannot be written).
//
// Depends on the C++ standard library.
#pragma once

#include <string>
#include <vector>

struct OptionRule {
    const char* name;             // without "--"
    const char* value;            // what the value is, for "--NAME needs ..." ("" : a flag), marked TrMark
    const char* placeholder = ""; // the value in --help: "X", "N", "FILE"
    std::string help = "";        // its text in --help ("" : not listed)
};

struct GivenOption {
    std::string name; // without "--"
    std::string value;
};

struct CommandLine {
    bool help = false, version = false;
    std::vector<GivenOption> options; // in the order given
    std::vector<std::string> operands;
    std::string error; // the first fault ("" : none), one line without the program's name
};

CommandLine ReadCommandLine(int argc, const char* const* argv, const std::vector<OptionRule>& rules);

// The lines of --help for the rules with a help text, in their order:
// "  --NAME PLACEHOLDER", the help from column on (on a line of its own
// when the option reaches it), wrapped within 79 columns.
std::string OptionsHelp(const std::vector<OptionRule>& rules, size_t column);
// lead, then text from column on, wrapped within 79 columns; each next
// line indented to column. A HelpKeepTogether in text is a blank where no
// line breaks.
constexpr char HelpKeepTogether = '\x1f';
std::string HelpEntry(const std::string& lead, const std::string& text, size_t column);

// The text of --help or --version on standard output: status 0, or 1 with
// "PROGRAM: cannot write the text: why" on standard error when it could
// not be written (a full disk, a closed output).
int PrintCommandText(const char* program, const std::string& text);
