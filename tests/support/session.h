// session.h: the one headless session every test starts from, and readers
// of what it shows. A fresh headless device whose log goes to a string, the
// toolkit's settings at their start values, every text shown on the message
// bar recorded, and an end of the program (EndProgram, or the device ending a
// run that waits for input never given) thrown as ProgramEnded instead of
// ending the test process.
//
// Depends on the headless device, the graphics surface and the plotting
// toolkit's settings, start-up and message bar; GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The session
// ---------------------------------------------------------------------------
struct ProgramEnded : std::runtime_error {
    int16_t code; // the exit status EndProgram was given
    explicit ProgramEnded(int16_t status);
};

class HeadlessSession : public testing::Test {
protected:
    std::string log; // the device's log since the last Fresh

    void SetUp() override; // Fresh
    void TearDown() override;

    void Fresh();                               // device, toolkit, log and messages as at start
    void Load(const std::string& script);       // the script, which must be taken
    void Start(const std::string& script = ""); // Load, then StartGraphics
    void Restart(const std::string& script);    // Fresh, then Start
};

// A fresh session with the display opened (InitGraph), for the generic
// layer's own tests.
class GraphicsSession : public HeadlessSession {
protected:
    void SetUp() override;
};

// Lets EndProgram end the process, for a death test's statement.
void LetProgramEnd();

// Texts shown on the message bar since the last Fresh, in order ("" for a clear bar).
std::vector<std::string>& ShownMessages();

// ---------------------------------------------------------------------------
// The screen, in whole-screen pixels read from the surface (so a look during
// a run leaves the viewport and the drawing state alone)
// ---------------------------------------------------------------------------
struct ScreenBox { // edges included
    int left, top, right, bottom;
};
constexpr ScreenBox WholeScreen = {0, 0, 639, 479};

struct Box { // where the pixels of one colour are; left > right when there are none
    int left, top, right, bottom;
    int count;
};

int Pixel(int x, int y);                                                // colour number
std::vector<uint8_t> ScreenCopy();                                      // every pixel, row by row
Box BoundsOf(int colour, const ScreenBox& within = WholeScreen);        // bounding box and count
int CountColour(const ScreenBox& within, int colour);                   // pixels of that colour
std::vector<int> LitColumns(int y, int x0, int x1, int background = 0); // columns of row y not background
std::vector<int> LitRows(int x, int y0, int y1, int background = 0);    // rows of column x not background
