// end_signals.h: the signals that end the window program as its close
// button does. Internal to the window device.
//
// Depends on nothing.
#pragma once

// Every signal that would end the program and can be caught, but for its
// own faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT): SIGTERM, SIGINT,
// SIGHUP (the terminal closed), SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM, SIGPROF, SIGXCPU (the CPU time limit), SIGIO, SIGPWR,
// SIGSTKFLT, SIGSYS, SIGTRAP and the real-time signals only note the
// request, which the next event pump acts on (EndProgram(0)), so that a
// recording is finished; SIGPIPE is ignored, and so is SIGXFSZ (past the
// file size limit a write fails instead). A signal ignored from the start
// (nohup) stays ignored.
// Installed once; again after SDL has quit.
void CatchEndSignals();
bool EndSignalCaught();
// While SDL's video runs, SIGTERM and SIGINT are SDL's own: its handler is
// the one that also ends a wait on its event queue at once, with a quit
// event; the other end signals then raise SIGTERM too. Before and after.
void LetSdlCatchQuitSignals(); // just before SDL starts: its handlers find none of ours
void SdlCaughtQuitSignals();   // just after: whether it took them (it may be told not to)
void SdlLeftQuitSignals();     // after SDL_Quit
// While on, a caught signal interrupts a blocking read (the wait for a key
// in the terminal), which other reads resume instead.
void EndSignalsInterruptReads(bool on);
