// end_signals.cpp: the end signals as a request noted in a flag, the only
// thing a handler may safely do, or passed on to SDL's own handler of
// SIGTERM while SDL runs.
//
// Depends on end_signals.h, POSIX signals.
#include "platform/sdl/end_signals.h"

#include <csignal>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
// Those that would end the process unasked for and are no fault of its own
// (a crash stays a crash): a request from the system, a user or a limit.
static const int EndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU};
constexpr int EndSignalCount = sizeof EndSignals / sizeof EndSignals[0];
static bool IgnoredAtStart[EndSignalCount] = {}; // as nohup leaves SIGHUP: kept ignored
static volatile sig_atomic_t EndRequested = 0;
static volatile sig_atomic_t SdlHasQuitSignals = 0; // SIGTERM and SIGINT go to SDL's handler
static bool Installed = false;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void NoteEndRequest(int)
{
    EndRequested = 1;
    if (SdlHasQuitSignals) raise(SIGTERM);
}

static void Install(bool restartReads)
{
    struct sigaction action {};
    action.sa_handler = NoteEndRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = restartReads ? SA_RESTART : 0;
    for (int i = 0; i < EndSignalCount; ++i) {
        const int signal = EndSignals[i];
        const bool sdls = SdlHasQuitSignals && (signal == SIGTERM || signal == SIGINT);
        if (!IgnoredAtStart[i] && !sdls) sigaction(signal, &action, nullptr);
    }
}

// ---------------------------------------------------------------------------
// Public functions (end_signals.h)
// ---------------------------------------------------------------------------
void CatchEndSignals()
{
    if (Installed) return;
    Installed = true;
    for (int i = 0; i < EndSignalCount; ++i) {
        struct sigaction inherited {};
        sigaction(EndSignals[i], nullptr, &inherited);
        IgnoredAtStart[i] = inherited.sa_handler == SIG_IGN;
    }
    Install(true);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool EndSignalCaught()
{
    return EndRequested != 0;
}

void LetSdlCatchQuitSignals()
{
    for (int i = 0; Installed && i < EndSignalCount; ++i)
        if ((EndSignals[i] == SIGTERM || EndSignals[i] == SIGINT) && !IgnoredAtStart[i])
            std::signal(EndSignals[i], SIG_DFL);
}

void SdlCaughtQuitSignals()
{
    if (!Installed) return;
    struct sigaction term {};
    sigaction(SIGTERM, nullptr, &term);
    SdlHasQuitSignals = term.sa_handler != SIG_DFL;
    Install(true);
}

void SdlLeftQuitSignals()
{
    SdlHasQuitSignals = 0;
    if (Installed) Install(true);
}

void EndSignalsInterruptReads(bool on)
{
    if (Installed) Install(!on);
}
