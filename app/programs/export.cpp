// export.cpp: the export in one key (see export.h).
//
// Depends on export.h, the model's CSV (app/model/motion_csv.h), the
// platform's PNG encoder (platform/png.h) and safe output files
// (platform/output_file.h), std::filesystem.
#include "app/programs/export.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/model/motion_csv.h"
#include "platform/output_file.h"
#include "platform/png.h"

// The numbers an export may take within one second; more are refused.
static const int LastExportNumber = 9999;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static bool IsFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

// Anything under that name, a dangling symbolic link too.
static bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// XDG_PICTURES_DIR="$HOME/Pictures" or ="/absolute/path"; "" when the file
// names none (a line for the home folder itself means "not set").
static std::string UserDirsPictures(const std::string& file, const std::string& home)
{
    std::ifstream in(file);
    std::string line, found;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            value = home + value.substr(5);
        }
        if (!std::filesystem::path(value).is_absolute()) continue;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        found = value == home ? "" : value;
    }
    return found;
}

// name (relative) inside folder; name alone for an empty folder.
static std::string Joined(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / name).string();
}

// ---------------------------------------------------------------------------
// Public functions (export.h)
// ---------------------------------------------------------------------------
std::string ExportBaseName(const std::tm& when)
{
    char name[64];
    std::snprintf(name, sizeof name, "pendravik-%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return name;
}

std::string ExportFolder(const char* xdgPictures, const std::string& userDirsFile, const char* home)
{
    if (xdgPictures && *xdgPictures) return xdgPictures;
    const std::string homeFolder = home ? home : "";
    std::string configured = userDirsFile.empty() ? "" : UserDirsPictures(userDirsFile, homeFolder);
    if (!configured.empty()) return configured;
    if (!homeFolder.empty() && IsFolder(Joined(homeFolder, "Pictures")))
        return Joined(homeFolder, "Pictures");
    return ".";
}

std::string ExportFolderOfUser()
{
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string userDirs;
    if (config && *config == '/')
        userDirs = Joined(config, "user-dirs.dirs");
    else if (home && *home)
        userDirs = Joined(Joined(home, ".config"), "user-dirs.dirs");
    return ExportFolder(std::getenv("XDG_PICTURES_DIR"), userDirs, home);
}

ExportResult WriteExport(const std::string& folder, const std::string& baseName)
{
    ExportResult result;
    std::vector<uint8_t> png;
    if (!EncodeSurfacePng(png, result.error)) return result;
    for (int n = 1; n <= LastExportNumber; ++n) {
        result.name = n == 1 ? baseName : baseName + "-" + std::to_string(n);
        result.pngPath = Joined(folder, result.name + ".png");
        result.csvPath = Joined(folder, result.name + ".csv");
        if (Exists(result.pngPath) || Exists(result.csvPath)) continue;
        // Each file is created only where nothing is, so a file made in
        // the meantime under the same name is kept: the next number is taken.
        const OutputResult picture = WriteNewOutputFile(result.pngPath, png.data(), png.size(), result.error);
        if (picture == OutputNameTaken) continue;
        if (picture == OutputFailed) return result;
        const OutputResult table = WriteNewOutputFileWith(result.csvPath, WriteMotionCsv, result.error);
        if (table == OutputWritten) {
            result.saved = true;
            result.error.clear();
            return result;
        }
        std::error_code error;
        std::filesystem::remove(result.pngPath, error); // ours: half an export would look like a whole one
        if (table == OutputFailed) return result;
    }
    result.error = "cannot save: " + Joined(folder, baseName) + " and its numbers -2 to -" +
                   std::to_string(LastExportNumber) + " are all taken";
    return result;
}

ExportResult ExportNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return WriteExport(ExportFolderOfUser(), ExportBaseName(local));
}
