// The coordinate readout: clicks on the graphs of the current display,
// their edges, clicks outside, and a program without a mouse.
#include "tests/graphs/graphs_test.h"

static const char* const Prompt = "Click inside one of the graphs to measure coordinates, outside to EXIT";

// The device applies the next script action as soon as the release has been
// read, so without a wait the next click's move would be read as the
// position of this one (a user who moves on at once).
static std::string Clicks(std::initializer_list<const char*> points)
{
    std::string script;
    for (const char* p : points) script += std::string("click ") + p + "\nwait 10\n";
    return script;
}

struct ReadoutCase {
    const char* what;
    int16_t kind;                      // graphKind
    std::string clicks;                // script
    std::vector<std::string> messages; // shown on the bar, after the prompt
};

TEST_F(GraphScreens, ReadoutShowsEachClickUntilAClickOutside)
{
    const ReadoutCase cases[] = {
        {"position graph, then the gap below it",
         1,
         Clicks({"102 120", "300 180"}),
         {"      t = 3.19 s  :   x = -0.57 m", ""}},
        {"top-left and bottom-right corners of graph 1, then the left margin",
         1,
         Clicks({"38 34", "639 168", "37 100"}),
         {"      t = 0.00 s  :   x = 2.00 m", "      t = 30.00 s  :   x = -2.00 m", ""}},
        {"velocity and energy graphs",
         1,
         Clicks({"338 250", "338 335", "338 470"}),
         {"      t = 14.98 s  :   v = 0.03 m/s", "      t = 14.98 s  :   E = 0.70 J", ""}},
        {"a press held while the pointer moves reads where it is released",
         1,
         "move 200 60\npress\nmove 102 120\nrelease\nwait 10\n" + Clicks({"300 180"}),
         {"      t = 3.19 s  :   x = -0.57 m", ""}},
        {"a first click in the top band", 1, Clicks({"338 10"}), {""}},
        {"phase plane, then the oscillator picture",
         2,
         Clicks({"300 200", "575 80"}),
         {"      x = 0.27 m  :   p = 1.32 kg m/s", ""}},
        {"the velocity graph's place on the phase display", 2, Clicks({"495 250"}), {""}},
    };
    for (const ReadoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartGraphScreens(c.clicks);
        graphKind = c.kind;
        if (c.kind == 1)
            PrepareTimeGraphs();
        else
            PreparePhaseGraphs();
        MeasureCoordinates();
        std::vector<std::string> expected = {Prompt};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(ShownMessages(), expected);
    }
}

TEST_F(GraphScreens, ReadoutWithoutAMouseEndsAtOnce)
{
    StartGraphScreens("nomouse\n");
    ASSERT_FALSE(MousePresent);
    PrepareTimeGraphs();
    const uint64_t start = VirtualTimeMs();
    MeasureCoordinates();
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{Prompt, ""}));
    EXPECT_EQ(VirtualTimeMs(), start);
}

TEST_F(GraphScreens, ReadoutTextHasTwoDecimalsAndAtLeastFourCharacters)
{
    ShowReadout(0.5, -2.5, "t", "x", "s", "m");
    ShowReadout(12, 0, "x", "p", "m", "kg m/s");
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"      t = 0.50 s  :   x = -2.50 m",
                                                         "      x = 12.00 m  :   p = 0.00 kg m/s"}));
}
