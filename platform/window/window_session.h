// window_session.h: the part of the window program's contract
// (window_program.h) that is the same on every window device: how the
// window was asked to open, the export key's action, the title and its
// notes, and the session's recording, whose failure the title says until
// the end. The device supplies the two functions at the end, and calls the
// others when it opens its window, takes in F12, pumps its events and ends.
//
// Depends on nothing.
#pragma once

#include <cstdint>
#include <string>

struct WindowStartup {
    bool fullScreen = false; // open in full screen
    int scale = 0;           // the window's whole scale; 0: the largest that fits
};

WindowStartup WindowStartupAsked();                 // SetWindowStartup's values
void RunDroppedFileAction(const std::string& path); // a file dropped: the program's action, if it set one
void RunExportKeyAction();                          // F12 taken in: the program's action, if it set one
const std::string& WindowRestingTitle();            // the title between notes, for a window being made
void EndTitleNoteWhenDue();                         // the resting title back once a note has shown its time
int64_t TitleNoteLeftMicros(); // how soon EndTitleNoteWhenDue ends the note that shows; -1: none shows
void TickSessionRecording();   // a frame of the session's recording when one is due
void FinishSessionRecording(); // the session's recording put in place (at the end)
bool SessionRecordingFailed(); // a failure to write it was reported (the program ends with 4)

// The device's part: its window's title set now (false, and nothing done,
// while it has no window); and what it makes ready before a recording
// starts (the window device catches its end signals there, so that a
// recording is finished however the program ends).
bool WindowDeviceSetTitle(const std::string& title);
void WindowDeviceRecordingStarts();
