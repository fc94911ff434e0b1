// window_options.cpp: reading pendravik's command line (window_options.h).
//
// Depends on window_options.h, command_line.h and preset_text.h.
#include "app/options/window_options.h"
#include "app/options/command_line.h"
#include "app/options/language_choice.h"
#include "app/options/preset_text.h"
#include "toolkit/translation/translation.h"

#include <iterator>

// Turns the argument list into a WindowCommandLine record, and builds the usage text from the same
// option tables. Arguments pass through ReadCommandLine with the merged rules, then option by
// option through TakeOption, which fills the record's fields or hands the name to ReadPresetValue.
// There are two kinds of fault: one in the window's own options replaces the whole record by a
// refused one, while a bad preset value is collected and the run goes on. Messages are translated
// as they are built, so ChooseWindowLanguage has to run before ParseWindowCommandLine.
constexpr int MaxScale = 8;

// A whole number 1..MaxScale written with digits only; 0 otherwise.
static int ScaleValue(const std::string& text)
{
    // Exactly one character is accepted, so "08", "+4" and "" give 0. This test holds only while
    // MaxScale is a single digit.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + MaxScale) return 0;
    return text[0] - '0';
}

// Starts from a fresh record, so options already taken before the fault are dropped.
static WindowCommandLine Refused(const std::string& why)
{
    WindowCommandLine refused;
    refused.command = WindowCommand::Refused;
    refused.error = why;
    return refused;
}

// The window's own options (their help in English, translated where it is
// shown); then the preset's (preset_text.h).
static const OptionRule WindowOwnRules[] = {
    {"fullscreen", "", "", TrMark("start in full screen (Alt+Enter switches back and forth)")},
    {"scale", TrMark("a whole number from 1 to 8"), "N",
     TrMark("a window of 640N x 480N pixels, N a whole number from 1 to 8 (default: the largest that fits "
            "the desktop)")},
    {"record", TrMark("a file name"), "FILE",
     TrMark("record the whole session as an animated GIF into FILE")},
    {"measured", TrMark("a file name"), "FILE",
     TrMark("a measurement (phyphox CSV or zip, Tracker, a CSV or TSV with t and x, v or a) over the model; "
            "Fit in the graphs menu")},
    {"column", TrMark("a column's name"), "NAME",
     TrMark("the measured column to show (default: the one that swings most)")},
};
constexpr size_t HelpColumn = 18;

// Built anew on each call, because the preset's help texts follow the language chosen at that
// moment.
static std::vector<OptionRule> WindowRules()
{
    std::vector<OptionRule> rules(std::begin(WindowOwnRules), std::end(WindowOwnRules));
    for (const OptionRule& rule : PresetOptionRules()) rules.push_back(rule);
    return rules;
}

// Also runs during static initialization, for WindowUsageText, so WindowOwnRules must stay defined
// above that constant. Only the window's own rules are passed on, since ProgramOptionsHelp adds
// the preset's names itself; WindowRules() here would list them twice.
std::string WindowUsage()
{
    return std::string(Tr("Usage: pendravik [--fullscreen] [--scale N] [--record FILE]\n"
                          "                 [--measured FILE [--column NAME]] [PRESET]\n"
                          "       pendravik --help | --version\n"
                          "Runs PENDRAVIK, the damped oscillator on a spring, in a window.\n")) +
           ProgramOptionsHelp({std::begin(WindowOwnRules), std::end(WindowOwnRules)}, TrMark("the version"),
                              TrMark("PRESET: the start-up values, the options of pendravik-table too:\n"),
                              HelpColumn) +
           Tr("A refused value is named and the window opens with the others; the\n"
              "program then ends with status 2.\n"
              "In the window, F12 saves the screen as PNG and the motion as CSV in the\n"
              "pictures folder (XDG_PICTURES_DIR, else ~/Pictures, else the current one).\n");
}

// At start-up, before any language is chosen: the English text.
const std::string WindowUsageText = WindowUsage();

// One option read into the line; false with the line's error set.
static bool TakeOption(const GivenOption& option, WindowCommandLine& line)
{
    std::string why;
    if (option.name == "fullscreen") {
        line.fullScreen = true;
    } else if (option.name == "scale") {
        line.scale = ScaleValue(option.value);
        // The comma expression stores the message first and then returns false. The same form is
        // used for the file names below.
        if (line.scale == 0)
            return line.error =
                       Fill(Tr("--scale needs a whole number from 1 to 8, not '{1}'"), {option.value}),
                   false;
    } else if (option.name == "measured") {
        line.measuredPath = option.value;
        // An empty path means "none" in the record, so it can't be accepted as a given value.
        if (line.measuredPath.empty())
            return line.error = Fill(Tr("--{1} needs {2}"), {option.name, Tr("a file name")}), false;
    } else if (option.name == "column") {
        line.measuredColumn = option.value;
        // Kept apart from the name, because an empty column name is accepted and stands for the
        // default column.
        line.columnGiven = true;
    } else if (option.name == "record") {
        line.recordPath = option.value;
        if (line.recordPath.empty())
            return line.error = Fill(Tr("--{1} needs {2}"), {option.name, Tr("a file name")}), false;
    } else if (!ReadPresetValue(option.name, option.value, line.preset, why)) {
        // Still returns true, so the options after a bad preset value are read too.
        line.presetRefused.push_back("--" + option.name + ": " + why);
    }
    return true;
}

void ChooseWindowLanguage(int argc, const char* const* argv)
{
    ChooseCommandLineLanguage(ReadCommandLine(argc, argv, WindowRules()));
}

WindowCommandLine ParseWindowCommandLine(int argc, const char* const* argv)
{
    const CommandLine given = ReadCommandLine(argc, argv, WindowRules());
    if (!given.error.empty()) return Refused(given.error);
    // TRANSLATORS: {1} an argument that is no option, such as a file name given alone.
    if (!given.operands.empty()) return Refused(Fill(Tr("unexpected argument '{1}'"), {given.operands[0]}));
    WindowCommandLine line;
    // A later entry overwrites an earlier one, but an earlier entry with a bad scale still refuses
    // the line.
    for (const GivenOption& option : given.options)
        if (!TakeOption(option, line)) return Refused(line.error);
    // Checked after the loop because the two options may come in either order.
    if (line.columnGiven && line.measuredPath.empty())
        return Refused(Tr("--column chooses the column of --measured's file: give --measured FILE too"));
    if ((given.help || given.version) && !line.presetRefused.empty()) return Refused(line.presetRefused[0]);
    // Help wins when both are given; with neither, command keeps its default, Run.
    if (given.help)
        line.command = WindowCommand::Help;
    else if (given.version)
        line.command = WindowCommand::Version;
    return line;
}
