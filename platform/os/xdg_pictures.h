// xdg_pictures.h: the user's pictures folder by the XDG rules, on the
// POSIX systems; given its inputs, so that it is tested without the
// process's environment.
//
// Depends on nothing.
#pragma once

#include <string>

// xdgPictures (XDG_PICTURES_DIR) when set; else the pictures folder of
// userDirsFile (the user-dirs.dirs of the XDG configuration, "$HOME/..." or
// an absolute path) when it names one; else home/Pictures when it is a
// folder; else "." (the current folder). Any of them may be null or empty.
std::string XdgPicturesFolder(const char* xdgPictures, const std::string& userDirsFile, const char* home);
// The same from the process's environment (XDG_PICTURES_DIR, XDG_CONFIG_HOME, HOME).
std::string XdgPicturesFolderOfUser();
