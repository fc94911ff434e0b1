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

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------
InputScreen titleScreen;
InputScreen helpScreen;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void BuildTitleScreen()
{
    DefineInputPort(0, 1, 0, 0.92);
    WriteTitleLines();
    BuildInputScreen(titleScreen, 20);
}

void BuildHelpScreen()
{
    DefineInputPort(0, 1, 0, 0.92);
    WriteHelpLines();
    BuildInputScreen(helpScreen, 18);
}

void ShowTitle()
{
    ClearGraphicsScreen();
    DrawInputScreen(titleScreen);
    RunMenu(mainMenu);
    ShowMessage("");
}

void ShowHelp()
{
    ClearGraphicsScreen();
    ShowMessage("Press <Enter> to return to the menu.");
    DrawInputScreen(helpScreen);
    WaitForWholeKey(); // PgDn must not leave its scan code, a "Q", to the menu
    ShowMessage("");
}
