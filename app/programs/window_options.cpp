// window_options.cpp: reading pendravik's command line (window_options.h).
//
// Depends on window_options.h and the C++ standard library.
#include "app/programs/window_options.h"

#include <cstring>

// Turns argv into one WindowCommandLine and leaves all printing and window work to the caller.
// ParseWindowCommandLine walks the arguments once, filling a record that starts as Run with its
// defaults. The first fault returns at once through Refused, whose fresh record carries none of
// the options read so far. Help and version are only noted during the walk and settled after it,
// so a fault anywhere on the line outranks them.
const char* const WindowUsageText =
    "Usage: pendravik [--fullscreen] [--scale N] [--record FILE] | --help | --version\n"
    "Runs PENDRAVIK, the damped oscillator on a spring, in a window.\n"
    "  --fullscreen    start in full screen (Alt+Enter switches back and forth)\n"
    "  --scale N       a window of 640N x 480N pixels, N a whole number from 1 to 8\n"
    "                  (default: the largest that fits the desktop)\n"
    "  --record FILE   record the whole session as an animated GIF into FILE\n"
    "  --help          this text\n"
    "  --version       the version\n"
    "In the window, F12 saves the screen as PNG and the motion as CSV in the\n"
    "pictures folder (XDG_PICTURES_DIR, else ~/Pictures, else the current one).\n";

// The usage text and the --scale messages spell out this 8, so they must change with it;
// ScaleValue reads one digit, so 9 is the most it can support.
constexpr int MaxScale = 8;

// A whole number 1..MaxScale written with digits only; 0 otherwise.
static int ScaleValue(const char* text)
{
    if (std::strlen(text) != 1 || text[0] < '1' || text[0] > '0' + MaxScale) return 0;
    return text[0] - '0';
}

static WindowCommandLine Refused(const std::string& why)
{
    WindowCommandLine refused;
    refused.command = WindowCommand::Refused;
    refused.error = why;
    return refused;
}

WindowCommandLine ParseWindowCommandLine(int argc, const char* const* argv)
{
    WindowCommandLine line;
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--fullscreen") {
            line.fullScreen = true;
        } else if (arg == "--scale" || arg.rfind("--scale=", 0) == 0) {
            const bool joined = arg != "--scale";
            if (!joined && i + 1 >= argc) return Refused("--scale needs a whole number from 1 to 8");
            // For "--scale=3" the value starts just past the equals sign; for "--scale 3" the ++i
            // also keeps the loop from reading "3" as an argument of its own.
            const char* value = joined ? argv[i] + std::strlen("--scale=") : argv[++i];
            line.scale = ScaleValue(value);
            if (line.scale == 0)
                return Refused("--scale needs a whole number from 1 to 8, not '" + std::string(value) + "'");
        } else if (arg == "--record" || arg.rfind("--record=", 0) == 0) {
            const bool joined = arg != "--record";
            if (!joined && i + 1 >= argc) return Refused("--record needs a file name");
            // The next argument is taken whatever it looks like: "--record --help" names a file
            // "--help".
            line.recordPath = joined ? arg.substr(std::strlen("--record=")) : argv[++i];
            if (line.recordPath.empty()) return Refused("--record needs a file name");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Refused("unknown option '" + arg + "'");
        } else {
            // A lone "-" ends here too, as does an empty argument.
            return Refused("unexpected argument '" + arg + "'");
        }
    }
    if (help)
        line.command = WindowCommand::Help;
    else if (version)
        line.command = WindowCommand::Version;
    return line;
}
