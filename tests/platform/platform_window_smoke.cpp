// Smoke test of the window device, run under Xvfb: the window opens, a
// drawing shows in a screenshot of the desktop (xwd), a key sent with
// xdotool is read back, and an input method's text of any script pushed
// as SDL's events comes a character each; resized, the window shows the
// picture filling its height and the pointer reads as the screen pixel
// under it; a click during
// a wait for a key is dropped; an event sent to a window gone meanwhile
// does not end it (through Xlib's error handler); SIGTERM ends the program
// with status 0. With
// --no-display (run without DISPLAY, standard input at its end): InitGraph
// must answer -2 rather than fall back on an invisible driver, and a wait
// for a key must not hang. Exit 0 pass, 1 fail, 77 skip.
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/sdl/window.h"

#include <SDL.h>

#ifdef PENDRAVIK_X11
#include <X11/Xlib.h>
#endif

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& why)
{
    std::fprintf(stderr, "window smoke: %s\n", why.c_str());
    return 1;
}

uint32_t BigEndian(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The desktop's pixel (x, y) as 0xRRGGBB, read from an xwd dump; -1 on failure.
long DesktopPixel(const std::vector<uint8_t>& dump, int x, int y)
{
    if (dump.size() < 100) return -1;
    auto field = [&](int i) { return BigEndian(&dump[4 * i]); };
    const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const uint32_t bytes = bitsPerPixel / 8; // 24 or 32 bits, red in the high byte
    if ((bytes != 3 && bytes != 4) || x < 0 || y < 0 || uint32_t(x) >= width || uint32_t(y) >= height)
        return -1;
    const size_t at = headerSize + colours * 12 + size_t(y) * bytesPerLine + size_t(x) * bytes;
    if (at + bytes > dump.size()) return -1;
    uint32_t pixel = 0;
    for (uint32_t i = 0; i < bytes; ++i)
        pixel |= uint32_t{dump[at + i]} << 8 * (byteOrder ? bytes - 1 - i : i);
    return pixel & 0xFFFFFF;
}

std::vector<uint8_t> Screenshot()
{
    std::vector<uint8_t> dump;
    FILE* pipe = popen("xwd -root -silent", "r");
    if (!pipe) return dump;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        dump.insert(dump.end(), buffer, buffer + got);
    pclose(pipe);
    return dump;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--no-display") == 0) {
        int16_t driver = Detect, mode = 0;
        InitGraph(driver, mode, "");
        const int16_t result = GraphResult();
        if (result != grNotDetected)
            return Fail("InitGraph without a display gave " + std::to_string(result));
        if (ReadKey() != 13) return Fail("a key wait at the end of standard input did not get Enter");
        return 0;
    }
    if (std::system("command -v xwd >/dev/null && command -v xdotool >/dev/null") != 0) return 77;
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) return Fail("InitGraph failed");
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 639, 479);
    SetFillStyle(SolidFill, 14);
    Bar(280, 200, 359, 279);
    Delay(100); // presented and shown meanwhile
    int x, y, width, height;
    if (!WindowScreenRect(x, y, width, height)) return Fail("no window");
    const std::vector<uint8_t> dump = Screenshot();
    const long centre = DesktopPixel(dump, x + width / 2, y + height / 2);
    const long corner = DesktopPixel(dump, x + width / 20, y + height / 20);
    if (centre != 0xFFFF55)
        return Fail("centre pixel " + std::to_string(centre) + ", not yellow; window " +
                    std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(x) + "," +
                    std::to_string(y) + "; dump " + std::to_string(dump.size()) + " bytes");
    if (corner != 0x0000AA) return Fail("corner pixel " + std::to_string(corner) + ", not blue");

    const std::string move = "xdotool mousemove " + std::to_string(x + 10) + " " + std::to_string(y + 10);
    std::system((move + " && xdotool key q && xdotool key Up").c_str());
    for (int i = 0; i < 300 && !KeyPressed(); ++i) Delay(10);
    if (!KeyPressed()) return Fail("no key arrived");
    const char first = ReadKey();
    if (first != 'q') return Fail("key " + std::to_string(first) + " instead of q");
    for (int i = 0; i < 300 && !KeyPressed(); ++i) Delay(10);
    const char zero = ReadKey(), scan = ReadKey();
    if (zero != 0 || scan != ScanUp)
        return Fail("Up gave " + std::to_string(zero) + "," + std::to_string(scan));
    // An input method's text as SDL hands it over: a composition in
    // progress is no key; what it commits arrives a code point each, an
    // astral one and a combining mark too.
    SDL_Event composing{};
    composing.type = SDL_TEXTEDITING;
    std::strcpy(composing.edit.text, "\xCE\xB1");
    SDL_Event committed{};
    committed.type = SDL_TEXTINPUT;
    std::strcpy(committed.text.text,
                "\xCE\xAC\xD0\x96\xF0\x9F\x98\x80"
                "e\xCC\x81");
    SDL_PushEvent(&composing);
    SDL_PushEvent(&committed);
    for (char32_t expected : {U'\u03AC', U'\u0416', U'\U0001F600', U'e', U'\u0301'}) {
        for (int i = 0; i < 300 && !KeyPressed(); ++i) Delay(10);
        const char32_t typed = KeyPressed() ? ReadKey() : 0;
        if (typed != expected)
            return Fail("text input gave U+" + std::to_string(typed) + ", not U+" + std::to_string(expected));
    }
    // Resized to 1100 x 700, the picture fills the height at 4:3: 933 x 700
    // from window pixel 83, and the pointer lands on the screen pixel shown.
    std::system("xdotool search --name '^PENDRAVIK$' windowsize 1100 700");
    Delay(300);
    WindowScreenRect(x, y, width, height);
    if (width != 1100 || height != 700)
        return Fail("resized to " + std::to_string(width) + "x" + std::to_string(height));
    const std::vector<uint8_t> resized = Screenshot();
    const long inside = DesktopPixel(resized, x + 84, y + 350),
               outside = DesktopPixel(resized, x + 82, y + 350);
    const long middle = DesktopPixel(resized, x + 550, y + 350),
               edge = DesktopPixel(resized, x + 1015, y + 350);
    if (inside != 0x0000AA || outside != 0 || middle != 0xFFFF55 || edge != 0x0000AA ||
        DesktopPixel(resized, x + 1017, y + 350) != 0)
        return Fail("the resized window does not show the picture from 83 to 1015");
    MouseReset();
    // Screen column 401 spans window pixels 83 + 401 * 933 / 640 = 667.6 to
    // 669.1, row 343 spans 343 * 700 / 480 = 500.2 to 501.7: pixel 668, 500
    // has its centre in both.
    std::system(("xdotool mousemove " + std::to_string(x + 668) + " " + std::to_string(y + 500)).c_str());
    uint16_t buttons = 0, px = 0, py = 0;
    for (int i = 0; i < 100 && px != 401; ++i) {
        Delay(10);
        MouseReadState(buttons, px, py);
    }
    if (px != 401 || py != 343)
        return Fail("pointer at " + std::to_string(px) + "," + std::to_string(py) + ", not 401,343");
    // A click while the program waits for a key only is dropped: after the
    // key, the mouse never reads as pressed.
    std::system("(sleep 0.3; xdotool click 1; sleep 0.3; xdotool key x) &");
    if (ReadKey() != 'x') return Fail("the key after the click was not x");
    for (int i = 0; i < 30; ++i) {
        Delay(10);
        MouseReadState(buttons, px, py);
        if (buttons != 0) return Fail("a click during a wait for a key reached the mouse after it");
    }
#ifdef PENDRAVIK_X11
    // An event sent on a connection of its own to a window gone meanwhile,
    // as SDL's wakeup at the end may be: the error it brings back, read as
    // that connection closes, must not end the program.
    Display* other = XOpenDisplay(nullptr);
    if (!other) return Fail("no second connection to X");
    const Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(other, gone);
    XEvent wakeup{};
    wakeup.xclient.type = ClientMessage, wakeup.xclient.window = gone, wakeup.xclient.format = 32;
    XSendEvent(other, gone, False, NoEventMask, &wakeup);
    XCloseDisplay(other);
#endif
    std::printf("window smoke: window %dx%d at %d,%d; picture and keys as expected\n", width, height, x, y);
    std::fflush(stdout);
    std::raise(SIGTERM); // becomes a quit request: the Delay ends the program with status 0
    Delay(2000);
    return Fail("still running after SIGTERM");
}
