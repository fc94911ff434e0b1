// shell.h: the application shell. Program start, the main menu and the
// graphs menu, the graph display dispatch, and the data, options, title and
// help screens.
//
// Depends on the model (app/model/model.h), the graph presentation (app/graphs/graphs.h)
// and the toolkit. Owner of the definitions: program.cpp (menus, start-up,
// main loop, display dispatch), data_screens.cpp (data and options screens),
// help_title.cpp (title and help screens).
#pragma once

#include <cstdint>
#include <string>

#include "app/graphs/graphs.h"
#include "app/model/preset.h"
#include "toolkit/plotting/settings.h"

// ---------------------------------------------------------------------------
// Menus (program.cpp); `selected` keeps the last choice between visits
// ---------------------------------------------------------------------------
extern MenuBar mainMenu;  // "Set data", "Graphs", "Options", "Help", "Quit"
extern MenuBar graphMenu; // "X,V vs T", "Phase plot", "Values", "Set data", "Help", "Main Menu"

// Item numbers of the two menus.
constexpr int16_t MainSetData = 1, MainGraphs = 2, MainOptions = 3, MainHelp = 4, MainQuit = 5;
constexpr int16_t GraphTime = 1, GraphPhase = 2, GraphValues = 3, GraphSetData = 4, GraphHelp = 5,
                  GraphMainMenu = 6;

// The graphs menu is built from the table of displays (graph_displays.h):
// those of DisplayMode::Always, "Values", the others their mode offers
// (the methods lab's "Compare" and "Order" with startPreset.lab, set before
// ProgramMain by the preset word lab), then "Set data", "Help", "Main Menu".
// A display's item has the display's kind as its action; the others 3..6.
constexpr int16_t GraphCompare = CompareGraphKind, GraphOrder = OrderGraphKind;

// Shown on the message bar by the graphs menu's "Help" (at most 80 characters).
extern const char* const GraphMenuSummary;
// In lab mode instead: the help texts of the lab's displays.
extern const std::string LabGraphMenuSummary;

// ---------------------------------------------------------------------------
// Driver (program.cpp)
// ---------------------------------------------------------------------------
extern Preset startPreset; // the start-up values a program names before ProgramMain (none by default)

int ProgramMain();      // graphics on, InitApplication, RunMainLoop, graphics off; 0 on "Quit"
void InitApplication(); // display defaults, model and startPreset, menus, screens, layout, the title and
                        // first choice
void BuildMainMenu();   // mainMenu: selected 1, five labels
void BuildGraphMenu();  // graphMenu: selected 1, six labels (eight in lab mode), and their actions
// The action of graphMenu's item as BuildGraphMenu placed it: without the
// lab the item number itself (GraphTime .. GraphMainMenu); 0 beyond the menu.
int16_t GraphMenuAction(int16_t item);
void RunMainLoop();               // the state machine over both menus; returns on "Quit"
void DisplayGraphs(int16_t kind); // the display of kind (1 time graphs, 2 phase screen) when the menu
                                  // offers it; anything else nothing
void ShowGraphMenuHelp();         // GraphMenuSummary on the bar until a key or a click, then a clear bar

// ---------------------------------------------------------------------------
// Data and options screens (data_screens.cpp)
// ---------------------------------------------------------------------------
extern InputScreen dataScreen;    // six numeric fields: m, k, b, dt, x0, v0
extern InputScreen optionsScreen; // three numeric fields: method, damping, timeDelay

void BuildDataScreen();     // ScreenLines 1..12, parsed into dataScreen; with a startPreset the
                            // fields show the values in use
void BuildOptionsScreen();  // ScreenLines 1..19 with the current settings, parsed into optionsScreen
void ShowValuesOnScreens(); // both screens rebuilt to show the model's values and settings now
void RunDataScreen();       // edit; unless Escape, fields 1..6 into m, k, b, dt, x0, v0
void RunOptionsScreen();    // edit; unless Escape, fields 1..3 rounded into method, damping, timeDelay

// ---------------------------------------------------------------------------
// Title and help screens (help_title.cpp); labels only, drawn and never run
// ---------------------------------------------------------------------------
extern InputScreen titleScreen;
extern InputScreen helpScreen;

void BuildTitleScreen(); // InputPort below the top band, ScreenLines 1..20 into titleScreen
void BuildHelpScreen();  // InputPort below the top band, ScreenLines 1..18 into helpScreen
void ShowTitle();        // title text, then RunMenu(mainMenu) once; the bar is left clear
void ShowHelp();         // help text until any key
