// Keyboard queue, mouse driver counting, polling pace, clock, speaker,
// console and date on the headless device.
#include "platform/console.h"
#include "platform/headless/headless.h"
#include "platform/input.h"

#include "tests/support/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Console = HeadlessSession;

TEST_F(Console, ShowHideCountingAsTheDriverDoes)
{
    struct Case {
        const char* calls;
        bool visible;
    };
    // R reset, S show, H hide
    const Case cases[] = {
        {"R", false},     {"RS", true},
        {"RSS", true},    {"RSSH", false}, // a show while visible does nothing
        {"RHS", false},   {"RHSS", true},
        {"RSHHSS", true}, {"RSR", false}, // a reset hides once again
    };
    for (const Case& c : cases) {
        SetUp();
        for (const char* p = c.calls; *p; ++p) {
            if (*p == 'R') { EXPECT_NE(MouseReset(), 0); }
            if (*p == 'S') MouseShowPointer();
            if (*p == 'H') MouseHidePointer();
        }
        EXPECT_EQ(MousePointerVisible(), c.visible) << c.calls;
    }
}

TEST_F(Console, NoMouseDriverAnswersTheResetWithZero)
{
    Load("nomouse\n");
    EXPECT_EQ(MouseReset(), 0);
    MouseShowPointer();
    EXPECT_FALSE(MousePointerVisible());
    uint16_t buttons = 9, x = 9, y = 9;
    MouseReadState(buttons, x, y);
    EXPECT_EQ(buttons, 0);
}

TEST_F(Console, MouseReadsThePointerInScreenPixels)
{
    Load("move 639 479\npress\n");
    ASSERT_NE(MouseReset(), 0);
    uint16_t buttons = 0, x = 0, y = 0;
    MouseReadState(buttons, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    EXPECT_EQ(buttons, 0); // the press waits for the move to be read
    Delay(20);             // and for a hand's pace after it
    MouseReadState(buttons, x, y);
    EXPECT_NE(buttons, 0);
}

// Only a whole key with that character is taken: the scan code of an
// extended key equal to it is not, and the keys around it keep their order.
TEST_F(Console, TakeWaitingKeyTakesTheFirstSuchKeyAndLeavesTheOthers)
{
    QueueKey('a');
    QueueExtendedKey(27);
    QueueKey(27);
    QueueKey('b');
    QueueKey(27);
    EXPECT_TRUE(TakeWaitingKey(27));
    EXPECT_FALSE(TakeWaitingKey('c'));
    const char expected[] = {'a', 0, 27, 'b', 27};
    for (char c : expected) EXPECT_EQ(ReadKey(), c);
    EXPECT_FALSE(TakeWaitingKey(27));
    EXPECT_FALSE(KeyPressed());
}

TEST_F(Console, ExtendedKeysGiveZeroThenTheScanCode)
{
    Load("key F1\nkey a\n");
    EXPECT_TRUE(KeyPressed());
    EXPECT_TRUE(KeyPressed()); // nothing is taken
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), ScanF1);
    EXPECT_EQ(ReadKey(), 'a');
}

TEST_F(Console, OnePollingPassYieldsOnce)
{
    ASSERT_NE(MouseReset(), 0);
    uint16_t buttons, x, y;
    MouseReadState(buttons, x, y); // the first read sees the centre: news
    const uint64_t start = VirtualTimeMs();
    for (int pass = 0; pass < 1000; ++pass) {
        KeyPressed();
        MouseReadState(buttons, x, y);
    }
    EXPECT_EQ(VirtualTimeMs() - start, 500u);
    for (int pass = 0; pass < 1000; ++pass) MouseReadState(buttons, x, y); // WaitForClick's passes
    EXPECT_EQ(VirtualTimeMs() - start, 1000u);
    SetUp();
    for (int pass = 0; pass < 1000; ++pass) KeyPressed(); // without a mouse
    EXPECT_EQ(VirtualTimeMs(), 500u);
}

TEST_F(Console, DelayAdvancesTheClockAtOnce)
{
    Delay(250);
    Delay(65535);
    EXPECT_EQ(VirtualTimeMs(), 65785u);
}

TEST_F(Console, SpeakerAndConsoleTextGoToTheLog)
{
    Sound(220);
    NoSound();
    WriteLine("Graphics Error: Graphics hardware not detected");
    HeadlessLogLine("message \"x\"");
    EXPECT_EQ(log, "sound 220\nnosound\nGraphics Error: Graphics hardware not detected\nmessage \"x\"\n");
}

TEST_F(Console, DateIsTheScriptsOrTheDefault)
{
    const DateRecord date = GetDate();
    EXPECT_EQ(date.year, 2026);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 21);
    EXPECT_EQ(date.dayOfWeek, 1); // a Monday
    Load("date 1992 1 5\n");
    const DateRecord other = GetDate();
    EXPECT_EQ(other.year, 1992);
    EXPECT_EQ(other.month, 1);
    EXPECT_EQ(other.day, 5);
    EXPECT_EQ(other.dayOfWeek, 0); // a Sunday
}

TEST_F(Console, GetEnvGivesEmptyTextWhenUnset)
{
    unsetenv("PENDRAVIK_TEST_UNSET");
    EXPECT_EQ(GetEnv("PENDRAVIK_TEST_UNSET"), "");
    setenv("PENDRAVIK_TEST_SET", "/opt/drivers", 1);
    EXPECT_EQ(GetEnv("PENDRAVIK_TEST_SET"), "/opt/drivers");
}

TEST_F(Console, EndProgramLogsTheExitCode)
{
    try {
        EndProgram(4);
    } catch (const ProgramEnded& exit) {
        EXPECT_EQ(exit.code, 4);
    }
    EXPECT_EQ(log, "exit 4\n");
}

TEST(ConsoleDeath, EndProgramEndsTheProcessWithItsCode)
{
    EXPECT_EXIT(
        {
            HeadlessReset();
            EndProgram(7);
        },
        ::testing::ExitedWithCode(7), "");
}

} // namespace
