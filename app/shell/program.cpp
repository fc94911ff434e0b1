// program.cpp: the program driver. Start-up, the two menus, the main loop
// (a small state machine over the main menu and the graphs menu) and the
// dispatch of a graph display.
//
// Depends on: the model (app/model/model.h), the graph presentation
// (app/graphs/graphs.h, its displays' table graph_displays.h), the screens of the shell (app/shell/shell.h), the run in words (app/words/), and the toolkit's
// start-up, menu bar, message bar and mouse and keyboard services.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "app/graphs/graph_displays.h"
#include "app/graphs/graph_sound.h"
#include "app/graphs/graphs.h"
#include "app/graphs/measured.h"
#include "app/model/model.h"
#include "app/shell/shell.h"
#include "app/words/run_words.h"
#include "platform/console.h"
#include "platform/text_map.h"
#include "toolkit/interaction/menu.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/services.h"
#include "toolkit/plotting/settings.h"
#include "toolkit/plotting/startup.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------
MenuBar mainMenu;
MenuBar graphMenu;
Preset startPreset;

// The characters the bar shows whole: it cuts a text at 80, but its text
// begins 11 pixels in, so the 79th already passes the screen's right edge.
static constexpr size_t MessageBarColumns = 78;

const char* const GraphMenuSummary =
    TrMark("X,V vs T, Phase plot: graphs  Values: click a graph  Set data  Main Menu: back");

// The keys of the graph screens beside the menu's letters (the page's
// mirror and the README name them; the specified Help line has no room).
static const char* const GraphKeysSummary = TrMark(
    "Keys: F2 says the run in words on the message bar, a sentence a press; F3 plays the position "
    "against time as sound (Escape stops it), F4 changes its speed; in Values the arrow keys, PgUp and "
    "PgDn move a cursor along the curves.");

// The actions of graphMenu's items as BuildGraphMenu placed them.
static std::array<int16_t, MaxMenuItems + 1> graphMenuActions{};

// No display's kind may be the action of another item, and every item fits the menu.
static constexpr bool NoDisplayKindIsAnotherItemsAction()
{
    for (const GraphDisplay& display : GraphDisplays)
        if (display.kind >= GraphValues && display.kind <= GraphMainMenu) return false;
    return true;
}
static_assert(NoDisplayKindIsAnotherItemsAction(),
              "the displays' kinds are their items' actions, apart from 3..6");
static_assert(std::size(GraphDisplays) + 4 <= MaxMenuItems,
              "the displays and the four other items fit the menu");

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void FillMenu(MenuBar& menu, std::initializer_list<const char*> labels)
{
    menu.selected = 1;
    menu.count = static_cast<int16_t>(labels.size());
    int16_t item = 1;
    for (const char* label : labels) menu.labels[item++] = Tr(label);
}

// Whether the graphs menu offers display now: the specified program's
// always, the others in their mode.
static bool Offered(const GraphDisplay& display)
{
    switch (display.mode) {
        case DisplayMode::Always: return true;
        case DisplayMode::MethodsLab: return startPreset.lab;
        case DisplayMode::Measurement: return HasMeasurement();
    }
    return false;
}

// The help texts of the displays that pass, joined by two blanks.
static std::string DisplaysHelp(bool (*passes)(const GraphDisplay&))
{
    std::string text;
    for (const GraphDisplay& display : GraphDisplays)
        if (passes(display) && *display.help)
            text += (text.empty() ? "" : "  ") + std::string(Tr(display.help));
    return text;
}

const std::string LabGraphMenuSummary =
    DisplaysHelp([](const GraphDisplay& display) { return display.mode == DisplayMode::MethodsLab; });

// One more item of graphMenu, with its action.
static void AddGraphItem(const char* label, int16_t action)
{
    ++graphMenu.count;
    graphMenu.labels[graphMenu.count] = Tr(label);
    graphMenuActions[graphMenu.count] = action;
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
        PollIdleDraws(IdleDraws::Nothing);
        if (TakeKey()) break;
        if (MousePresent && ClickReleased(pressed)) break;
    }
    HidePointer();
}

