// window_options.h: the command line of pendravik, the window program, read
// into a record; main_window.cpp acts on it.
//
// Depends on nothing.
#pragma once

#include <string>

enum class WindowCommand {
    Run,     // open the window with the options
    Help,    // the usage on standard output, status 0
    Version, // the version on standard output, status 0
    Refused  // error and the usage on standard error, status 2, no window
};

struct WindowCommandLine {
    WindowCommand command = WindowCommand::Run;
    bool fullScreen = false; // --fullscreen: start in full screen
    int scale = 0;           // --scale N, 1..8; 0: the largest whole scale that fits
    std::string recordPath;  // --record FILE: the whole session as an animated GIF ("" : none)
    std::string error;       // why the command line was refused (one line, no program name)
};

extern const char* const WindowUsageText;

// argv[1..argc-1]. Options may come in any order and a repeated one counts
// the last time; --help, then --version, wins over the other options. An
// unknown option, a bad value or any other argument refuses the whole line.
WindowCommandLine ParseWindowCommandLine(int argc, const char* const* argv);
