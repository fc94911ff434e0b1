// terminal_key.h: one raw key read on the terminal of standard input, for
// devices that run in a terminal and answer the key wait after a failed
// graphics start with it (DeviceWaitForTerminalKey), when no window exists
// to read keys from.
//
// Depends on nothing (POSIX termios).
#pragma once

// One key, no Enter needed; false at once when standard input is no
// terminal; returns at the end of input, and when a signal interrupts the
// wait and giveUp (if given) says so.
bool ReadTerminalKey(bool (*giveUp)() = nullptr);
