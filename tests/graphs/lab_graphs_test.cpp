// The methods lab's screens: Compare leaves the model's tables as they
// were, grows like the time graphs (Escape ends the pauses), and its panels
// and the Order panel are read by "Values".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/model/motion_csv.h"
#include "platform/text_map.h"
#include "tests/graphs/graphs_test.h"
#include "toolkit/plotting/viewports.h"

static std::string MotionCsv()
{
    char* bytes = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&bytes, &length);
    WriteMotionCsv(out);
    std::fclose(out);
    std::string text(bytes, length);
    std::free(bytes);
    return text;
}

static void ShowCompare()
{
    PrepareCompareGraphs();
    AnimateCompareGraphs();
    DrawCompareGraphs();
}

TEST_F(GraphScreens, CompareLeavesTheModelsTablesAsTheyWere)
{
    method = Euler; // any method: Compare runs all three on its own
    Recompute();
    const std::string before = MotionCsv();
    const DataVector positionsBefore = positions, energiesBefore = totalEnergies;
    timeDelay = 0;
    ShowCompare();
    DisplayOrderGraph();
    EXPECT_EQ(MotionCsv(), before);
    EXPECT_EQ(std::memcmp(&positions, &positionsBefore, sizeof positions), 0);
    EXPECT_EQ(std::memcmp(&totalEnergies, &energiesBefore, sizeof totalEnergies), 0);
}

TEST_F(GraphScreens, CompareDrawsEachRunInItsColour)
{
    timeDelay = 0;
    ShowCompare();
    const ScreenBox position = {38, 34, 639, 168}; // panel 8, where panel 1 is
    for (const int colour : {12, 14, 10, 15})      // Euler, RK2, RK4, the exact motion
        EXPECT_GT(CountColour(position, colour), 0) << "colour " << colour;
}

// At the start-up data RK2 and RK4 lie on the true motion; dotted over
// them, it stays in sight (before, drawn first, it was hidden: no white
// pixel below the legend line).
TEST_F(GraphScreens, CompareKeepsTheTrueMotionInSight)
{
    timeDelay = 0;
    ShowCompare();
    const ScreenBox position = {39, 34 + 32, 638, 167}; // panel 8 below its legend line
    const ScreenBox energy = {39, 335 + 32, 638, 454};  // panel 10 below its legend line
    EXPECT_GT(CountColour(position, 15), 150);
    EXPECT_GT(CountColour(energy, 15), 150);
    EXPECT_GT(CountColour(position, 10), 150); // RK4 between the dots
}

struct LegendLine {
    int panelTop;
    const char* text; // the legend, its pieces two blanks apart
};

static const LegendLine CompareLegends[] = {
    {34, "X vs time:  Euler  RK2  RK4  exact"},
    {192, "Error x - x_exact vs time:  Euler  RK2  RK4"},
    {335, "Total energy vs time:  Euler  RK2  RK4  exact"},
};

