// output_file.cpp: the safe write of a whole output file: a temporary file
// beside the target, flushed to the disk, then renamed over the target.
// rename() replaces the target in one step, so a reader sees either the old
// file or the new one, never a part. A new file is linked to its name
// instead, which fails when the name is taken. A stream's pieces are
// written to the temporary file as they come; it has no name at all until
// it is finished, where the file system allows.
//
// Depends on output_file.h, POSIX files.
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
struct OutputTarget {
    std::string path; // the file to replace or create (a symbolic link resolved)
    bool exists;      // a regular file is there now
    mode_t mode;      // its permission bits, kept by the new file
};

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the new file goes. False, with why, for a target that must be left
// alone: anything but a regular file, or a file we may not write (a
// read-only file stays read-only although its folder would allow a rename).
static bool FindTarget(const std::string& path, OutputTarget& target, std::string& why)
{
    struct stat info {};
    target = {path, false, 0};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        return why = std::strerror(errno), false;
    }
    if (S_ISLNK(info.st_mode)) {
        if (stat(path.c_str(), &info) != 0) return why = "it is a symbolic link to no file", false;
        if (!S_ISREG(info.st_mode))
            return why = "it is a symbolic link to something not a regular file", false;
        char* resolved = realpath(path.c_str(), nullptr);
        if (!resolved) return why = std::strerror(errno), false;
        target.path = resolved;
        std::free(resolved);
    } else if (!S_ISREG(info.st_mode)) {
        return why = "it exists and is not a regular file; it is left as it is", false;
    }
    if (access(target.path.c_str(), W_OK) != 0) return why = std::strerror(errno), false;
    target.exists = true;
    target.mode = info.st_mode & 07777;
    return true;
}

static std::string TemporaryName(const std::string& folder)
{
    static unsigned counter = 0;
    return folder + "/.pendravik-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// A new file of our own in folder; -1 with why when none can be made.
static int CreateTemporary(const std::string& folder, std::string& name, std::string& why)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    why = "cannot create a temporary file in " + folder + ": " + std::strerror(errno);
    return -1;
}

// A file without a name in folder, of which a process killed meanwhile
// leaves no trace; -1 where the file system cannot make one, or where
// /proc, through which it gets its name, is missing.
static int CreateUnnamed(const std::string& folder)
{
#ifdef O_TMPFILE
    if (access("/proc/self/fd", F_OK) != 0) return -1;
    return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    return -1;
#endif
}

// The unnamed file open on fd linked into folder under a temporary name.
static bool NameUnnamed(int fd, const std::string& folder, std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) break;
    }
    name.clear();
    return false;
}

// Writes and flushes the temporary file to the disk; closes it either way.
static bool WriteTemporary(int fd, const OutputTarget& target, const OutputWriter& write, std::string& why)
{
    if (target.exists && fchmod(fd, target.mode) != 0) {
        why = std::strerror(errno);
        close(fd);
        return false;
    }
    std::FILE* out = fdopen(fd, "wb");
    if (!out) {
        why = std::strerror(errno);
        close(fd);
        return false;
    }
    errno = 0;
    bool written = write(out);
    written = std::fflush(out) == 0 && !std::ferror(out) && written;
    written = written && fsync(fileno(out)) == 0;
    if (!written) why = errno ? std::strerror(errno) : "the content could not be written";
    const bool closed = std::fclose(out) == 0;
    if (written && !closed) why = std::strerror(errno);
    return written && closed;
}

// The rename itself is on the disk once the folder is (best effort: some
// file systems cannot sync a folder, and the file is complete either way).
static void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Gives the written temporary file the name path unless something holds
// it. link() fails on a taken name, however recent; file systems without
// links (FAT) get the name reserved by an exclusive create, then the
// temporary renamed over that empty file of ours.
static OutputResult PublishNew(const std::string& temporary, const std::string& path, std::string& why)
{
    if (link(temporary.c_str(), path.c_str()) == 0) return unlink(temporary.c_str()), OutputWritten;
    int failure = errno;
    if (failure == EPERM || failure == EOPNOTSUPP) {
        const int reserved = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (reserved >= 0) {
            close(reserved);
            if (std::rename(temporary.c_str(), path.c_str()) == 0) return OutputWritten;
            why = std::strerror(errno);
            unlink(path.c_str());
            return OutputFailed;
        }
        failure = errno;
    }
    why = failure == EEXIST ? "the name is taken; it is left as it is" : std::strerror(failure);
    return failure == EEXIST ? OutputNameTaken : OutputFailed;
}

// Ends the stream after a failure of errno's kind.
static bool Failed(OutputStream& stream, std::string& error, int code)
{
    error = "cannot write " + stream.path + ": " + std::strerror(code);
    AbandonOutputStream(stream);
    return false;
}

// A writer of size bytes, for the file writers that take bytes.
static OutputWriter BytesWriter(const void* bytes, size_t size)
{
    return [bytes, size](std::FILE* out) { return size == 0 || std::fwrite(bytes, 1, size, out) == size; };
}

