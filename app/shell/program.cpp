// program.cpp: the program driver. Start-up, the two menus, the main loop
// (a small state machine over the main menu and the graphs menu) and the
// dispatch of a graph display.
//
// Depends on: the model (app/model/model.h), the graph presentation
// (app/graphs/graphs.h), the screens of the shell (app/shell/shell.h), and the toolkit's
// start-up, menu bar, message bar and mouse and keyboard services.
#include <initializer_list>

#include "app/graphs/graphs.h"
#include "app/model/model.h"
#include "app/shell/shell.h"
#include "platform/console.h"
#include "toolkit/interaction/menu.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------
MenuBar mainMenu;
MenuBar graphMenu;
Preset startPreset;

const char* const GraphMenuSummary =
    "X,V vs T, Phase plot: graphs  Values: click a graph  Set data  Main Menu: back";
const char* const LabGraphMenuSummary =
    "Compare: Euler, RK2 and RK4 against the true motion  Order: their accuracy";

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void FillMenu(MenuBar& menu, std::initializer_list<const char*> labels)
{
    menu.selected = 1;
    menu.count = static_cast<int16_t>(labels.size());
    int16_t item = 1;
    for (const char* label : labels) menu.labels[item++] = label;
}

// True when a key was waiting and was taken whole.
static bool TakeKey()
{
    if (!KeyPressed()) return false;
    WaitForWholeKey();
    return true;
}

// Waits for a key or a click (press then release), whichever comes first.
static void WaitForKeyOrClick()
{
    bool pressed = false;
    ShowPointer();
    for (;;) {
        if (TakeKey()) break;
        if (!MousePresent) continue;
        uint16_t x = 0, y = 0, buttons = 0;
        ReadPointer(x, y, buttons);
        if (buttons != 0)
            pressed = true;
        else if (pressed)
            break;
    }
    HidePointer();
}

// Step 2 of a pass: the graphs of graphKind, then the graphs menu until
// "Set data" or "Main Menu".
static void RunGraphs()
{
    DisplayGraphs(graphKind);
    do {
        RunMenu(graphMenu);
        const int16_t action = GraphMenuAction(graphMenu.selected);
        bool redraw = true;
        switch (action) {
            case GraphTime: graphKind = 1; break;
            case GraphPhase: graphKind = 2; break;
            case GraphCompare: graphKind = CompareGraphKind; break;
            case GraphOrder: graphKind = OrderGraphKind; break;
            case GraphValues:
                MeasureCoordinates();
                redraw = false;
                break;
            case GraphSetData:
                mainMenu.selected = MainSetData;
                redraw = false;
                break;
            case GraphHelp:
                ShowGraphMenuHelp();
                redraw = false;
                break;
            default: redraw = false; break;
        }
        if (redraw) DisplayGraphs(graphKind);
    } while (GraphMenuAction(graphMenu.selected) != GraphMainMenu &&
             GraphMenuAction(graphMenu.selected) != GraphSetData);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void BuildMainMenu()
{
    FillMenu(mainMenu, {"Set data", "Graphs", "Options", "Help", "Quit"});
}

void BuildGraphMenu()
{
    if (startPreset.lab)
        FillMenu(graphMenu,
                 {"X,V vs T", "Phase plot", "Values", "Compare", "Order", "Set data", "Help", "Main Menu"});
    else
        FillMenu(graphMenu, {"X,V vs T", "Phase plot", "Values", "Set data", "Help", "Main Menu"});
}

int16_t GraphMenuAction(int16_t item)
{
    if (!startPreset.lab || item <= GraphValues) return item;
    if (item == GraphValues + 1) return GraphCompare;
    if (item == GraphValues + 2) return GraphOrder;
    return static_cast<int16_t>(item - 2);
}

void ShowGraphMenuHelp()
{
    ShowMessage(startPreset.lab ? LabGraphMenuSummary : GraphMenuSummary);
    WaitForKeyOrClick();
    ShowMessage("");
}

void DisplayGraphs(int16_t kind)
{
    if (kind == 1) {
        PrepareTimeGraphs();
        AnimateTimeGraphs();
        DrawTimeGraphs();
    } else if (kind == 2) {
        PreparePhaseGraphs();
        AnimatePhaseGraphs();
        DrawPhaseGraphs();
    } else if (startPreset.lab && kind == CompareGraphKind) {
        PrepareCompareGraphs();
        AnimateCompareGraphs();
        DrawCompareGraphs();
    } else if (startPreset.lab && kind == OrderGraphKind) {
        DisplayOrderGraph();
    }
}

void InitApplication()
{
    SetDisplayDefaults();
    SetDefaults();
    if (PresetNamesAny(startPreset)) ApplyPreset(startPreset);
    BuildMainMenu();
    BuildGraphMenu();
    // Each build fills the shared ScreenLines and parses them at once.
    BuildHelpScreen();
    BuildTitleScreen();
    BuildDataScreen();
    BuildOptionsScreen();
    DefineGraphLayout();
    ShowTitle();
    ClearGraphicsScreen();
}

void RunMainLoop()
{
    for (;;) {
        int16_t& choice = mainMenu.selected;
        if (choice == MainSetData) {
            RunDataScreen(); // Escape too: the motion is recomputed and shown
            InitialConditions();
            ComputeMotion();
            choice = MainGraphs;
        }
        if (choice == MainGraphs) RunGraphs();
        if (GraphMenuAction(graphMenu.selected) == GraphSetData) continue;
        if (choice == MainOptions) {
            RunOptionsScreen();
            ComputeMotion(); // point 1 stays as the data screen left it
        }
        if (choice == MainHelp) {
            ShowHelp();
            ClearGraphicsScreen();
        }
        RunMenu(mainMenu);
        if (choice == MainQuit) return;
    }
}

int ProgramMain()
{
    StartGraphics(); // a failure ends the program inside
    InitApplication();
    RunMainLoop();
    EndGraphics();
    return 0;
}
