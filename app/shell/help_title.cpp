// help_title.cpp: the title screen, shown once at start-up under the main
// menu, and the help screen of the main menu. Both hold labels only: they
// are drawn, never run.
//
// Depends on: the main menu (app/shell/shell.h); the toolkit's input screens,
// message bar, menu bar and InputPort; the whole-key wait of its services.
#include "app/shell/shell.h"
#include "toolkit/interaction/input_screen.h"
#include "toolkit/interaction/menu.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"
#include "toolkit/translation/translation.h"

#include <algorithm>
#include <string_view>

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------
InputScreen titleScreen;
InputScreen helpScreen;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static const char* const TitleIntro = TrMark(
    "This program calculates the motion of a mass on a spring. It displays the\n"
    "position, velocity, and energies as a function of time and lets you look\n"
    "at a phase plot.  You may choose one of three different damping forces --\n"
    "viscous (-b*v), drag (-b*v*abs(v)), or friction(-b*v/abs(v)).  You may \n"
    "also choose one of three different solution methods -- Euler, second order\n"
    "Runge-Kutta, or fourth order Runge-Kutta.");
static const char* const TitleMenus = TrMark(
    "Select any menu item by using the mouse, or by typing the first letter of\n"
    "its name.  Alternatively highlight it by moving the arrow keys, and then\n"
    "activate your choice by pressing <Enter>.  ");
static const char* const TitleHelp = TrMark(
    "For information on what each menu item does, highlight Help on the menu\n"
    "and press <Enter>.");
static const char* const HelpHeading =
    TrMark("  The menu selections on the main menu have the following meanings:");
static const char* const HelpSetData = TrMark(
    "  SET DATA: Brings up a data input screen that lets you set system  \n"
    "         parameters and choose options.  Use cursor keys to select  \n"
    "         a field.  Overtype to change numerical fields.  Use space  \n"
    "         to toggle option buttons.  (Filled = selected)    ");
static const char* const HelpGraphs = TrMark(
    "  GRAPHS: Performs the calculation and displays graphs of position,  \n"
    "         velocity, and the energies -- kinetic, potential, and total.");
static const char* const HelpOptions = TrMark(
    "  OPTIONS: Available ony when the graphs or phase plot are displayed.\n"
    "         Select any point with the mouse.  The coordinates of that\n"
    "         point will be displayed at the top of the screen.");
static const char* const HelpHelp = TrMark("  HELP:  Displays this screen. ");
static const char* const HelpQuit = TrMark("  QUIT:  Ends the program and returns to the desktop.     ");

// NOTE: blanks inside and after the quotes are part of the lines as shown.
static void WriteTitleLines()
{
    ScreenLines[1] = R"~( "                 PENDRAVIK" )~";
    ScreenLines[2] = R"~( "                    Varnel, Oskett, and Drume"    )~";
    ScreenLines[3] = "";
    ScreenLines[4] = R"~( "This program calculates the motion of a mass on a spring. It displays the")~";
    ScreenLines[5] = R"~( "position, velocity, and energies as a function of time and lets you look" )~";
    ScreenLines[6] = R"~( "at a phase plot.  You may choose one of three different damping forces --")~";
    ScreenLines[7] = R"~( "viscous (-b*v), drag (-b*v*abs(v)), or friction(-b*v/abs(v)).  You may " )~";
    ScreenLines[8] = R"~( "also choose one of three different solution methods -- Euler, second order")~";
    ScreenLines[9] = R"~( "Runge-Kutta, or fourth order Runge-Kutta."  )~";
    ScreenLines[10] = "";
    ScreenLines[11] = "";
    ScreenLines[12] = "";
    ScreenLines[13] = " \"" + std::string(72, '-') + "\"";
    ScreenLines[14] = "";
    ScreenLines[15] = R"~( "Select any menu item by using the mouse, or by typing the first letter of")~";
    ScreenLines[16] = R"~( "its name.  Alternatively highlight it by moving the arrow keys, and then")~";
    ScreenLines[17] = R"~( "activate your choice by pressing <Enter>.  ")~";
    ScreenLines[18] = "";
    ScreenLines[19] = R"~( "For information on what each menu item does, highlight Help on the menu")~";
    ScreenLines[20] = R"~( "and press <Enter>.")~";
}

