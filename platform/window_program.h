// window_program.h: what the window program asks of the window device
// beyond the program's own interface (console.h, graph.h): how the window
// first opens, the export key, a dropped file, notes in the window's title and recording
// the session.
//
// Depends on nothing (SDL stays inside the device's .cpp files).
#pragma once

#include <string>

// fullScreen: open in full screen. scale: a window of 640 * scale x
// 480 * scale pixels, or the largest whole scale that fits when it does not
// fit the desktop (one line on standard error then); 0 chooses that largest.
void SetWindowStartup(bool fullScreen, int scale);

// F12 calls action (at the input poll or Delay that takes the key in); the
// key never reaches the program's key queue, with or without an action.
void SetExportKeyAction(void (*action)());

// A file dropped on the window calls action with its path (at the input
// poll that takes it in); without an action a drop does nothing.
void SetDroppedFileAction(void (*action)(const std::string& path));

// The title shows "PENDRAVIK: note" for two seconds, then "PENDRAVIK" again.
void ShowTitleNote(const std::string& note);

// Records the session as an animated GIF into path (gif_record.h) from now
// until the program ends, frames on the real clock. False with a reason,
// and nothing recorded, when path cannot be written. A failure to write it
// later is said at once on standard error and in the title, the program
// goes on without it, and its exit status becomes 4.
bool RecordSession(const std::string& path, std::string& error);