// A measurement opened while the program ran: the 200 points span it, both
// screens show the values, and the graphs menu gains Fit.
static void TakeMeasurementOpened()
{
    if (!TakeOpenedMeasurement()) return;
    dt = MeasurementStep();
    InitialConditions();
    ComputeMotion();
    ShowValuesOnScreens();
    const int16_t selected = graphMenu.selected;
    BuildGraphMenu();
    graphMenu.selected = selected;
}

// A sentence in pieces that the message bar shows whole, broken at blanks.
static std::vector<std::string> BarPieces(const std::string& sentence)
{
    std::vector<std::string> pieces;
    std::string rest = sentence;
    while (CharacterCount(rest) > MessageBarColumns) {
        const std::string head = FirstCharacters(rest, MessageBarColumns + 1);
        const size_t gap = head.rfind(' ');
        const size_t cut =
            gap != std::string::npos && gap > 0 ? gap : FirstCharacters(rest, MessageBarColumns).size();
        pieces.push_back(rest.substr(0, cut));
        rest = rest.substr(rest.find_first_not_of(' ', cut) == std::string::npos
                               ? rest.size()
                               : rest.find_first_not_of(' ', cut));
    }
    if (!rest.empty()) pieces.push_back(rest);
    return pieces;
}

// F2 on the graphs menu: the run in words on the message bar, the next
// sentence (or the next piece of a long one) at each press, round again
// after the last.
static size_t NextSentence = 0;
static void SayNextSentence()
{
    std::vector<std::string> pieces;
    for (const std::string& sentence : DescribeRun())
        for (std::string& piece : BarPieces(sentence)) pieces.push_back(std::move(piece));
    if (NextSentence >= pieces.size()) NextSentence = 0;
    ShowKeptMessage(pieces[NextSentence++]);
}

// F3: the position against time in sound; F4: its speed.
static SoundSpeed GraphSoundSpeed = SoundSpeed::Normal;
static void PlayGraphSound()
{
    if (DisplayHasSound(graphKind))
        PlayPositionSound(GraphSoundSpeed);
    else
        ShowKeptMessage(Tr("The sound plays the position of X,V vs T and of the Phase plot."));
}

static void ChangeSoundSpeed()
{
    GraphSoundSpeed = NextSoundSpeed(GraphSoundSpeed);
    ShowKeptMessage(
        Fill(Tr("sound speed: {1}, {2} seconds"),
             {Tr(SoundSpeedName(GraphSoundSpeed)), std::to_string(SoundSeconds(GraphSoundSpeed))}));
}

// The graphs menu, with its function keys worked until an item is chosen.
// Their messages stay on the bar until the next key or click (kept): the
// menu comes back only then, and takes that key as ever.
static void RunGraphMenu()
{
    RunMenu(graphMenu);
    for (int key; (key = TakeMenuKey()) != 0; RunMenu(graphMenu)) {
        if (key == ScanF2) SayNextSentence();
        if (key == ScanF3) PlayGraphSound();
        if (key == ScanF4) ChangeSoundSpeed();
    }
}

