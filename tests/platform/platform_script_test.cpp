// The headless script: which lines are taken or refused, when actions are
// applied, extra actions, pictures, and the end of a run that waits for
// input that never comes.
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/png.h"
#include "platform/surface.h"

#include "tests/support/session.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Script : public HeadlessSession {
protected:
    std::string TempPath(const char* name)
    {
        return ::testing::TempDir() + name + std::to_string(getpid()) + ".png";
    }
};

TEST_F(Script, AcceptsEveryActionForm)
{
    const char* good[] = {
        "key S",
        "key 1",
        "key ;",
        "key #",
        "key Enter",
        "key Esc",
        "key Tab",
        "key ShiftTab",
        "key Backspace",
        "key Space",
        "key Up",
        "key Down",
        "key Left",
        "key Right",
        "key Home",
        "key End",
        "key PgUp",
        "key PgDn",
        "key Ins",
        "key Del",
        "key F1",
        "key F10",
        "key enter",
        "key PGDN",
        "key f10",
        "key Escape",
        "key return",
        "key A # a comment",
        "key\tq",
        "wait\t100",
        "click\t1 2",
        "press\t# down",
        "type Hello, world",
        "type  two leading",
        "move 0 0",
        "move 639 479",
        "click 10 20",
        "press",
        "release",
        "wait 0",
        "wait 1500 # pause",
        "wait 86400000",
        "wait 43200000\nwait 43200000",
        "shot out.png",
        "record out.gif",
        "record stop # here",
        "time",
        "time # now",
        "press # down",
        "  # indented comment",
        "",
        "   ",
    };
    for (const char* line : good) {
        std::string error;
        EXPECT_TRUE(LoadScriptText(line, error)) << line << ": " << error;
    }
}

// An unknown key is answered with every name a key may have.
const std::string ValidKeys =
    "; a key is one printable character or one of Enter Esc Tab Backspace Space "
    "ShiftTab Up Down Left Right Home End PgUp PgDn Ins Del F1 F2 F3 F4 F5 F6 F7 "
    "F8 F9 F10 (in any case; Escape and Return also)";

