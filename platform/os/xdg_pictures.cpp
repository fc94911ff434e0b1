// xdg_pictures.cpp: the pictures folder by the XDG rules (see xdg_pictures.h).
//
// Depends on xdg_pictures.h, std::filesystem.
#include "platform/os/xdg_pictures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static bool IsFolder(const std::string& path)
{
    // The error_code overload does not throw, so a path that is missing or cannot be examined
    // simply counts as no folder.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

// XDG_PICTURES_DIR="$HOME/Pictures" or ="/absolute/path"; "" when the file
// names none (a line for the home folder itself means "not set").
static std::string UserDirsPictures(const std::string& file, const std::string& home)
{
    // A file that cannot be opened fails the first getline, which gives "" just like a file
    // without the key.
    std::ifstream in(file);
    std::string line, found;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The key ends in a quote itself, so the size test stops a line holding only the key from
        // passing as closed, which would make the length below wrap around.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            // 5 is the length of "$HOME": with home /home/u, "$HOME/Pictures" becomes
            // "/home/u/Pictures".
            value = home + value.substr(5);
        }
        if (!std::filesystem::path(value).is_absolute()) continue;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // Assigned rather than returned, so the last usable line wins, and a later line for the
        // home folder clears an earlier choice.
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
// Public functions (xdg_pictures.h)
// ---------------------------------------------------------------------------
std::string XdgPicturesFolder(const char* xdgPictures, const std::string& userDirsFile, const char* home)
{
    if (xdgPictures && *xdgPictures) return xdgPictures;
    // A std::string must not be built from a null pointer, so a null home becomes "".
    const std::string homeFolder = home ? home : "";
    std::string configured = userDirsFile.empty() ? "" : UserDirsPictures(userDirsFile, homeFolder);
    if (!configured.empty()) return configured;
    if (!homeFolder.empty() && IsFolder(Joined(homeFolder, "Pictures")))
        return Joined(homeFolder, "Pictures");
    return ".";
}

std::string XdgPicturesFolderOfUser()
{
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string userDirs;
    // A relative XDG_CONFIG_HOME is passed over for .config under HOME; with neither, userDirs
    // stays empty and no file is read.
    if (config && *config == '/')
        userDirs = Joined(config, "user-dirs.dirs");
    else if (home && *home)
        userDirs = Joined(Joined(home, ".config"), "user-dirs.dirs");
    return XdgPicturesFolder(std::getenv("XDG_PICTURES_DIR"), userDirs, home);
}
