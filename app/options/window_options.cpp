// window_options.cpp: reading pendravik's command line (window_options.h).
//
// Depends on window_options.h, command_line.h and preset_text.h.
#include "app/options/window_options.h"
#include "app/options/command_line.h"
#include "app/options/preset_text.h"
#include "toolkit/translation/translation.h"

const char* const WindowUsageText = TrMark(
    "Usage: pendravik [--fullscreen] [--scale N] [--record FILE] [--lang CODE]\n"
    "                 [--measured FILE [--column NAME]] [PRESET]\n"
    "       pendravik --help | --version\n"
    "Runs PENDRAVIK, the damped oscillator on a spring, in a window.\n"
    "  --fullscreen    start in full screen (Alt+Enter switches back and forth)\n"
    "  --scale N       a window of 640N x 480N pixels, N a whole number from 1 to 8\n"
    "                  (default: the largest that fits the desktop)\n"
    "  --record FILE   record the whole session as an animated GIF into FILE\n"
    "  --lab           the methods lab: Compare and Order in the graphs menu\n"
    "  --lang CODE     the language of the texts (de, fr, pt_BR, ...; default: the\n"
    "                  environment's LANGUAGE, LC_ALL, LC_MESSAGES, LANG; en English)\n"
    "  --measured FILE a measurement (phyphox CSV or zip, Tracker, a CSV or TSV\n"
    "                  with t and x, v or a) over the model; Fit in the graphs menu\n"
    "  --column NAME   the measured column to show (default: the one that swings most)\n"
    "  --help          this text\n"
    "  --version       the version\n"
    "PRESET: the start-up values, with the option names of pendravik-table:\n"
    "  --m X --k X --b X --dt X --x0 X --v0 X  mass, spring, damping, time step,\n"
    "                  initial position and velocity (decimal numbers)\n"
    "  --method N      1 Euler, 2 RK2, 3 RK4      --damping N  1 to 4\n"
    "  --delay N       the time delay, a whole number from -32768 to 32767\n"
    "A refused value is named and the window opens with the others; the\n"
    "program then ends with status 2.\n"
    "In the window, F12 saves the screen as PNG and the motion as CSV in the\n"
    "pictures folder (XDG_PICTURES_DIR, else ~/Pictures, else the current one).\n");

constexpr int MaxScale = 8;

// A whole number 1..MaxScale written with digits only; 0 otherwise.
static int ScaleValue(const std::string& text)
{
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + MaxScale) return 0;
    return text[0] - '0';
}

static WindowCommandLine Refused(const std::string& why)
{
    WindowCommandLine refused;
    refused.command = WindowCommand::Refused;
    refused.error = why;
    return refused;
}

static std::vector<OptionRule> WindowRules()
{
    std::vector<OptionRule> rules = {{"fullscreen", ""},           {"scale", "a whole number from 1 to 8"},
                                     {"record", "a file name"},    {"lab", ""},
                                     {"lang", "a language code"},  {"measured", "a file name"},
                                     {"column", "a column's name"}};
    for (const OptionRule& rule : PresetOptionRules()) rules.push_back(rule);
    return rules;
}

// One option read into the line; false with the line's error set.
static bool TakeOption(const GivenOption& option, WindowCommandLine& line)
{
    std::string why;
    if (option.name == "fullscreen") {
        line.fullScreen = true;
    } else if (option.name == "lab") {
        line.preset.lab = true;
    } else if (option.name == "lang") {
        const std::vector<std::string> refused = ReadPresetWords({"lang=" + option.value}, line.preset);
        if (!refused.empty()) line.presetRefused.push_back("--" + refused[0]);
    } else if (option.name == "scale") {
        line.scale = ScaleValue(option.value);
        if (line.scale == 0)
            return line.error = "--scale needs a whole number from 1 to 8, not '" + option.value + "'", false;
    } else if (option.name == "measured") {
        line.measuredPath = option.value;
        if (line.measuredPath.empty()) return line.error = "--measured needs a file name", false;
    } else if (option.name == "column") {
        line.measuredColumn = option.value;
        line.columnGiven = true;
    } else if (option.name == "record") {
        line.recordPath = option.value;
        if (line.recordPath.empty()) return line.error = "--record needs a file name", false;
    } else if (!ReadPresetValue(option.name, option.value, line.preset, why)) {
        line.presetRefused.push_back("--" + option.name + ": " + why);
    }
    return true;
}

WindowCommandLine ParseWindowCommandLine(int argc, const char* const* argv)
{
    const CommandLine given = ReadCommandLine(argc, argv, WindowRules());
    if (!given.error.empty()) return Refused(given.error);
    if (!given.operands.empty()) return Refused("unexpected argument '" + given.operands[0] + "'");
    WindowCommandLine line;
    for (const GivenOption& option : given.options)
        if (!TakeOption(option, line)) return Refused(line.error);
    if (line.columnGiven && line.measuredPath.empty())
        return Refused("--column chooses the column of --measured's file: give --measured FILE too");
    if ((given.help || given.version) && !line.presetRefused.empty()) return Refused(line.presetRefused[0]);
    if (given.help)
        line.command = WindowCommand::Help;
    else if (given.version)
        line.command = WindowCommand::Version;
    return line;
}
