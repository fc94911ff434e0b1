// The safe write of an output file: the content arrives whole, and a
// failure or a target that is not a regular file leaves what was there as
// it was; so does a stream, written piece by piece, even when killed. Also
// the PNG encoder in memory, which the file writer uses.
#include "platform/output_file.h"
#include "platform/png.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class OutputFile : public ::testing::Test {
protected:
    std::string folder;

    void SetUp() override
    {
        folder = ::testing::TempDir() + "output_file_" + std::to_string(getpid());
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    }
    void TearDown() override
    {
        for (const std::string& name : Entries()) std::remove((folder + "/" + name).c_str());
        rmdir(folder.c_str());
    }
    std::string At(const char* name) const { return folder + "/" + name; }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        DIR* dir = opendir(folder.c_str());
        while (dirent* entry = dir ? readdir(dir) : nullptr)
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        if (dir) closedir(dir);
        return names;
    }
    static std::string Content(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Put(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static bool Write(const std::string& path, const std::string& text, std::string& error)
    {
        return WriteOutputFile(path, text.data(), text.size(), error);
    }
};

TEST_F(OutputFile, CreatesOrReplacesARegularFileAndLeavesNoTemporary)
{
    std::string error;
    ASSERT_TRUE(Write(At("new.txt"), "first", error)) << error;
    EXPECT_EQ(Content(At("new.txt")), "first");
    Put(At("old.txt"), "a longer old content");
    ASSERT_EQ(chmod(At("old.txt").c_str(), 0640), 0);
    ASSERT_TRUE(Write(At("old.txt"), "new", error)) << error;
    EXPECT_EQ(Content(At("old.txt")), "new");
    struct stat info {};
    ASSERT_EQ(stat(At("old.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u); // the replaced file's permissions are kept
    ASSERT_TRUE(Write(At("empty.txt"), "", error)) << error;
    EXPECT_EQ(Content(At("empty.txt")), "");
    EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    Put(At("kept.txt"), "old");
    std::string error;
    const bool written = WriteOutputFileWith(
        At("kept.txt"),
        [](std::FILE* out) {
            std::fputs("half of it", out);
            return false;
        },
        error);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write " + At("kept.txt")), std::string::npos) << error;
    EXPECT_EQ(Content(At("kept.txt")), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"kept.txt"});
}

// A new file takes a name that is free, or none: whatever holds the name
// already (a file, a link, even one to nothing, a folder) is left as it
// is, and so is what a link names.
TEST_F(OutputFile, ANewFileNeverReplacesWhatHoldsItsName)
{
    Put(At("kept.txt"), "old");
    ASSERT_EQ(symlink("kept.txt", At("link").c_str()), 0);
    ASSERT_EQ(symlink("nothing-here", At("dangling").c_str()), 0);
    ASSERT_EQ(mkdir(At("folder").c_str(), 0755), 0);
    std::string error;
    for (const char* name : {"kept.txt", "link", "dangling", "folder"}) {
        EXPECT_EQ(WriteNewOutputFile(At(name), "new", 3, error), OutputNameTaken) << name;
        EXPECT_NE(error.find(At(name)), std::string::npos) << error;
    }
    EXPECT_EQ(Content(At("kept.txt")), "old");
    char named[64] = {};
    EXPECT_EQ(readlink(At("dangling").c_str(), named, sizeof named - 1), 12);
    EXPECT_EQ(WriteNewOutputFile(At("new.txt"), "new", 3, error), OutputWritten) << error;
    EXPECT_EQ(Content(At("new.txt")), "new");
    const bool failed = WriteNewOutputFileWith(
                            At("half.txt"), [](std::FILE*) { return false; }, error) == OutputFailed;
    EXPECT_TRUE(failed);
    EXPECT_EQ(Entries().size(), 5u); // no temporary, no half file
}

TEST_F(OutputFile, RefusesTargetsThatAreNotRegularFilesAndLeavesThem)
{
    ASSERT_EQ(mkdir(At("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(At("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/full", At("to-device").c_str()), 0);
    ASSERT_EQ(symlink(At("fifo").c_str(), At("to-fifo").c_str()), 0);
    ASSERT_EQ(symlink(At("nothing").c_str(), At("dangling").c_str()), 0);
    for (const char* name : {"folder", "fifo", "to-device", "to-fifo", "dangling", "folder/"}) {
        SCOPED_TRACE(name);
        struct stat before {};
        ASSERT_EQ(lstat(At(name).c_str(), &before), 0);
        std::string error;
        EXPECT_FALSE(Write(At(name), "data", error));
        EXPECT_NE(error.find(At(name)), std::string::npos) << error;
        struct stat after {};
        ASSERT_EQ(lstat(At(name).c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    EXPECT_EQ(Entries().size(), 5u); // no temporaries, nothing created
    rmdir(At("folder").c_str());
    std::string error;
    EXPECT_FALSE(Write("", "data", error));
    EXPECT_FALSE(Write(At("no-such-folder/file"), "data", error));
}

TEST_F(OutputFile, ALinkToARegularFileStaysAndTheFileItNamesIsReplaced)
{
    Put(At("real.txt"), "old");
    ASSERT_EQ(symlink("real.txt", At("link.txt").c_str()), 0);
    std::string error;
    ASSERT_TRUE(Write(At("link.txt"), "new", error)) << error;
    struct stat info {};
    ASSERT_EQ(lstat(At("link.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Content(At("real.txt")), "new");
    EXPECT_EQ(Entries().size(), 2u);
}

// A picture that cannot be written used to be deleted by the encoder,
// taking the link (or, through it, a device node) with it.
TEST_F(OutputFile, APictureOntoAFullDeviceLeavesTheLink)
{
    ASSERT_EQ(symlink("/dev/full", At("shot.png").c_str()), 0);
    const std::vector<uint8_t> colours(8 * 4, 3);
    std::string error;
    EXPECT_FALSE(WritePalettePng(At("shot.png"), colours.data(), 8, 4, error));
    struct stat info {};
    ASSERT_EQ(lstat(At("shot.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// What a folder holds beside its target while a stream is being written:
// nothing where the file system makes files without a name, else the
// stream's one temporary file.
bool MakesUnnamedFiles(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
}

size_t OpenFiles()
{
    size_t count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (dir && readdir(dir)) ++count;
    if (dir) closedir(dir);
    return count;
}

// A stream's pieces, and a rewrite of its start, replace the target (its
// permissions kept) only when it is finished; an abandoned one leaves it.
// Either way it keeps no file open.
TEST_F(OutputFile, AStreamReplacesItsTargetOnlyWhenFinished)
{
    const size_t openBefore = OpenFiles();
    Put(At("s.txt"), "old");
    ASSERT_EQ(chmod(At("s.txt").c_str(), 0640), 0);
    const size_t besides = MakesUnnamedFiles(folder) ? 1 : 2;
    std::string error;
    OutputStream stream;
    ASSERT_TRUE(OpenOutputStream(At("s.txt"), stream, error)) << error;
    ASSERT_TRUE(AppendOutputStream(stream, "new ", 4, error)) << error;
    ASSERT_TRUE(AppendOutputStream(stream, "content", 7, error)) << error;
    ASSERT_TRUE(RewriteOutputStream(stream, 0, "NEW", 3, error)) << error;
    EXPECT_EQ(Content(At("s.txt")), "old");
    EXPECT_EQ(Entries().size(), besides);
    ASSERT_TRUE(FinishOutputStream(stream, error)) << error;
    EXPECT_EQ(Content(At("s.txt")), "NEW content");
    struct stat info {};
    ASSERT_EQ(stat(At("s.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"s.txt"});

    ASSERT_TRUE(OpenOutputStream(At("s.txt"), stream, error)) << error;
    ASSERT_TRUE(AppendOutputStream(stream, "lost", 4, error)) << error;
    AbandonOutputStream(stream);
    EXPECT_EQ(Content(At("s.txt")), "NEW content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"s.txt"});
    EXPECT_FALSE(AppendOutputStream(stream, "x", 1, error)); // ended
    EXPECT_EQ(OpenFiles(), openBefore);
}

// A process killed in the middle of a stream (SIGKILL, the only end that
// cannot finish one) leaves the old target, and nothing beside it where the
// file system makes files without a name.
TEST_F(OutputFile, AStreamKilledMidwayLeavesTheOldFile)
{
    Put(At("s.txt"), "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        OutputStream stream;
        std::string error;
        if (OpenOutputStream(At("s.txt"), stream, error) && AppendOutputStream(stream, "part", 4, error))
            (void)!write(ready[1], "!", 1);
        pause();
        _exit(0);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]), close(ready[1]);
    EXPECT_EQ(Content(At("s.txt")), "old");
    if (MakesUnnamedFiles(folder)) { EXPECT_EQ(Entries(), std::vector<std::string>{"s.txt"}); }
}

TEST_F(OutputFile, PngInMemoryIsWhatTheFileHolds)
{
    std::vector<uint8_t> colours(16 * 3);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint8_t>(i % 16);
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodePalettePng(colours.data(), 16, 3, png, error)) << error;
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    ASSERT_TRUE(WritePalettePng(At("p.png"), colours.data(), 16, 3, error)) << error;
    EXPECT_EQ(Content(At("p.png")), std::string(png.begin(), png.end()));
    std::vector<uint8_t> back;
    int width = 0, height = 0;
    ASSERT_TRUE(ReadPalettePng(At("p.png"), back, width, height, error)) << error;
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(back, colours);
}

} // namespace
