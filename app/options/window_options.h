// window_options.h: the command line of pendravik, the window program, read
// into a record (by command_line.h's rules); main_window.cpp acts on it.
//
// Depends on the model (app/model/preset.h).
#pragma once

#include <string>
#include <vector>

#include "app/model/preset.h"

enum class WindowCommand {
    Run,     // open the window with the options
    Help,    // the usage on standard output, status 0
    Version, // the version on standard output, status 0
    Refused  // error and the usage on standard error, status 2, no window
};

struct WindowCommandLine {
    WindowCommand command = WindowCommand::Run;
    bool fullScreen = false;    // --fullscreen: start in full screen
    int scale = 0;              // --scale N, 1..8; 0: the largest whole scale that fits
    std::string recordPath;     // --record FILE: the whole session as an animated GIF ("" : none)
    std::string measuredPath;   // --measured FILE: a measurement shown over the model ("" : none)
    std::string measuredColumn; // --column NAME: its column ("" : the one that swings most)
    bool columnGiven = false;
    Preset preset; // --m X ... --delay N and the flag --lab: the start-up values named
    std::vector<std::string> presetRefused; // a line for each preset value refused ("--k: 'x' is ...")
    std::string error;                      // why the command line was refused (one line, no program name)
};

// --help, its lines from the tables of options: in the chosen language, and
// in English (made at start-up).
std::string WindowUsage();
extern const std::string WindowUsageText;

// The language the command line asks for (--lang), else the environment's,
// chosen before the line is read, so that its faults are told in it.
void ChooseWindowLanguage(int argc, const char* const* argv);
// argv[1..argc-1], by the rules of command_line.h; a repeated option counts
// the last time. A preset value that is refused does not refuse the line
// (the window opens with the values that were good) unless --help or
// --version is given.
WindowCommandLine ParseWindowCommandLine(int argc, const char* const* argv);
