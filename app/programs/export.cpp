// export.cpp: the export in one key (see export.h).
//
// Depends on export.h, the model's CSV (app/model/motion_csv.h), the
// platform's PNG encoder (platform/png.h), safe output files
// (platform/output_file.h), the system's pictures folder and local time
// (platform/os/os.h), the translation (toolkit/translation/translation.h),
// std::filesystem.
#include "app/programs/export.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/model/motion_csv.h"
#include "platform/os/os.h"
#include "platform/output_file.h"
#include "platform/png.h"
#include "toolkit/translation/translation.h"

// The numbers an export may take within one second; more are refused.
static const int LastExportNumber = 9999;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
// Anything under that name, a dangling symbolic link too.
static bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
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

std::string ShownFolder(const std::string& folder, const std::string& home, const std::string& current)
{
    namespace fs = std::filesystem;
    const fs::path absolute = (fs::path(current) / folder).lexically_normal();
    fs::path shown = absolute;
    if (!home.empty()) {
        const fs::path homePath = fs::path(home).lexically_normal();
        const fs::path inside = absolute.lexically_relative(homePath);
        const bool under = !inside.empty() && *inside.begin() != "..";
        if (under && homePath != homePath.root_path()) shown = inside == "." ? fs::path("~") : "~" / inside;
    }
    std::string text = shown.string();
    if (text.size() > 1 && text.back() == '/') text.pop_back(); // "a/b/" from a folder ending in "/"
    return text;
}

ExportResult WriteExport(const std::string& folder, const std::string& baseName)
{
    ExportResult result;
    result.folder = folder;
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
    return WriteExport(OsPicturesFolder(), ExportBaseName(OsLocalTime(std::time(nullptr))));
}

std::string ExportSavedNote(const ExportResult& result)
{
    const char* home = std::getenv("HOME");
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    return Fill(Tr("saved in {1}: {2}.png and .csv"),
                {ShownFolder(result.folder, home ? home : "", current), result.name});
}
