// scratch_folder.h: a fresh folder for one test, removed with what it holds,
// with folders and files made in it by name.
//
// Depends on nothing (POSIX and GoogleTest's temporary folder).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

struct ScratchFolder {
    std::string path;
    explicit ScratchFolder(const std::string& prefix = "pendravik_scratch")
    {
        std::string name = ::testing::TempDir() + prefix + "_XXXXXX";
        path = mkdtemp(name.data()) ? name : "";
    }
    ~ScratchFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Made(const std::string& name) const
    {
        const std::string folder = path + "/" + name;
        mkdir(folder.c_str(), 0755);
        return folder;
    }
    std::string Written(const std::string& name, const std::string& text) const
    {
        std::ofstream(path + "/" + name) << text;
        return path + "/" + name;
    }
};
