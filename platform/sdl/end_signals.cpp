// end_signals.cpp: the end signals as a request noted in a flag, the only
// thing a handler may safely do, or passed on to SDL's own handler of
// SIGTERM while SDL runs.
//
// Depends on end_signals.h, POSIX signals.
#include "platform/sdl/end_signals.h"

#include <csignal>
#include <initializer_list>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
// Every signal whose default is to end the process and that can be caught,
// but for the faults of the program itself (a crash stays a crash): a
// request from the system, a user, a timer or a limit. SIGPIPE and SIGXFSZ
// are ignored instead (a write then fails and says so). SIGPWR and
// SIGSTKFLT are Linux's; the real-time signals join them (IsEndSignal).
static const int EndSignals[] = {
    SIGTERM,   SIGINT,    SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGXCPU,   SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,  SIGTRAP,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int EndSignalCount = sizeof EndSignals / sizeof EndSignals[0];
static bool IgnoredAtStart[NSIG] = {}; // as nohup leaves SIGHUP: kept ignored
static volatile sig_atomic_t EndRequested = 0;
static volatile sig_atomic_t SdlHasQuitSignals = 0; // SIGTERM and SIGINT go to SDL's handler
static bool Installed = false;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static bool IsEndSignal(int signal)
{
#ifdef SIGRTMIN
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) return true;
#endif
    for (int i = 0; i < EndSignalCount; ++i)
        if (EndSignals[i] == signal) return true;
    return false;
}

static bool IsQuitSignal(int signal)
{
    return signal == SIGTERM || signal == SIGINT;
}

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
    for (int signal = 1; signal < NSIG; ++signal) {
        const bool sdls = SdlHasQuitSignals && IsQuitSignal(signal);
        if (IsEndSignal(signal) && !IgnoredAtStart[signal] && !sdls) sigaction(signal, &action, nullptr);
    }
}

// ---------------------------------------------------------------------------
// Public functions (end_signals.h)
// ---------------------------------------------------------------------------
void CatchEndSignals()
{
    if (Installed) return;
    Installed = true;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction inherited {};
        IgnoredAtStart[signal] = IsEndSignal(signal) && sigaction(signal, nullptr, &inherited) == 0 &&
                                 inherited.sa_handler == SIG_IGN;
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
    for (const int signal : {SIGTERM, SIGINT})
        if (Installed && !IgnoredAtStart[signal]) std::signal(signal, SIG_DFL);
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