static void WriteHelpLines()
{
    ScreenLines[1] = R"~( "  The menu selections on the main menu have the following meanings:")~";
    ScreenLines[2] = "";
    ScreenLines[3] = R"~( "  SET DATA: Brings up a data input screen that lets you set system  ")~";
    ScreenLines[4] = R"~( "         parameters and choose options.  Use cursor keys to select  ")~";
    ScreenLines[5] = R"~( "         a field.  Overtype to change numerical fields.  Use space  ")~";
    ScreenLines[6] = R"~( "         to toggle option buttons.  (Filled = selected)    ")~";
    ScreenLines[7] = "";
    ScreenLines[8] = R"~( "  GRAPHS: Performs the calculation and displays graphs of position,  ")~";
    ScreenLines[9] = R"~( "         velocity, and the energies -- kinetic, potential, and total.")~";
    ScreenLines[10] = "";
    ScreenLines[11] = R"~( "  OPTIONS: Available ony when the graphs or phase plot are displayed.")~";
    ScreenLines[12] = R"~( "         Select any point with the mouse.  The coordinates of that" )~";
    ScreenLines[13] = R"~( "         point will be displayed at the top of the screen." )~";
    ScreenLines[14] = "";
    ScreenLines[15] = R"~( "  HELP:  Displays this screen. ")~";
    ScreenLines[16] = "";
    ScreenLines[17] = R"~( "  QUIT:  Ends the program and returns to the desktop.     ")~";
    ScreenLines[18] = "";
}

// A paragraph of a screen whose English lines stand as written below: in
// another language its own lines (split at "\n"), each " \"LINE\"" from
// ScreenLines[line] on; returns the line after it.
static int16_t PutParagraph(int16_t line, const char* shown)
{
    std::string_view rest = shown;
    for (;;) {
        const size_t end = rest.find('\n');
        ScreenLines[line++] = " \"" + std::string(rest.substr(0, end)) + "\"";
        if (end == std::string_view::npos) return line;
        rest = rest.substr(end + 1);
    }
}

// The translated title: the same order, the rule below the first paragraph
// at line 13 or lower; returns the number of lines.
static int16_t WriteTranslatedTitle()
{
    for (int16_t i = 3; i <= ScreenLineCount; ++i) ScreenLines[i] = "";
    int16_t line = PutParagraph(4, Tr(TitleIntro));
    line = std::max<int16_t>(static_cast<int16_t>(line + 1), 13);
    ScreenLines[line] = " \"" + std::string(72, '-') + "\"";
    line = PutParagraph(static_cast<int16_t>(line + 2), Tr(TitleMenus));
    return static_cast<int16_t>(PutParagraph(static_cast<int16_t>(line + 1), Tr(TitleHelp)) - 1);
}

// The translated help: its paragraphs one under the other, a blank line between.
static int16_t WriteTranslatedHelp()
{
    for (int16_t i = 1; i <= ScreenLineCount; ++i) ScreenLines[i] = "";
    int16_t line = 1;
    for (const char* paragraph : {HelpHeading, HelpSetData, HelpGraphs, HelpOptions, HelpHelp, HelpQuit})
        line = static_cast<int16_t>(PutParagraph(line, Tr(paragraph)) + 1);
    return static_cast<int16_t>(line - 1);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void BuildTitleScreen()
{
    DefineInputPort(0, 1, 0, 0.92);
    WriteTitleLines();
    int16_t count = Tr(TitleIntro) == TitleIntro ? 20 : WriteTranslatedTitle();
    if (!startPreset.lesson.empty()) {
        // The lesson under the introduction where a blank line is free, else below all.
        int16_t line = ScreenLines[11].empty() && ScreenLines[12].empty() ? 11 : count + 2;
        line = std::min<int16_t>(line, ScreenLineCount);
        std::string lesson = startPreset.lesson;
        std::replace(lesson.begin(), lesson.end(), '"', '\''); // a quote would end the label
        ScreenLines[line] = " \"" + Fill(Tr("Lesson: {1}"), {lesson}) + "\"";
        count = std::max(count, line);
    }
    BuildInputScreen(titleScreen, count);
}

void BuildHelpScreen()
{
    DefineInputPort(0, 1, 0, 0.92);
    WriteHelpLines();
    BuildInputScreen(helpScreen, Tr(HelpSetData) == HelpSetData ? 18 : WriteTranslatedHelp());
}

void ShowTitle()
{
    ClearGraphicsScreen();
    DrawInputScreen(titleScreen);
    if (!startPreset.lesson.empty()) ShowMessage(startPreset.lesson); // the task, from the start
    RunMenu(mainMenu);
    ShowMessage("");
}

void ShowHelp()
{
    ClearGraphicsScreen();
    ShowMessage(Tr("Press <Enter> to return to the menu."));
    DrawInputScreen(helpScreen);
    WaitForWholeKey(); // PgDn must not leave its scan code, a "Q", to the menu
    ShowMessage("");
}
