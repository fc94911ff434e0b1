// Keyboard, tone and mouse services on the scripted device.
#include "tests/plotting/plotting_test.h"

#include "platform/console.h"
#include "toolkit/plotting/services.h"

namespace {

// Restarts the session with a short script for each case and watches what the services take from
// it. Script lines are used up in order, so what is left after a call shows how much that call
// consumed.
class ServicesTest : public PlottingTest {};

TEST_F(ServicesTest, WithoutMouseEveryPointerOperationDoesNothing)
{
    Restart("nomouse\n");
    EXPECT_FALSE(DetectMouse());
    EXPECT_FALSE(MousePresent);
    // Distinct marks that must survive the call untouched.
    uint16_t x = 7, y = 8, buttons = 9;
    ReadPointer(x, y, buttons);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(buttons, 9);
    ShowPointer();
    HidePointer();
    WaitForClick(); // returns at once: the script is empty
}

TEST_F(ServicesTest, WaitForClickTakesPressThenRelease)
{
    Restart("click 100 120\nkey a\n");
    EXPECT_TRUE(MousePresent);
    WaitForClick();
    // Buttons start as pressed, so the 0 below shows that the release was taken too.
    uint16_t x = 0, y = 0, buttons = 1;
    ReadPointer(x, y, buttons);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 120);
    EXPECT_EQ(buttons, 0);
}

TEST_F(ServicesTest, WaitForKeyTakesOneCodeOfAnExtendedKey)
{
    Restart("key Up\n");
    // An extended key arrives as 0 and then its scan code; only the 0 is taken here.
    WaitForKey();
    ASSERT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), ScanUp);
}

TEST_F(ServicesTest, SoundAlarmIs220HertzFor200Milliseconds)
{
    const uint64_t start = VirtualTimeMs();
    SoundAlarm();
    // Virtual time, so the tone's length is exact.
    EXPECT_EQ(VirtualTimeMs() - start, 200u);
    EXPECT_NE(log.find("sound 220\nnosound\n"), std::string::npos) << log;
}

} // namespace
