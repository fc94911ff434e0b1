// Graphics start-up and shutdown, the adjustments by adapter, and the
// InputPort.
#include <cstdlib>

#include "tests/plotting/plotting_test.h"

namespace {

// Follows the toolkit's global settings through starting, ending and restarting graphics. The
// fixture has already started graphics on a VGA screen, so the first cases read the result
// directly, while later ones change the driver or the environment and call StartGraphics again to
// see what it makes of them.
class StartupTest : public PlottingTest {};

TEST_F(StartupTest, StartGraphicsLeavesViewportZeroAndWholeScreenInputPort)
{
    EXPECT_TRUE(GraphicsActive);
    EXPECT_EQ(GraphDriver, VGA);
    EXPECT_EQ(CellHeight, 20); // VGA: no setting adapted
    EXPECT_EQ(ViewportColour, 8);
    // Viewport 0 leaves a tenth free on each side: 0.1 * 639 = 63.9, so 64.
    EXPECT_EQ(Viewports[0].left, 64);
    EXPECT_EQ(Viewports[0].bottom, 431);
    EXPECT_EQ(InputPort.left, 0);
    EXPECT_EQ(InputPort.top, 0);
    EXPECT_EQ(InputPort.right, 639);
    EXPECT_EQ(InputPort.bottom, 479);
    EXPECT_TRUE(MousePresent);
    DefineInputPort(0, 1, 0, 0.92);
    // Heights are measured from the bottom of the screen: (1 - 0.92) * 479 = 38.32, so the top is
    // row 38.
    EXPECT_EQ(InputPort.top, 38);
    EXPECT_EQ(InputPort.bottom, 479);
}

TEST_F(StartupTest, DrawInputPortFillsAndFrames)
{
    DefineInputPort(0, 1, 0, 0.92);
    SetColor(MenuTextColour);
    DrawInputPort();
    EXPECT_EQ(Pixel(0, 38), MenuTextColour);
    EXPECT_EQ(Pixel(639, 479), MenuTextColour);
    EXPECT_EQ(Pixel(300, 200), ScreenBackColour);
    // The row just above the port stays unpainted.
    EXPECT_EQ(Pixel(300, 37), 0);
}

struct AdapterCase {
    int16_t driver;
    int16_t mode;
    int16_t cellHeight, blink, viewportColour, menuBack;
};

TEST_F(StartupTest, AdjustmentsByAdapterKind)
{
    const AdapterCase cases[] = {{CGA, 4, 9, 500, 0, 0},
                                 {MCGA, VGAHi, 9, 500, 0, 0},
                                 {EGA64, VGAHi, 9, 500, 8, 1},
                                 {VGA, VGAHi, 20, 1000, 8, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("adapter " + std::to_string(c.driver));
        // Needed for each adapter: the VGA row expects the default cell height of 20, which would
        // still be 9 from the rows before it.
        ResetToolkitSettings();
        GraphicsActive = true; // only the adjustments; the service keeps running
        GraphDriver = c.driver;
        // Every row starts from the same mode, so the 4 expected for CGA is set by StartGraphics.
        GraphMode = VGAHi;
        StartGraphics();
        EXPECT_EQ(GraphMode, c.mode);
        EXPECT_EQ(CellHeight, c.cellHeight);
        EXPECT_EQ(BlinkPeriod, c.blink);
        EXPECT_EQ(ViewportColour, c.viewportColour);
        EXPECT_EQ(MenuBackColour, c.menuBack);
        EXPECT_EQ(MenuTextColour, 15);
    }
}

// The driver directory is the environment's PENDRAVIK_DRIVERS; unset, the
// current directory (an empty text).
TEST_F(StartupTest, TheDriverDirectoryComesFromTheEnvironment)
{
    // The null entry comes last, which leaves the variable unset for whatever runs next in this
    // process.
    for (const char* directory : {"/opt/pendravik/drivers", static_cast<const char*>(nullptr)}) {
        if (directory)
            setenv("PENDRAVIK_DRIVERS", directory, 1);
        else
            unsetenv("PENDRAVIK_DRIVERS");
        // Graphics must end first, so that StartGraphics really starts the service again and hands
        // it the changed directory.
        EndGraphics();
        StartGraphics();
        EXPECT_EQ(HeadlessDriverDirectory(), directory ? directory : "");
    }
}

TEST_F(StartupTest, EndThenStartAgainKeepsTheDetectedAdapter)
{
    EndGraphics();
    EXPECT_FALSE(GraphicsActive);
    StartGraphics();
    EXPECT_TRUE(GraphicsActive);
    EXPECT_EQ(GraphDriver, VGA);
}

} // namespace
