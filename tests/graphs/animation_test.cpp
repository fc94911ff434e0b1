// The animation of both graph screens: markers, their erasing, the pause,
// the oscillator picture, and motions that are not finite.
#include "tests/graphs/graphs_test.h"

#include <cmath>

#include "platform/console.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

// Panels painted plain in the viewport colour, scales kept.
static void RepaintPanels(int16_t first, int16_t last)
{
    for (int16_t k = first; k <= last; ++k) {
        SetColor(ViewportColour);
        ShowViewport(k);
    }
}

// On plain panels, the animation followed by the whole curves leaves exactly
// what the whole curves alone draw: every marker was erased in the viewport
// colour and no marker remains. Colour 4 is used by nothing else here.
TEST_F(GraphScreens, TimeAnimationErasesEveryMarkerInTheViewportColour)
{
    ViewportColour = 4;
    PrepareTimeGraphs();
    RepaintPanels(1, 3);
    DrawTimeGraphs();
    const std::vector<uint8_t> curvesOnly = ScreenCopy();

    RepaintPanels(1, 3);
    AnimateTimeCurve(2, 1);
    AnimateTimeCurve(3, 1);
    // The curve ends at point 3 and the marker stands at point 4.
    UseViewport(1);
    UseScale(1);
    int16_t px, py;
    WorldToPixel(times[4], positions[4], px, py);
    EXPECT_GT(CountColour({38 + px - 4, 34 + py - 4, 38 + px + 3, 34 + py + 3}, 10), 5);

    AnimateTimeGraphs();
    DrawTimeGraphs();
    EXPECT_EQ(ScreenCopy(), curvesOnly);
}

TEST_F(GraphScreens, PhaseAnimationLeavesNoMarkerInPanelsFourToSix)
{
    ViewportColour = 4;
    PreparePhaseGraphs();
    RepaintPanels(4, 6);
    DrawPhaseGraphs();
    const std::vector<uint8_t> curvesOnly = ScreenCopy();

    RepaintPanels(4, 6);
    AnimatePhaseGraphs();
    DrawPhaseGraphs();
    const std::vector<uint8_t> animated = ScreenCopy();
    for (int y = 130; y < SurfaceHeight; ++y) // below the picture's panel
        for (int x = 0; x < SurfaceWidth; ++x)
            ASSERT_EQ(animated[y * SurfaceWidth + x], curvesOnly[y * SurfaceWidth + x]) << x << "," << y;
}

// The pause comes once per point: 199 of them, none for a delay below 1.
TEST_F(GraphScreens, AnimationPausesTimeDelayAfterEachPoint)
{
    struct Case {
        int16_t delay;
        uint64_t timeMs;
    };
    for (const Case c : {Case{5, 995}, Case{0, 0}, Case{1, 199}, Case{-1, 0}, Case{-32768, 0}}) {
        SCOPED_TRACE(c.delay);
        timeDelay = c.delay;
        PrepareTimeGraphs();
        uint64_t start = VirtualTimeMs();
        AnimateTimeGraphs();
        EXPECT_EQ(VirtualTimeMs() - start, c.timeMs);
        PreparePhaseGraphs();
        start = VirtualTimeMs();
        AnimatePhaseGraphs();
        EXPECT_EQ(VirtualTimeMs() - start, c.timeMs);
    }
}

// Escape during either animation draws the rest at once: the same picture
// as the whole animation, in the virtual time up to the Escape (pauses are
// cut at every 50 ms). Other keys stay waiting, in their order.
TEST_F(GraphScreens, EscapeFinishesAnAnimationAtOnce)
{
    struct Case {
        const char* script;
        int16_t delay;
        uint64_t timeMs;
    };
    const Case cases[] = {
        {"key Esc\n", 999, 50},                          // at the first look, 50 ms into the first pause
        {"wait 3000\nkey Esc\n", 999, 3 * 999 + 2 * 50}, // 3 s in: the second look of the fourth pause
        {"wait 120\nkey Esc\n", 30, 150},                // at the end of the fifth pause of 30 ms
        {"key Esc\n", 0, 0},
        {"key x\n", 999, 199 * 999}, // no Escape: every pause
    };
    using Animation = void (*)();
    const std::pair<Animation, Animation> screens[] = {{PrepareTimeGraphs, AnimateTimeGraphs},
                                                       {PreparePhaseGraphs, AnimatePhaseGraphs}};
    for (const auto& [prepare, animate] : screens) {
        StartGraphScreens();
        timeDelay = 0;
        prepare();
        animate();
        const std::vector<uint8_t> whole = ScreenCopy();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.script) + " delay " + std::to_string(c.delay));
            StartGraphScreens(c.script);
            timeDelay = c.delay;
            prepare();
            const uint64_t start = VirtualTimeMs();
            animate();
            EXPECT_EQ(VirtualTimeMs() - start, c.timeMs);
            EXPECT_EQ(ScreenCopy(), whole);
        }
        StartGraphScreens("key a\n");
        timeDelay = 999;
        prepare();
        QueueKey('x');
        QueueKey(27);
        QueueExtendedKey(ScanF1);
        animate();
        EXPECT_EQ(VirtualTimeMs(), 50u);
        const char keysLeft[] = {'x', 0, ScanF1, 'a'};
        for (char key : keysLeft) EXPECT_EQ(ReadKey(), key);
    }
}

