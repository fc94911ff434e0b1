// One golden picture: a panel with automatic axes, a curve, a title and the
// message bar, compared pixel for pixel with golden/panel.png.
// Written anew by the build target "regenerate" (see README.md), which
// runs this test with PENDRAVIK_REGENERATE_GOLDEN=1.
#include "tests/plotting/plotting_test.h"

#include <cmath>
#include <cstdlib>

#include "platform/png.h"
#include "platform/surface.h"
#include "toolkit/plotting/axes.h"
#include "toolkit/plotting/curve.h"
#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

namespace {

// Draws one whole panel on the headless screen and holds every pixel against a stored palette
// picture. DrawPanel sets the scene through the toolkit's global drawing state, so its calls
// depend on their order. The test then either writes the surface out as the new picture or reads
// the stored one and counts the pixels that differ.
class GoldenTest : public PlottingTest {};

void DrawPanel()
{
    // Set before ShowViewport, which fills the panel with this colour.
    ViewportColour = 0;
    DataVector times{}, positions{};
    // Data vectors are filled from index 1: times[1] is 0 and times[200] is 9.95.
    for (int i = 1; i <= 200; ++i) {
        times[i] = (i - 1) * 0.05;
        positions[i] = 0.8 * std::exp(-0.1 * times[i]) * std::cos(2.5 * times[i]);
    }
    DefineViewport(1, 0.06, 1, 0.65, 0.93);
    SetColor(7);
    ShowViewport(1);
    AutoScale(1, times, positions, 200);
    SetColor(10);
    LabelViewport(LabelInside, "X vs time");
    UseViewport(1);
    DrawCurve(times, positions, 200);
    ShowMessage("Press <ENTER> to accept data");
}

TEST_F(GoldenTest, PanelWithAxesCurveTitleAndMessageBar)
{
    DrawPanel();
    const std::string path = std::string(PLOTTING_GOLDEN_DIR) + "/panel.png";
    const char* regenerate = std::getenv("PENDRAVIK_REGENERATE_GOLDEN");
    std::string error;
    // Only the exact text "1" writes the picture; unset or any other value goes on to the
    // comparison.
    if (regenerate && std::string(regenerate) == "1") {
        ASSERT_TRUE(WriteSurfacePng(path, error)) << error;
        // Skipping leaves the test here, so a picture just written is not compared with itself and
        // counted as a pass.
        GTEST_SKIP() << "golden picture written to " << path;
    }
    std::vector<uint8_t> golden;
    int width = 0, height = 0;
    ASSERT_TRUE(ReadPalettePng(path, golden, width, height, error))
        << error << " (write it with: cmake --build BUILD --target regenerate)";
    // Both sizes must agree before the loop, which indexes the surface by the picture's width and
    // height.
    ASSERT_EQ(width, SurfaceWidth);
    ASSERT_EQ(height, SurfaceHeight);
    int differing = 0, firstX = -1, firstY = -1;
    // The count goes on to the end, but only the first difference is located: at width 640, i =
    // 1285 gives x 5, y 2.
    for (int i = 0; i < width * height; ++i)
        if (golden[i] != SurfacePixels()[i] && differing++ == 0) {
            firstX = i % width;
            firstY = i / width;
        }
    EXPECT_EQ(differing, 0) << "first difference at (" << firstX << ", " << firstY << ")";
}

} // namespace