// Step 2 of a pass: the graphs of graphKind, then the graphs menu until
// "Set data" or "Main Menu".
static void RunGraphs()
{
    SetMenuKeys({ScanF2, ScanF3, ScanF4});
    TakeMeasurementOpened();
    DisplayGraphs(graphKind);
    do {
        RunGraphMenu();
        const int16_t action = GraphMenuAction(graphMenu.selected);
        TakeMeasurementOpened(); // after the item's action was read from the menu it showed
        switch (action) {
            case GraphValues: MeasureCoordinates(); break;
            case GraphSetData: mainMenu.selected = MainSetData; break;
            case GraphHelp: ShowGraphMenuHelp(); break;
            case GraphMainMenu: break;
            default: // a display's item, whose action is its kind
                graphKind = action;
                DisplayGraphs(graphKind);
                if (TakeFitApplied()) ShowValuesOnScreens(); // the Fit screen's best fit
                break;
        }
    } while (GraphMenuAction(graphMenu.selected) != GraphMainMenu &&
             GraphMenuAction(graphMenu.selected) != GraphSetData);
    SetMenuKeys({});
    TextMapSetSummary(""); // no graph screen any more
    TextMapForgetLost();
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
void BuildMainMenu()
{
    FillMenu(mainMenu,
             {TrMark("Set data"), TrMark("Graphs"), TrMark("Options"), TrMark("Help"), TrMark("Quit")});
}

void BuildGraphMenu()
{
    graphMenu.selected = 1;
    graphMenu.count = 0;
    graphMenuActions = {};
    for (const GraphDisplay& display : GraphDisplays)
        if (display.mode == DisplayMode::Always) AddGraphItem(display.item, display.kind);
    AddGraphItem(TrMark("Values"), GraphValues);
    for (const GraphDisplay& display : GraphDisplays)
        if (display.mode != DisplayMode::Always && Offered(display)) AddGraphItem(display.item, display.kind);
    AddGraphItem(TrMark("Set data"), GraphSetData);
    AddGraphItem(TrMark("Help"), GraphHelp);
    AddGraphItem(TrMark("Main Menu"), GraphMainMenu);
}

int16_t GraphMenuAction(int16_t item)
{
    return item >= 1 && item <= graphMenu.count ? graphMenuActions[item] : 0;
}

void ShowGraphMenuHelp()
{
    const std::string more = DisplaysHelp(
        [](const GraphDisplay& display) { return display.mode != DisplayMode::Always && Offered(display); });
    if (more.empty()) {
        ShowMessage(Tr(GraphMenuSummary));
        WaitForKeyOrClick();
    }
    // With the lab and a measurement the items' texts pass a line: a line at a time.
    for (size_t from = 0; from < more.size();) {
        size_t to = more.size();
        // The bar's columns are characters: the bytes of that many from here.
        const size_t limit = from + CharacterOffset(std::string_view(more).substr(from), MessageBarColumns);
        if (limit < more.size()) {
            const size_t gap = more.rfind("  ", limit);
            to = gap != std::string::npos && gap > from ? gap : limit;
        }
        ShowMessage(more.substr(from, to - from));
        WaitForKeyOrClick();
        from = more.find_first_not_of(' ', to);
    }
    ShowMessage("");
}

// NOTE: the display's functions wait (the pauses of the animation), and
// the page's Asyncify lets only this function wait through a call by
// pointer (ASYNCIFY_ADD, platform/web/CMakeLists.txt): it must stay a
// function of its own under this name.
[[gnu::noinline]] void DisplayGraphs(int16_t kind)
{
    const GraphDisplay* display = FindGraphDisplay(kind);
    if (!display || !Offered(*display)) return;
    TextMapSetSummary("");
    NextSentence = 0;
    TextMapForgetLost();
    display->prepare();
    TextMapKeepLost(true); // the titles and legends the curves and markers cross stay in the mirror
    if (display->animate) display->animate();
    if (display->draw) display->draw();
    DrawMeasuredSamples(kind); // none without a measurement
    TextMapKeepLost(false);
    // The mirror's first words, said once as the animation ends, and its keys.
    TextMapSetSummary(DescribeRunText() + "\n" + Tr(GraphKeysSummary));
}

void InitApplication()
{
    SetDisplayDefaults();
    SetDefaults();
    if (PresetNamesAny(startPreset)) ApplyPreset(startPreset);
    lessonLocked = startPreset.locked, lessonHidden = startPreset.hidden;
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
        TakeMeasurementOpened();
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
