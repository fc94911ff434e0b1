// terminal_key.cpp: a single raw key read on the terminal of standard input
// (no line editing, no echo), with the terminal's settings restored after.
//
// Depends on POSIX termios only.
#include "platform/terminal_key.h"

#include <termios.h>
#include <unistd.h>
#include <cerrno>

void WaitForTerminalKey()
{
    termios saved{};
    const bool isTerminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (isTerminal) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    char key = 0;
    // A signal interrupts the read: read again. End of input or an error ends the wait.
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {}
    if (isTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}
