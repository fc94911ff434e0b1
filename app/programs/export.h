// export.h: the window program's export in one key (F12): the screen as it
// is, as a 640 x 480 palette PNG (the replay tool's shots), and the motion
// as CSV (pendravik-table's columns and digits), side by side under one
// name, pendravik-YYYYMMDD-HHMMSS.png and .csv, in the user's pictures
// folder. Plain functions, so names, folders and contents are tested
// without a window.
//
// Depends on nothing (the .cpp: the model's CSV, the platform's PNG encoder
// and safe output files).
#pragma once

#include <ctime>
#include <string>

// "pendravik-YYYYMMDD-HHMMSS" for a local time.
std::string ExportBaseName(const std::tm& when);

// The folder as a user reads it: made absolute against current when
// relative ("." is the current folder), the home folder written as "~"
// where the folder is in it (not for a home of "/" or "").
std::string ShownFolder(const std::string& folder, const std::string& home, const std::string& current);

struct ExportResult {
    bool saved = false;
    std::string folder; // where they are, as given
    std::string name;   // the files' common name, without folder and extension
    std::string pngPath, csvPath;
    std::string error; // why not, naming the file ("cannot write PATH: why")
};

// Writes the surface and the model's current tables into folder under
// baseName, or baseName-2, -3... up to -9999 when a file of that name is
// there already (two exports in one second keep both); refused when all
// are taken. Nothing is ever overwritten, even a file made meanwhile. Each
// file is written whole or not at all; when the table fails after the
// picture, the picture is removed.
ExportResult WriteExport(const std::string& folder, const std::string& baseName);

// Both at once, now, into the user's pictures folder (OsPicturesFolder,
// platform/os/os.h).
ExportResult ExportNow();
// What the window's title says of a saved export: "saved in ~/Pictures:
// pendravik-....png and .csv", the folder as ShownFolder writes it for the
// user's HOME and the current folder.
std::string ExportSavedNote(const ExportResult& result);
