// terminal_key.h: one raw key read on the terminal of standard input, for
// the wait after a failed graphics start, when no window exists to read
// keys from. Needs no device.
//
// Depends on nothing (POSIX termios).
#pragma once

void WaitForTerminalKey(); // one key, no Enter needed; returns at once at end of input
