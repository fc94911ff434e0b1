// platform_xdg_pictures_test.cpp: the user's pictures folder by the XDG
// rules (F12's folder on Linux): the environment, the user-dirs file, the
// home's Pictures folder, else the current folder.
#include "platform/os/xdg_pictures.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_folder.h"

namespace {

using Scratch = ScratchFolder;

TEST(XdgPictures, TheFolderIsTheUsersPicturesFolderElseTheCurrentOne)
{
    // The cases keep bare pointers into the path strings of home and bare, so both must outlive
    // the loop at the end.
    const Scratch home;
    const Scratch bare; // a home without a Pictures folder
    const std::string pictures = home.Made("Pictures");
    // A name other than Pictures shows whether the user-dirs file was read or the fallback taken.
    const std::string bilder = home.Made("Bilder");
    // A comment and the desktop entry stand first, so the lookup has to pass over them to reach
    // the pictures line.
    const std::string local = home.Written("user-dirs.local",
                                           "# written by xdg-user-dirs-update\n"
                                           "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const std::string absolute = home.Written("user-dirs.absolute", "XDG_PICTURES_DIR=\"/srv/photos/\"\n");
    // "$HOME/" names the home itself, which counts as no pictures folder set: the answer is the
    // home's Pictures, not the home.
    const std::string unset = home.Written("user-dirs.unset", "XDG_PICTURES_DIR=\"$HOME/\"\n");
    const std::string relative = home.Written("user-dirs.relative", "XDG_PICTURES_DIR=\"photos\"\n");
    const std::string none = home.path + "/no-such-file";
    struct Case {
        const char* xdg;
        std::string userDirs;
        const char* home;
        std::string folder;
    };
    // An empty XDG value counts like a null one. The test makes neither /data/slides nor
    // /srv/photos: a configured folder is returned as named, less its closing slash, without being
    // looked for.
    const Case cases[] = {
        {"/data/slides", local, home.path.c_str(), "/data/slides"},
        {"", local, home.path.c_str(), bilder},
        {nullptr, absolute, home.path.c_str(), "/srv/photos"},
        {nullptr, unset, home.path.c_str(), pictures},
        {nullptr, relative, home.path.c_str(), pictures},
        {nullptr, none, home.path.c_str(), pictures},
        {nullptr, "", home.path.c_str(), pictures},
        {nullptr, none, bare.path.c_str(), "."},
        {nullptr, local, nullptr, "."}, // "$HOME/..." means nothing without a home
        {nullptr, "", "", "."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XdgPicturesFolder(c.xdg, c.userDirs, c.home), c.folder)
            << (c.xdg ? c.xdg : "(no XDG_PICTURES_DIR)") << ", " << c.userDirs << ", "
            << (c.home ? c.home : "(no HOME)");
}

} // namespace