// All of bytes at offset, or at the end where offset is -1; a failure ends
// the stream.
static bool WriteAll(OutputStream& stream, off_t offset, const void* bytes, size_t size, std::string& error)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written =
            offset < 0 ? write(stream.fd, next, size) : pwrite(stream.fd, next, size, offset);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Failed(stream, error, written < 0 ? errno : ENOSPC);
        next += written, size -= static_cast<size_t>(written);
        if (offset >= 0) offset += written;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Public functions (output_file.h)
// ---------------------------------------------------------------------------
bool WriteOutputFileWith(const std::string& path, const OutputWriter& write, std::string& error)
{
    std::string why;
    OutputTarget target;
    if (path.empty()) {
        error = "cannot write: no file name";
        return false;
    }
    const bool ready = FindTarget(path, target, why);
    const std::string folder = FolderOf(target.path);
    std::string temporary;
    const int fd = ready ? CreateTemporary(folder, temporary, why) : -1;
    bool done = fd >= 0 && WriteTemporary(fd, target, write, why);
    if (done && std::rename(temporary.c_str(), target.path.c_str()) != 0) {
        why = std::strerror(errno);
        done = false;
    }
    if (fd >= 0 && !done) unlink(temporary.c_str());
    if (!done) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool WriteOutputFile(const std::string& path, const void* bytes, size_t size, std::string& error)
{
    return WriteOutputFileWith(path, BytesWriter(bytes, size), error);
}

OutputResult WriteNewOutputFileWith(const std::string& path, const OutputWriter& write, std::string& error)
{
    if (path.empty()) {
        error = "cannot write: no file name";
        return OutputFailed;
    }
    const OutputTarget target{path, false, 0};
    const std::string folder = FolderOf(path);
    std::string temporary, why;
    const int fd = CreateTemporary(folder, temporary, why);
    OutputResult result = OutputFailed;
    if (fd >= 0 && WriteTemporary(fd, target, write, why)) result = PublishNew(temporary, path, why);
    if (fd >= 0 && result != OutputWritten) unlink(temporary.c_str());
    if (result != OutputWritten) {
        error = "cannot write " + path + ": " + why;
        return result;
    }
    SyncFolder(folder);
    return OutputWritten;
}

OutputResult WriteNewOutputFile(const std::string& path, const void* bytes, size_t size, std::string& error)
{
    return WriteNewOutputFileWith(path, BytesWriter(bytes, size), error);
}

bool OpenOutputStream(const std::string& path, OutputStream& stream, std::string& error)
{
    std::string why;
    OutputTarget target;
    stream = OutputStream{path, "", "", -1, -1};
    if (path.empty()) {
        error = "cannot write: no file name";
        return false;
    }
    if (FindTarget(path, target, why)) {
        stream.fd = CreateUnnamed(FolderOf(target.path));
        if (stream.fd < 0) stream.fd = CreateTemporary(FolderOf(target.path), stream.temporary, why);
    }
    if (stream.fd >= 0 && target.exists && fchmod(stream.fd, target.mode) != 0) {
        why = std::strerror(errno);
        AbandonOutputStream(stream);
    }
    if (stream.fd < 0) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    stream.target = target.path;
    stream.folder = open(FolderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return true;
}

bool AppendOutputStream(OutputStream& stream, const void* bytes, size_t size, std::string& error)
{
    if (stream.fd < 0) return Failed(stream, error, EBADF);
    struct stat folder {};
    if (stream.folder >= 0 && fstat(stream.folder, &folder) == 0 && folder.st_nlink == 0)
        return Failed(stream, error, ENOENT); // the file could never be put in place
    return WriteAll(stream, -1, bytes, size, error);
}

bool RewriteOutputStream(OutputStream& stream, size_t offset, const void* bytes, size_t size,
                         std::string& error)
{
    if (stream.fd < 0) return Failed(stream, error, EBADF);
    return WriteAll(stream, static_cast<off_t>(offset), bytes, size, error);
}

bool FinishOutputStream(OutputStream& stream, std::string& error)
{
    if (stream.fd < 0) return Failed(stream, error, EBADF);
    if (fsync(stream.fd) != 0) return Failed(stream, error, errno);
    if (stream.temporary.empty() && !NameUnnamed(stream.fd, FolderOf(stream.target), stream.temporary))
        return Failed(stream, error, errno);
    const int fd = stream.fd;
    stream.fd = -1;
    if (stream.folder >= 0) close(stream.folder);
    stream.folder = -1;
    if (close(fd) != 0 || std::rename(stream.temporary.c_str(), stream.target.c_str()) != 0) {
        const int code = errno;
        unlink(stream.temporary.c_str());
        error = "cannot write " + stream.path + ": " + std::strerror(code);
        return false;
    }
    SyncFolder(FolderOf(stream.target));
    return true;
}

void AbandonOutputStream(OutputStream& stream)
{
    if (stream.fd < 0) return;
    close(stream.fd);
    stream.fd = -1;
    if (stream.folder >= 0) close(stream.folder);
    stream.folder = -1;
    if (!stream.temporary.empty()) unlink(stream.temporary.c_str());
}
