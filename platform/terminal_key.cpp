// terminal_key.cpp: a single raw key read on the terminal of standard input
// (no line editing, no echo), with the terminal's settings restored after.
//
// Depends on POSIX termios only.
#include "terminal_key.h"

#include <termios.h>
#include <unistd.h>
#include <cerrno>

// From a script or a desktop menu there is nobody to press the key: the
// caller goes on at once instead of hanging.
bool ReadTerminalKey(bool (*giveUp)())
{
    if (!isatty(STDIN_FILENO)) return false;
    termios saved{};
    const bool settable = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (settable) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    char key = 0;
    // A signal interrupts the read: read again, unless the program is to end.
    // End of input or an error ends the wait.
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR && !(giveUp && giveUp())) {}
    if (settable) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return true;
}