// The pixels of a legend's line, centred in the panel 21 pixels below its
// top edge: what the legend and the curves leave there.
static std::vector<int> LegendPixels(const LegendLine& legend)
{
    const int across = static_cast<int>(std::strlen(legend.text)) * 8, left = 38 + 300 - across / 2;
    std::vector<int> pixels;
    for (int y = legend.panelTop + 21 - 4; y < legend.panelTop + 21 + 4; ++y)
        for (int x = left; x < left + across; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
}

// The legends read whole however the curves run: at the start-up data
// Euler crosses the error and energy legends, at dt 0.5 every one; drawn
// last on a cleared box, the legends show exactly the pixels they show
// where no curve comes near (the mass at rest).
TEST_F(GraphScreens, CompareLegendsReadOverTheCurves)
{
    timeDelay = 0;
    x0 = 0, v0 = 0;
    Recompute();
    ShowCompare();
    std::vector<std::vector<int>> alone;
    for (const LegendLine& legend : CompareLegends) alone.push_back(LegendPixels(legend));
    for (const double step : {0.15, 0.5}) {
        SetDefaults();
        dt = step;
        Recompute();
        ShowCompare();
        for (size_t n = 0; n < std::size(CompareLegends); ++n)
            EXPECT_EQ(LegendPixels(CompareLegends[n]), alone[n])
                << "dt " << step << ": " << CompareLegends[n].text;
    }
}

// Order's legend rows hold only their own colour (and the background),
// also at dt 3, where Euler's line and the axis run through the lower right
// corner: the legend stands in a corner they leave free (or on a cleared box).
TEST_F(GraphScreens, OrderLegendReadsOverTheCurves)
{
    for (const double step : {0.15, 3.0}) {
        SCOPED_TRACE(step);
        SetDefaults();
        dt = step;
        Recompute();
        DisplayOrderGraph();
        const ViewportEntry& v = Viewports[OrderPanel];
        const int across = 13 * 8, down = 4 * 12; // "fitted slope:" and four rows
        const int corners[4][2] = {{v.right - 10 - across, v.bottom - 10 - down},
                                   {v.left + 18, v.top + 18},
                                   {v.right - 10 - across, v.top + 18},
                                   {v.left + 18, v.bottom - 10 - down}};
        const int colours[] = {7, 12, 14, 10}; // the heading, Euler, RK2, RK4
        int found = 0;                         // corners holding the whole legend, each row its colour alone
        for (const auto& corner : corners) {
            bool clean = true;
            for (int row = 0; row < 4; ++row) {
                const ScreenBox band = {corner[0], corner[1] + row * 12, corner[0] + across - 1,
                                        corner[1] + row * 12 + 7};
                const int ink = CountColour(band, colours[row]);
                clean = clean && ink >= 20 && ink + CountColour(band, 0) == across * 8;
            }
            found += clean ? 1 : 0;
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(GraphScreens, CompareGrowsWithTheTimeDelayUntilEscape)
{
    struct Case {
        const char* what;
        std::string script;
        uint64_t lowestMs, highestMs;
    };
    const Case cases[] = {
        {"199 pauses of 5 ms", "", 995, 1100},
        {"Escape after 100 ms draws the rest at once", "wait 100\nkey Esc\n", 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGraphScreens(c.script);
        const uint64_t start = VirtualTimeMs();
        ShowCompare();
        const uint64_t took = VirtualTimeMs() - start;
        EXPECT_GE(took, c.lowestMs);
        EXPECT_LE(took, c.highestMs);
    }
}

TEST_F(GraphScreens, ValuesReadTheLabPanels)
{
    StartGraphScreens(
        "click 320 100\nwait 10\nclick 320 250\nwait 10\nclick 320 400\nwait 10\n"
        "click 320 470\nwait 10\nclick 300 250\nwait 10\nclick 5 470\n");
    timeDelay = 0;
    ShowCompare();
    graphKind = CompareGraphKind;
    MeasureCoordinates();
    DisplayOrderGraph();
    graphKind = OrderGraphKind;
    MeasureCoordinates();
    const std::vector<std::string> expected = {
        "Click inside one of the graphs to measure coordinates, outside to EXIT",
        "      t = 14.08 s  :   x = 0.03 m",
        "      t = 14.08 s  :   error = 0.03 m",
        "      t = 14.08 s  :   E = 0.41 J",
        "",
        "Click inside one of the graphs to measure coordinates, outside to EXIT",
        "      log10 h = -1.79   :   log10 E = -10.46 ",
        "",
    };
    EXPECT_EQ(ShownMessages(), expected);
}

static std::string ScreenWords()
{
    std::string text;
    for (const std::string& line : TextMapWords()) text += line + "\n";
    return text;
}

// The legends name the true motion as it is: exact, or for drag the RK4
// reference; Order names the error it measures the same way. The mass at
// rest keeps every curve off the texts, which a curve would cover.
TEST_F(GraphScreens, LegendsSayExactOrReference)
{
    timeDelay = 0;
    v0 = 0;
    for (const int16_t law : {Viscous, Friction, Drag}) {
        SCOPED_TRACE(law);
        damping = law;
        Recompute();
        const bool exact = law != Drag;
        ShowCompare();
        const std::string compare = ScreenWords();
        EXPECT_NE(compare.find(exact ? "RK4  exact" : "RK4  reference"), std::string::npos) << compare;
        EXPECT_NE(compare.find(exact ? "x - x_exact vs time" : "x - x_ref vs time"), std::string::npos);
        DisplayOrderGraph();
        const std::string order = ScreenWords();
        EXPECT_NE(order.find(exact ? "|x - x_exact|" : "|x - x_ref|"), std::string::npos) << order;
        EXPECT_NE(order.find("no motion to measure: the mass stays at rest"), std::string::npos) << order;
    }
}

// The line under Order's panel says what its slopes mean, or why they are
// not orders (before, dt 3 read "Euler 46.19, RK2 31.38" as if they were).
TEST_F(GraphScreens, OrderSaysWhenItsSlopesAreNotOrders)
{
    struct Case {
        const char* what;
        double m, k, b, dt, x0;
        int16_t law;
        const char* line;
    };
    const Case cases[] = {
        {"start-up data", 2, 0.8, 0.1, 0.15, 0, Viscous,
         "log10 h (s)    slope = order: halving dt divides the error by 2^order"},
        {"dt 3", 2, 0.8, 0.1, 3, 0, Viscous,
         "log10 h (s)    Euler RK2 RK4: points off a line: h not yet asymptotic"},
        {"a mass of 0", 0, 0.8, 0.1, 0.15, 0, Viscous, "log10 h (s)    no motion to measure: the mass is 0"},
        {"friction", 2, 0.8, 0.1, 0.15, 0, Friction,
         "log10 h (s)    friction: the force jumps at each turn: about order 1"},
        {"drag", 2, 0.8, 0.1, 0.15, 0, Drag,
         "log10 h (s)    drag: |v| is not smooth at rest: RK4 below order 4"},
        {"free motion", 2, 0, 0, 0.15, 1, UserDefined,
         "log10 h (s)    Euler RK2 RK4: errors are rounding noise: no slope"},
    };
    timeDelay = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDefaults();
        m = c.m, k = c.k, b = c.b, dt = c.dt, x0 = c.x0, damping = c.law;
        Recompute();
        DisplayOrderGraph();
        const std::string order = ScreenWords();
        EXPECT_NE(order.find(c.line), std::string::npos) << order;
    }
}
