// The fatal stops: every definition error's message, the wait for a key and
// exit status 1; and the graphics start-up failure.
#include "tests/plotting/plotting_test.h"

#include <cstdio>

#include "platform/headless/headless.h"

#include "toolkit/plotting/scales.h"
#include "toolkit/plotting/viewports.h"

namespace {

// In the child of a death test: each shown message goes to standard error.
void MessageToStandardError(const std::string& text)
{
    std::fprintf(stderr, "message: [%s]\n", text.c_str());
}

// A regular expression matching `text` literally.
std::string Literal(const std::string& text)
{
    std::string pattern;
    for (char ch : text) {
        if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) pattern += '\\';
        pattern += ch;
    }
    return pattern;
}

struct FatalCase {
    const char* name;
    void (*call)();
    std::string message;
};

class FatalErrorTest : public PlottingTest {};

TEST_F(FatalErrorTest, EveryMessageWaitsForAKeyAndEndsWithStatusOne)
{
    const FatalCase cases[] = {
        {"viewport bounds x", [] { DefineViewport(3, 0.5, 0.5, 0, 1); },
         "Error in definition of bounds of viewport  3"},
        {"viewport bounds y", [] { DefineViewport(12, 0, 1, 0.3, 0.3); },
         "Error in definition of bounds of viewport 12"},
        {"bounds before number", [] { DefineViewport(20, 0, 0, 0, 1); },
         "Error in definition of bounds of viewport 20"},
        {"viewport 20", [] { DefineViewport(20, 0, 1, 0, 1); },
         "Error in viewport number 20.  vNum must be less than 20."},
        {"viewport -1", [] { DefineViewport(-1, 0, 1, 0, 1); },
         "Error in viewport number -1.  vNum must be less than 20."},
        {"scale values", [] { DefineScale(5, 0, 1, 2, 2); },
         "Error in definition of scale values for scale  5"},
        {"scale 20", [] { DefineScale(20, 0, 1, 0, 1); },
         "Error in scale number 20.  sNum must be less than 20."},
        {"InputPort x", [] { DefineInputPort(0.5, 0.5, 0, 1); }, "Error in definition of InputPort"},
        {"InputPort y", [] { DefineInputPort(0, 1, 0.2, 0.2); }, "Error in definition of InputPort"},
        {"long message cut", [] { FatalError(std::string(80, 'm') + std::string(20, 'x')); },
         std::string(80, 'm')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart("key a\n");
        EXPECT_EXIT(
            {
                LetProgramEnd();
                MessageObserver = MessageToStandardError;
                c.call();
            },
            ::testing::ExitedWithCode(1), "^message: \\[" + Literal(c.message) + "\\]\n$");
    }
}

TEST_F(FatalErrorTest, WithoutAKeyTheStopWaits)
{
    // The scripted device ends a run that waits for input never given with status 3.
    EXPECT_EXIT(
        {
            LetProgramEnd();
            DefineViewport(20, 0, 1, 0, 1);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(FatalErrorTest, AcceptedBoundariesDoNotStop)
{
    DefineViewport(19, 0, 1, 0, 1);
    DefineScale(19, 0, 1, 0, 1);
    DefineInputPort(0.9, 0.1, 1.2, -0.3); // reversed and off-screen fractions are accepted
    EXPECT_TRUE(ShownMessages().empty());
}

// ---------------------------------------------------------------------------
// Graphics start-up failure
// ---------------------------------------------------------------------------

// Graphics not started: the failure is what is tested.
class StartFailureTest : public HeadlessSession {
protected:
    void TearDown() override
    {
        HeadlessFailInitGraph(0);
        HeadlessSession::TearDown();
    }
};

TEST_F(StartFailureTest, OneLineOnStandardErrorAndStatusOneWithoutATerminal)
{
    for (int16_t code : {grNotDetected, grFileNotFound, grInvalidDriver, grNoLoadMem, grInvalidMode}) {
        SCOPED_TRACE(code);
        HeadlessFailInitGraph(code);
        const std::string line = std::string("Graphics Error: ") + GraphErrorMsg(code);
        EXPECT_EXIT(
            {
                LetProgramEnd();
                // Not a terminal: the program must end without waiting for a key.
                (void)std::freopen("/dev/null", "r", stdin);
                StartGraphics();
            },
            ::testing::ExitedWithCode(1), "^" + Literal(line) + "\n$");
    }
}

TEST_F(StartFailureTest, NothingOfTheToolkitIsSetUp)
{
    HeadlessFailInitGraph(grFileNotFound);
    InputPort = {1, 2, 3, 4};
    (void)std::freopen("/dev/null", "r", stdin);
    try {
        StartGraphics();
        FAIL() << "StartGraphics returned";
    } catch (const ProgramEnded& stop) {
        EXPECT_EQ(stop.code, 1);
    }
    EXPECT_FALSE(GraphicsActive);
    EXPECT_EQ(InputPort.top, 3);
    EXPECT_EQ(Viewports[0].right, 0);
    EXPECT_EQ(log.find("\x1b"), std::string::npos); // no cursor moves, no clearing
}

} // namespace
