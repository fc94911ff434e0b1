// window_session.cpp: the window program's session, the same on every
// window device (see window_session.h and window_program.h).
//
// Depends on window_session.h, window_program.h, gif_record.h, device.h
// (the clock).
#include "platform/window/window_session.h"
#include "device.h"
#include "platform/gif_record.h"
#include "platform/window_program.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr uint64_t TitleNoteMs = 2000;

static WindowStartup Asked;
static void (*ExportKeyAction)() = nullptr; // F12
static void (*DroppedFileAction)(const std::string&) = nullptr;
static uint64_t TitleNoteEnd = 0;              // the clock's ms when the note goes; 0: no note
static std::string RestingTitle = "PENDRAVIK"; // the title between notes
static bool RecordingFailed = false;           // the session's recording could not be written

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static uint64_t NowMs()
{
    return static_cast<uint64_t>(DeviceClockMicros() / 1000);
}

// Said at once, on standard error and in the title until the program ends;
// the program goes on without the recording.
static void ReportRecordingFailure(const std::string& error)
{
    RecordingFailed = true;
    std::fprintf(stderr, "pendravik: the recording stopped: %s\n", error.c_str());
    RestingTitle = "PENDRAVIK: recording failed: " + error;
    TitleNoteEnd = 0; // a note showing now gives way
    WindowDeviceSetTitle(RestingTitle);
}

// Losing the display can end the process from inside the system's own
// library, with exit(1): the recording is finished then, without a word to
// the display. One that cannot be written makes the status 4 as at any
// other end.
static void FinishRecordingAtExit()
{
    std::string error;
    if (GifRecordStop(NowMs(), error)) return;
    std::fprintf(stderr, "pendravik: the recording stopped: %s\n", error.c_str());
    std::fflush(nullptr);
    std::_Exit(4);
}

// ---------------------------------------------------------------------------
// Public functions (window_program.h)
// ---------------------------------------------------------------------------
void SetWindowStartup(bool fullScreen, int scale)
{
    Asked = {fullScreen, scale};
}

void SetExportKeyAction(void (*action)())
{
    ExportKeyAction = action;
}

void SetDroppedFileAction(void (*action)(const std::string& path))
{
    DroppedFileAction = action;
}

void ShowTitleNote(const std::string& note)
{
    if (!WindowDeviceSetTitle("PENDRAVIK: " + note)) return;
    TitleNoteEnd = NowMs() + TitleNoteMs;
}

bool RecordSession(const std::string& path, std::string& error)
{
    WindowDeviceRecordingStarts();
    static const bool finishedAtExit = std::atexit(FinishRecordingAtExit) == 0;
    (void)finishedAtExit;
    return GifRecordStart(path, NowMs(), error);
}

// ---------------------------------------------------------------------------
// Public functions (window_session.h)
// ---------------------------------------------------------------------------
WindowStartup WindowStartupAsked()
{
    return Asked;
}

void RunDroppedFileAction(const std::string& path)
{
    if (DroppedFileAction) DroppedFileAction(path);
}

void RunExportKeyAction()
{
    if (ExportKeyAction) ExportKeyAction();
}

const std::string& WindowRestingTitle()
{
    return RestingTitle;
}

void EndTitleNoteWhenDue()
{
    if (TitleNoteEnd == 0 || NowMs() < TitleNoteEnd) return;
    TitleNoteEnd = 0;
    WindowDeviceSetTitle(RestingTitle);
}

int64_t TitleNoteLeftMicros()
{
    if (TitleNoteEnd == 0) return -1;
    const uint64_t now = NowMs();
    return now >= TitleNoteEnd ? 0 : static_cast<int64_t>(TitleNoteEnd - now) * 1000;
}

void TickSessionRecording()
{
    std::string error;
    if (!GifRecordTick(NowMs(), error)) ReportRecordingFailure(error);
}

void FinishSessionRecording()
{
    std::string error;
    if (!GifRecordStop(NowMs(), error)) ReportRecordingFailure(error);
}

bool SessionRecordingFailed()
{
    return RecordingFailed;
}