// During the phase animation the block of 11 x 11 pixels is centred on the
// pixel of (positions[i], 0) in panel 7 and the spring ends at its left side.
TEST_F(GraphScreens, OscillatorPictureFollowsThePosition)
{
    PreparePhaseGraphs();
    AnimateOscillator(2);
    UseViewport(7);
    UseScale(7);
    int16_t px, py;
    WorldToPixel(positions[2], 0, px, py);
    const int cx = 511 + px, cy = 34 + py;
    EXPECT_EQ(cy, 34 + 48);                                           // height 0 of -2..2 in 95 rows
    EXPECT_EQ(CountColour({cx - 4, cy - 4, cx + 4, cy + 4}, 15), 81); // the block's face
    EXPECT_EQ(Pixel(cx - 6, cy), 15);                                 // the spring up to the block
    EXPECT_EQ(Pixel(512, cy), 15);                                    // from the left edge
    EXPECT_EQ(CountColour({cx + 7, cy - 7, 638, cy + 7}, 15), 0);     // nothing right of the block
}

// Each step erases the previous picture and repairs the frame: after many
// steps panel 7 shows the frame and the picture of the last point only.
TEST_F(GraphScreens, OscillatorStepsLeaveOnlyTheLastPicture)
{
    PreparePhaseGraphs();
    for (int16_t i = 2; i <= 60; ++i) AnimateOscillator(i);
    const std::vector<uint8_t> animated = ScreenCopy();
    PreparePhaseGraphs();
    SetColor(curveColours[7]);
    DrawOscillator(positions[60], 0);
    const std::vector<uint8_t> lastOnly = ScreenCopy();
    for (int y = 34; y <= 129; ++y)
        for (int x = 511; x <= 639; ++x)
            ASSERT_EQ(animated[y * SurfaceWidth + x], lastOnly[y * SurfaceWidth + x]) << x << "," << y;
}

TEST_F(GraphScreens, PictureRunsAlongTheLowerEdgeWhenAllMomentaArePositive)
{
    PreparePhaseGraphs();
    DefineScale(7, -2, 2, 0.5, 2);
    AnimateOscillator(2);
    UseViewport(7);
    UseScale(7);
    int16_t px, py;
    WorldToPixel(positions[2], 0, px, py);
    EXPECT_EQ(py, 95);
    EXPECT_EQ(Pixel(511 + px, 34 + 90), 15); // the block's upper half, cut below
}

// A picture panel one pixel column wide has no world width per pixel: the
// spring then runs to the block's centre, and all of it stays in the column.
TEST_F(GraphScreens, SpringOnAPictureWithoutPixelColumns)
{
    PreparePhaseGraphs();
    DefineViewport(7, 0.5, 0.5001, 0.73, 0.93);
    ASSERT_EQ(Viewports[7].left, Viewports[7].right);
    SetColor(0);
    ShowViewport(7);
    DrawSpring(1.0, 0, 15);
    EXPECT_EQ(Pixel(320, 34 + 48), 15);
    EXPECT_EQ(CountColour({0, 0, 319, 479}, 15) + CountColour({321, 0, 639, 479}, 15), 0);
}

// A mass of 0 or an overflowing step leaves infinities or NaN in the tables:
// both screens are still prepared, animated and drawn, in bounded virtual
// time, with finite scales.
TEST_F(GraphScreens, MotionThatIsNotFiniteIsShownInBoundedTime)
{
    struct Case {
        const char* what;
        double mass;
        double step;
    };
    for (const Case c :
         {Case{"mass 0", 0, 0.15}, Case{"overflowing step", 2, 1e150}, Case{"huge step", 2, 1e306}}) {
        SCOPED_TRACE(c.what);
        m = c.mass;
        dt = c.step;
        Recompute();
        bool anyNotFinite = false;
        for (int16_t i = 1; i <= PointCount; ++i)
            anyNotFinite = anyNotFinite || !std::isfinite(positions[i]) || !std::isfinite(totalEnergies[i]);
        EXPECT_TRUE(anyNotFinite);
        const uint64_t start = VirtualTimeMs();
        PrepareTimeGraphs();
        AnimateTimeGraphs();
        DrawTimeGraphs();
        PreparePhaseGraphs();
        AnimatePhaseGraphs();
        DrawPhaseGraphs();
        EXPECT_EQ(VirtualTimeMs() - start, 2u * 199 * 5);
        for (int16_t k = 1; k <= 7; ++k) {
            const ScaleEntry& s = Scales[k];
            EXPECT_TRUE(std::isfinite(s.xLow) && std::isfinite(s.xHigh) && s.xLow < s.xHigh) << k;
            EXPECT_TRUE(std::isfinite(s.yLow) && std::isfinite(s.yHigh) && s.yLow < s.yHigh) << k;
        }
        EXPECT_TRUE(ShownMessages().empty()) << ShownMessages().front();
    }
}

// The finite beginning of such a motion is drawn; what follows is not
// pinned to a corner of the panel.
TEST_F(GraphScreens, OnlyTheFinitePartOfAMotionIsDrawn)
{
    positions[100] = NAN;
    for (int16_t i = 101; i <= PointCount; ++i) positions[i] = INFINITY;
    PrepareTimeGraphs();
    AnimateTimeGraphs();
    DrawTimeGraphs();
    UseViewport(1);
    UseScale(1);
    int16_t px, py;
    WorldToPixel(times[99], positions[99], px, py);
    EXPECT_EQ(Pixel(38 + px, 34 + py), 10);                     // the curve up to point 99
    EXPECT_EQ(CountColour({38 + px + 2, 62, 638, 167}, 10), 0); // and nothing after it
}