TEST_F(Script, RefusesBadLinesWithTheirNumber)
{
    struct Case {
        const char* text;
        std::string error;
    };
    const Case cases[] = {
        {"jump 3", "line 1: unknown action \"jump\""},
        {"key Enter\nkey Retrun", "line 2: unknown key \"Retrun\"" + ValidKeys},
        {"key", "line 1: unknown key \"\"" + ValidKeys},
        {"key ab", "line 1: unknown key \"ab\"" + ValidKeys},
        {"key F11", "line 1: unknown key \"F11\"" + ValidKeys},
        {"key Esc2", "line 1: unknown key \"Esc2\"" + ValidKeys},
        {"record", "line 1: record needs a file name, or stop"},
        {"type", "line 1: type needs a text"},
        {"move 640 0", "line 1: move needs X from 0 to 639 and Y from 0 to 479"},
        {"move 1", "line 1: move needs X from 0 to 639 and Y from 0 to 479"},
        {"click -1 5", "line 1: click needs X from 0 to 639 and Y from 0 to 479"},
        {"move 1 2 3", "line 1: move needs X from 0 to 639 and Y from 0 to 479"},
        {"wait", "line 1: wait needs a number of milliseconds, at most 86400000 (one day)"},
        {"wait 1.5", "line 1: wait needs a number of milliseconds, at most 86400000 (one day)"},
        {"wait 86400001", "line 1: wait needs a number of milliseconds, at most 86400000 (one day)"},
        {"wait 86400000\nkey a\nwait 1",
         "line 3: the waits of a script add up to more than 86400000 ms (one day)"},
        {"wait 50000000\nwait 50000000",
         "line 2: the waits of a script add up to more than 86400000 ms (one day)"},
        {"type # only a note", "line 1: type needs a text"},
        {"type #", "line 1: type needs a text"},
        {"press hard", "line 1: press takes nothing after it"},
        {"shot", "line 1: shot needs a file name"},
        {"shot # here", "line 1: shot needs a file name"},
        {"keyq", "line 1: unknown action \"keyq\""},
        {"\n\nkey a\nnomouse", "line 4: nomouse must come before every other action"},
        {"time\ndate 2020 1 1", "line 2: date must come before every other action"},
        {"date 2021 2 29", "line 1: date needs YEAR MONTH DAY of a real day, year of four digits"},
        {"date 99 1 1", "line 1: date needs YEAR MONTH DAY of a real day, year of four digits"},
        {"nomouse\nclick 1 1", "line 2: click in a script with nomouse"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadScriptText(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The calendar's rules (leap years by 4, 100 and 400), a four-digit year,
// and numbers past a month's or a day's range however large; the day of
// the week of each real day (0 = Sunday).
TEST_F(Script, DateTakesRealDaysWithTheirDayOfTheWeek)
{
    const struct {
        const char* args;
        int dayOfWeek; // -1: refused
    } cases[] = {
        {"2024 2 29", 4},  {"2000 2 29", 2},  {"1900 2 29", -1},  {"2100 2 29", -1}, {"2023 2 29", -1},
        {"2026 12 31", 4}, {"2026 4 30", 4},  {"2026 4 31", -1},  {"1000 1 1", 3},   {"9999 12 31", 5},
        {"999 12 31", -1}, {"10000 1 1", -1}, {"2026 0 1", -1},   {"2026 13 1", -1}, {"2026 257 1", -1},
        {"2026 1 0", -1},  {"2026 1 32", -1}, {"2026 1 257", -1}, {"2026 1", -1},    {"2026 1 1 1", -1},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool taken = LoadScriptText(std::string("date ") + c.args, error);
        EXPECT_EQ(taken, c.dayOfWeek >= 0) << c.args << ": " << error;
        if (taken) { EXPECT_EQ(GetDate().dayOfWeek, c.dayOfWeek) << c.args; }
    }
}

// "lab" is the program's: unknown without it; with it a set-up action,
// done once the script is loaded.
TEST_F(Script, LabIsAProgramsSetUpActionThatTakesNothing)
{
    std::string error;
    EXPECT_FALSE(LoadScriptText("lab", error));
    EXPECT_EQ(error, "line 1: unknown action \"lab\"");
    int done = 0;
    RegisterScriptAction("lab", [&](const std::string&) { ++done; });
    EXPECT_FALSE(LoadScriptText("key g\nlab", error));
    EXPECT_EQ(error, "line 2: lab must come before every other action");
    EXPECT_FALSE(LoadScriptText("lab on", error));
    EXPECT_EQ(error, "line 1: lab takes nothing after it");
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(LoadScriptText("date 2027 1 4\nlab\nkey g", error)) << error;
    EXPECT_EQ(done, 1);
}

// Before, a NUL ended the file name unseen ("shot a" was written), and a
// huge line cost memory out of all proportion.
TEST_F(Script, RefusesANulByteAndAnOverlongLineWithTheirNumber)
{
    using namespace std::string_literals;
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"key a\nshot a\0b.png\n"s, "line 2: a NUL byte"},
        {"# a note \0 too\n"s, "line 1: a NUL byte"},
        {"type " + std::string(65532, '1') + "\n", "line 1: longer than 65536 characters"},
        {"# " + std::string(70000, 'x'), "line 1: longer than 65536 characters"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadScriptText(c.text, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_TRUE(LoadScriptText("type " + std::string(65531, '1'), error)) << error; // 65536 bytes
}

TEST_F(Script, CommentsEndTheTextOfType)
{
    Load("type 12 # the mass\ntype 3  # blanks before the comment go too\ntype a #b\ntype z \n");
    std::string typed;
    for (int i = 0; i < 6; ++i) typed += ReadKey();
    EXPECT_EQ(typed, "123az "); // without a comment, a blank at the end is typed
}

TEST_F(Script, RefusedScriptLeavesTheLoadedOneInPlace)
{
    Load("key x\n");
    std::string error;
    EXPECT_FALSE(LoadScriptText("key y\nbogus\n", error));
    EXPECT_EQ(ReadKey(), 'x');
}

// Names in any case and the two other names give the same keys; a single
// character keeps its case.
TEST_F(Script, KeyNamesInAnyCaseAndEscapeAndReturn)
{
    Load("key escape\nkey ESC\nkey Return\nkey enter\nkey pgup\nkey F1\nkey f1\nkey e\nkey E\n");
    const char expected[] = {27, 27, 13, 13, 0, ScanPgUp, 0, ScanF1, 0, ScanF1, 'e', 'E'};
    for (char c : expected) EXPECT_EQ(ReadKey(), c);
}

TEST_F(Script, TypeGivesOneKeyAtATimeEachOnceTheLastIsTaken)
{
    Load("type ab c\n");
    EXPECT_TRUE(KeyPressed());
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_EQ(ReadKey(), ' ');
    EXPECT_EQ(ReadKey(), 'c');
}

// A script types what a Greek or a Russian student types: key and type take
// a character of any script, each a key of its own; what is no character
// (a control character, a broken UTF-8 sequence) is refused.
TEST_F(Script, KeysAndTypeOfAnyScriptGiveTheirCodePoints)
{
    Load("key \xCE\xB1\nkey \xD0\x96 # Zhe\ntype \xC3\xA9\xCE\x86\xF0\x9F\x98\x80z\n");
    for (char32_t expected : {U'\u03B1', U'\u0416', U'\u00E9', U'\u0386', U'\U0001F600', U'z'})
        EXPECT_EQ(ReadKey(), expected);
    for (const char* refused :
         {"key \xC3", "key \xC2\x85", "type a\xC3z", "type a\xE2\x80", "key \xCE\xB1\xCE\xB2"}) {
        std::string error;
        EXPECT_FALSE(LoadScriptText(refused, error)) << refused;
    }
}

// What each read of the mouse reports, with the virtual time of each change.
struct MouseSeen {
    uint16_t buttons, x, y;
    uint64_t ms;
    bool operator==(const MouseSeen&) const = default;
};

static std::vector<MouseSeen> ReadMouseFor(uint64_t ms)
{
    std::vector<MouseSeen> changes;
    uint16_t buttons, x, y;
    while (VirtualTimeMs() < ms) {
        MouseReadState(buttons, x, y);
        const MouseSeen now{buttons, x, y, VirtualTimeMs()};
        if (changes.empty() || changes.back().buttons != buttons || changes.back().x != x ||
            changes.back().y != y)
            changes.push_back(now);
    }
    return changes;
}

// The move, the press and the release each come 20 ms after the one before
// was read, as from a hand, and each is seen by a read.
TEST_F(Script, ClickGivesAReadWithTheButtonDownThenTheRelease)
{
    Load("click 100 200\n");
    ASSERT_NE(MouseReset(), 0);
    const std::vector<MouseSeen> expected = {{0, 100, 200, 0}, {1, 100, 200, 20}, {0, 100, 200, 40}};
    EXPECT_EQ(ReadMouseFor(100), expected);
}

// Keys need no pace; the mouse action after them does not wait for them.
TEST_F(Script, MouseActionsKeepAHandsPaceAndKeysDoNot)
{
    Load("move 1 1\nkey a\nkey b\nmove 2 2\nmove 2 2\nmove 3 3\n");
    ASSERT_NE(MouseReset(), 0);
    uint16_t buttons, x, y;
    MouseReadState(buttons, x, y);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_EQ(VirtualTimeMs(), 0u);
    // A move to where the pointer is changes nothing, yet it is an action of
    // the hand: the one after it waits its 20 ms too.
    const std::vector<MouseSeen> expected = {{0, 1, 1, 0}, {0, 2, 2, 20}, {0, 3, 3, 60}};
    EXPECT_EQ(ReadMouseFor(100), expected);
}

TEST_F(Script, MouseChangesWaitForAReadBeforeTheNextAction)
{
    Load("move 5 5\nkey k\n");
    ASSERT_NE(MouseReset(), 0);
    EXPECT_FALSE(KeyPressed()); // the move is given, not yet read
    EXPECT_FALSE(KeyPressed());
    uint16_t buttons, x, y;
    MouseReadState(buttons, x, y);
    EXPECT_TRUE(KeyPressed());
}

// A pause takes in the script's keys and waits, as the window takes in the
// keys typed meanwhile; a click or a shot waits for a look at the input.
TEST_F(Script, APauseTakesInKeysAndWaitsOnly)
{
    Load("key a\nwait 30\nkey b\ntime\nkey c\n");
    Delay(10);
    EXPECT_TRUE(TakeWaitingKey('a'));
    Delay(10); // the wait starts
    EXPECT_FALSE(TakeWaitingKey('b'));
    Delay(30);
    EXPECT_TRUE(TakeWaitingKey('b'));
    Delay(10);
    EXPECT_EQ(log, "");                // the time is logged at the next poll,
    EXPECT_FALSE(TakeWaitingKey('c')); // and the key after it comes after that
    EXPECT_EQ(ReadKey(), 'c');
    EXPECT_EQ(log, "time 60\n");
}

TEST_F(Script, WaitLetsVirtualTimePassWithoutInput)
{
    Load("wait 100\nkey z\ntime\n");
    int polls = 0;
    while (!KeyPressed()) ++polls;
    EXPECT_EQ(VirtualTimeMs(), 100u);
    EXPECT_EQ(polls, 200); // one 0.5 ms yield a poll
    EXPECT_EQ(ReadKey(), 'z');
    KeyPressed();
    EXPECT_EQ(log, "time 100\n");
}

TEST_F(Script, ShotShowsTheScreenAfterTheKeysEffectsAreDrawn)
{
    const std::string path = TempPath("shot");
    Load("key G\nshot " + path + "\n");
    SetFillStyle(SolidFill, 14);
    ASSERT_EQ(ReadKey(), 'G');
    Bar(0, 0, 9, 9); // what the key caused
    std::remove(path.c_str());
    KeyPressed(); // the next wait for input
    std::vector<uint8_t> colours;
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(ReadPalettePng(path, colours, width, height, error)) << error;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(colours[0], 14);
    EXPECT_EQ(colours[10], 0);
    EXPECT_EQ(std::vector<uint8_t>(colours.begin(), colours.end()), ScreenCopy());
    std::remove(path.c_str());
}

// A file name after two blanks or a tab loses them, as tables' does.
TEST_F(Script, FileNamesComeWithoutTheBlanksBeforeThem)
{
    const std::string shot = TempPath("blanks_shot"), gif = TempPath("blanks_record");
    std::remove(shot.c_str()), std::remove(gif.c_str());
    Load("shot  " + shot + "\nrecord \t" + gif + "\nkey a\nrecord\t stop\nkey b\n");
    ASSERT_EQ(ReadKey(), 'a');
    ASSERT_EQ(ReadKey(), 'b');
    EXPECT_EQ(access(shot.c_str(), F_OK), 0) << "no shot at " << shot;
    EXPECT_EQ(access(gif.c_str(), F_OK), 0) << "no recording at " << gif;
    std::remove(shot.c_str()), std::remove(gif.c_str());
}

TEST_F(Script, ExtraActionsRunWhenApplied)
{
    std::vector<std::string> calls;
    RegisterScriptAction("tables", [&](const std::string& rest) { calls.push_back("tables " + rest); });
    RegisterScriptAction("look", [&](const std::string& rest) { calls.push_back("look " + rest); });
    Load("key a\ntables x.csv 3\ntables   y.csv  # a comment\nlook #z\nlook\t 2 \n");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ReadKey(), 'a');
    KeyPressed();
    // The arguments come without the comment and the blanks around them.
    EXPECT_EQ(calls, (std::vector<std::string>{"tables x.csv 3", "tables y.csv", "look ", "look 2"}));
    std::string error;
    EXPECT_FALSE(LoadScriptText("tables #x", error)); // a row's own rule: tables needs a file
    EXPECT_EQ(error, "line 1: tables needs a file name");
    HeadlessReset();
    EXPECT_FALSE(LoadScriptText("tables x", error)); // the reset forgets extra actions
    EXPECT_EQ(error, "line 1: unknown action \"tables\"");
}

// Every action of the table is described in the manual page, in the line
// of a term ("*press*, *release*").
TEST(ScriptActions, TheManualPageNamesEveryAction)
{
    std::ifstream page(PENDRAVIK_REPLAY_MAN_PAGE);
    ASSERT_TRUE(page) << PENDRAVIK_REPLAY_MAN_PAGE;
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    const std::vector<std::string> words = HeadlessScriptActionWords();
    EXPECT_GE(words.size(), 13u);
    std::vector<std::string> terms;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '*') terms.push_back(line);
    for (const std::string& word : words)
        EXPECT_TRUE(std::any_of(terms.begin(), terms.end(), [&](const std::string& term) {
            return term.find("*" + word + "*") != std::string::npos;
        })) << word;
}

TEST(ScriptDeath, UsedUpScriptEndsTheRunWithStatus3)
{
    EXPECT_EXIT(
        {
            HeadlessReset();
            std::string error;
            LoadScriptText("key a\n", error);
            ReadKey();
            ReadKey(); // waits for a key that never comes
        },
        ::testing::ExitedWithCode(3), "script is used up");
}

TEST(ScriptDeath, InputNeverTakenEndsTheRunWithStatus3)
{
    EXPECT_EXIT(
        {
            HeadlessReset();
            std::string error;
            LoadScriptText("move 1 1\nkey a\n", error);
            MouseReset();
            // Polls keys only, and never reads the mouse, so the key is never
            // given (a ReadKey that waits would take the move silently).
            for (;;) KeyPressed();
        },
        ::testing::ExitedWithCode(3), "before line 2");
}

// Before, a folder ran as an empty script and an endless file filled the
// memory.
TEST(ScriptFile, RefusesAFolderAndAFileLargerThan16MB)
{
    HeadlessReset();
    std::string error;
    EXPECT_FALSE(LoadScriptFile(::testing::TempDir(), error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    EXPECT_FALSE(LoadScriptFile("/dev/zero", error));
    EXPECT_NE(error.find("larger than 16 MB"), std::string::npos) << error;
    const std::string path = ::testing::TempDir() + "large_script" + std::to_string(getpid());
    const std::string line = "time # " + std::string(1000, '.') + "\n";
    {
        std::ofstream file(path, std::ios::binary);
        for (int i = 0; i < 17 * 1024; ++i) file << line; // 17.5 MB
    }
    EXPECT_FALSE(LoadScriptFile(path, error));
    EXPECT_NE(error.find("larger than 16 MB"), std::string::npos) << error;
    std::remove(path.c_str());
}

TEST(ScriptFile, RefusedScriptFileGivesTheLineAndWhy)
{
    const std::string path = ::testing::TempDir() + "bad_script" + std::to_string(getpid());
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("key a\nfly away\n", file);
    std::fclose(file);
    HeadlessReset();
    std::string error;
    EXPECT_FALSE(LoadScriptFile(path, error));
    EXPECT_EQ(error, "line 2: unknown action \"fly\"");
    std::remove(path.c_str());
}

} // namespace
