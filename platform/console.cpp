// console.cpp: clock, speaker, text console, date, environment and the
// program's end. The text console is the terminal's scrolling output:
// colours become terminal colour codes when standard output is a terminal,
// and GotoXY moves nothing, so the user's terminal is never overwritten and
// is left as it was.
//
// Depends on console.h, device.h, pacing.h, os.h (whether standard output
// is a terminal).
#include "platform/console.h"
#include "device.h"
#include "pacing.h"

#include <cstdio>
#include <cstdlib>

#include "platform/os/os.h"

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int16_t StartTextColour = 7, StartBackground = 0;

// The text console's own colours (TextColor, TextBackground), apart from
// the toolkit's TextColour and BackgroundColour of the graphics screen.
static int16_t ConsoleTextColour = StartTextColour; // 0..15
static int16_t ConsoleBackground = StartBackground; // 0..7

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

// Terminal colour codes of the 16 colours (the 8 dark ones, then bright).
static int TerminalColour(int16_t colour)
{
    static const int Hue[8] = {0, 4, 2, 6, 1, 5, 3, 7}; // black blue green cyan red magenta brown grey
    return Hue[colour & 7];
}

static std::string Coloured(const std::string& text)
{
    if ((ConsoleTextColour == StartTextColour && ConsoleBackground == StartBackground) ||
        !OsStandardOutputIsTerminal())
        return text;
    const int foreground = (ConsoleTextColour & 8 ? 90 : 30) + TerminalColour(ConsoleTextColour);
    const int background = 40 + TerminalColour(ConsoleBackground);
    return "\x1b[" + std::to_string(foreground) + ";" + std::to_string(background) + "m" + text + "\x1b[0m";
}

// ---------------------------------------------------------------------------
// Public functions (console.h)
// ---------------------------------------------------------------------------
void Delay(uint16_t milliseconds)
{
    PaceDelay(milliseconds);
}
void Sound(uint16_t hertz)
{
    DeviceTone(hertz);
}
void NoSound()
{
    DeviceTone(0);
}

void TextColor(int16_t colour)
{
    ConsoleTextColour = colour & 15;
}
void TextBackground(int16_t colour)
{
    ConsoleBackground = colour & 7;
}

// The text scrolls, so there is no cursor to move.
void GotoXY(int16_t, int16_t) {}

void WriteText(const std::string& text)
{
    DeviceConsoleWrite(Coloured(text));
}

void WriteLine(const std::string& text)
{
    DeviceConsoleWrite(Coloured(text) + "\n");
}

void WriteErrorLine(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

DateRecord GetDate()
{
    return DeviceDate();
}

std::string GetEnv(const char* name)
{
    const char* value = name ? std::getenv(name) : nullptr;
    return value ? value : "";
}

void EndProgram(int16_t exitCode)
{
    DeviceShutdown();
    DeviceExit(exitCode);
    std::fflush(nullptr);
    std::exit(exitCode);
}

bool WaitForTerminalKey()
{
    return DeviceWaitForTerminalKey();
}
