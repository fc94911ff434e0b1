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

// Where an export goes: xdgPictures (XDG_PICTURES_DIR) when set; else the
// pictures folder of userDirsFile (the user-dirs.dirs of the XDG
// configuration, "$HOME/..." or an absolute path) when it names one; else
// home/Pictures when it is a folder; else "." (the current folder). Any of
// them may be null or empty.
std::string ExportFolder(const char* xdgPictures, const std::string& userDirsFile, const char* home);
// The same from the process's environment (XDG_PICTURES_DIR, XDG_CONFIG_HOME, HOME).
std::string ExportFolderOfUser();

struct ExportResult {
    bool saved = false;
    std::string name; // the files' common name, without folder and extension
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

// Both at once, now, into ExportFolderOfUser().
ExportResult ExportNow();
