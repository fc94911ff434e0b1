// output_file.cpp: the safe write of a whole output file: a temporary file
// beside the target, flushed to the disk, then renamed over the target.
// rename() replaces the target in one step, so a reader sees either the old
// file or the new one, never a part. A new file is linked to its name
// instead, which fails when the name is taken. A stream's pieces are
// written to the temporary file as they come; it has no name at all until
// it is finished, where the file system allows.
//
// Depends on output_file.h, os.h (the system's files), the translation.
#include "platform/output_file.h"

#include <cerrno>
#include <cstring>

#include "platform/os/os.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
struct OutputTarget {
    std::string path; // the file to replace or create (a symbolic link resolved)
    bool exists;      // a regular file is there now
    unsigned mode;    // its permission bits, kept by the new file
};

// TRANSLATORS: {1} a file's path, {2} why it could not be written.
static const char* const CannotWrite = TrMark("cannot write {1}: {2}");

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
// Where the new file goes. False, with why, for a target that must be left
// alone: anything but a regular file, or a file we may not write (a
// read-only file stays read-only although its folder would allow a rename).
static bool FindTarget(const std::string& path, OutputTarget& target, std::string& why)
{
    OsFileStatus info;
    target = {path, false, 0};
    if (!OsStatus(path, false, info)) {
        if (errno == ENOENT) return true;
        return why = std::strerror(errno), false;
    }
    if (info.link) {
        if (!OsStatus(path, true, info)) return why = Tr("it is a symbolic link to no file"), false;
        if (!info.regular) return why = Tr("it is a symbolic link to something not a regular file"), false;
        target.path = OsResolvedPath(path);
        if (target.path.empty()) return why = std::strerror(errno), false;
    } else if (!info.regular) {
        return why = Tr("it exists and is not a regular file; it is left as it is"), false;
    }
    if (!OsMayWrite(target.path)) return why = std::strerror(errno), false;
    target.exists = true;
    target.mode = info.mode;
    return true;
}

static std::string TemporaryName(const std::string& folder)
{
    static unsigned counter = 0;
    return folder + "/.pendravik-" + std::to_string(OsProcessNumber()) + "-" + std::to_string(counter++) +
           ".tmp";
}

// A new file of our own in folder; -1 with why when none can be made.
static int CreateTemporary(const std::string& folder, std::string& name, std::string& why)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder);
        const int fd = OsCreateNew(name);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    // TRANSLATORS: {1} a folder, {2} the system's reason.
    why = Fill(Tr("cannot create a temporary file in {1}: {2}"), {folder, std::strerror(errno)});
    return -1;
}

// The unnamed file open on fd linked into folder under a temporary name.
static bool NameUnnamed(int fd, const std::string& folder, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder);
        if (OsNameUnnamed(fd, name)) return true;
        if (errno != EEXIST) break;
    }
    name.clear();
    return false;
}

// Writes and flushes the temporary file to the disk; closes it either way.
static bool WriteTemporary(int fd, const OutputTarget& target, const OutputWriter& write, std::string& why)
{
    if (target.exists && !OsSetMode(fd, target.mode)) {
        why = std::strerror(errno);
        OsClose(fd);
        return false;
    }
    std::FILE* out = OsStreamOf(fd);
    if (!out) {
        why = std::strerror(errno);
        OsClose(fd);
        return false;
    }
    errno = 0;
    bool written = write(out);
    written = std::fflush(out) == 0 && !std::ferror(out) && written;
    written = written && OsSync(fd);
    if (!written) why = errno ? std::strerror(errno) : "the content could not be written";
    const bool closed = std::fclose(out) == 0;
    if (written && !closed) why = std::strerror(errno);
    return written && closed;
}

// Gives the written temporary file the name path unless something holds
// it. link() fails on a taken name, however recent; file systems without
// links (FAT) get the name reserved by an exclusive create, then the
// temporary renamed over that empty file of ours.
static OutputResult PublishNew(const std::string& temporary, const std::string& path, std::string& why)
{
    if (OsLinkNew(temporary, path)) return OsRemove(temporary), OutputWritten;
    int failure = errno;
    if (failure == EPERM || failure == EOPNOTSUPP) {
        const int reserved = OsCreateNew(path);
        if (reserved >= 0) {
            OsClose(reserved);
            if (OsReplace(temporary, path)) return OutputWritten;
            why = std::strerror(errno);
            OsRemove(path);
            return OutputFailed;
        }
        failure = errno;
    }
    why = failure == EEXIST ? Tr("the name is taken; it is left as it is") : std::strerror(failure);
    return failure == EEXIST ? OutputNameTaken : OutputFailed;
}

// Ends the stream after a failure of errno's kind.
static bool Failed(OutputStream& stream, std::string& error, int code)
{
    error = Fill(Tr(CannotWrite), {stream.path, std::strerror(code)});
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
static bool WriteAll(OutputStream& stream, int64_t offset, const void* bytes, size_t size, std::string& error)
{
    return OsWrite(stream.fd, offset, bytes, size) || Failed(stream, error, errno);
}

// ---------------------------------------------------------------------------
// Public functions (output_file.h)
// ---------------------------------------------------------------------------
bool WriteOutputFileWith(const std::string& path, const OutputWriter& write, std::string& error)
{
    std::string why;
    OutputTarget target;
    if (path.empty()) {
        error = Tr("cannot write: no file name");
        return false;
    }
    const bool ready = FindTarget(path, target, why);
    const std::string folder = OsFolderOf(target.path);
    std::string temporary;
    const int fd = ready ? CreateTemporary(folder, temporary, why) : -1;
    bool done = fd >= 0 && WriteTemporary(fd, target, write, why);
    if (done && !OsReplace(temporary, target.path)) {
        why = std::strerror(errno);
        done = false;
    }
    if (fd >= 0 && !done) OsRemove(temporary);
    if (!done) {
        error = Fill(Tr(CannotWrite), {path, why});
        return false;
    }
    OsSyncFolder(folder);
    return true;
}

bool WriteOutputFile(const std::string& path, const void* bytes, size_t size, std::string& error)
{
    return WriteOutputFileWith(path, BytesWriter(bytes, size), error);
}

OutputResult WriteNewOutputFileWith(const std::string& path, const OutputWriter& write, std::string& error)
{
    if (path.empty()) {
        error = Tr("cannot write: no file name");
        return OutputFailed;
    }
    const OutputTarget target{path, false, 0};
    const std::string folder = OsFolderOf(path);
    std::string temporary, why;
    const int fd = CreateTemporary(folder, temporary, why);
    OutputResult result = OutputFailed;
    if (fd >= 0 && WriteTemporary(fd, target, write, why)) result = PublishNew(temporary, path, why);
    if (fd >= 0 && result != OutputWritten) OsRemove(temporary);
    if (result != OutputWritten) {
        error = Fill(Tr(CannotWrite), {path, why});
        return result;
    }
    OsSyncFolder(folder);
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
        error = Tr("cannot write: no file name");
        return false;
    }
    if (FindTarget(path, target, why)) {
        stream.fd = OsCreateUnnamed(OsFolderOf(target.path));
        if (stream.fd < 0) stream.fd = CreateTemporary(OsFolderOf(target.path), stream.temporary, why);
    }
    if (stream.fd >= 0 && target.exists && !OsSetMode(stream.fd, target.mode)) {
        why = std::strerror(errno);
        AbandonOutputStream(stream);
    }
    if (stream.fd < 0) {
        error = Fill(Tr(CannotWrite), {path, why});
        return false;
    }
    stream.target = target.path;
    stream.folder = OsOpenFolder(OsFolderOf(target.path));
    return true;
}

bool AppendOutputStream(OutputStream& stream, const void* bytes, size_t size, std::string& error)
{
    if (stream.fd < 0) return Failed(stream, error, EBADF);
    if (stream.folder >= 0 && OsFolderGone(stream.folder))
        return Failed(stream, error, ENOENT); // the file could never be put in place
    return WriteAll(stream, -1, bytes, size, error);
}

bool RewriteOutputStream(OutputStream& stream, size_t offset, const void* bytes, size_t size,
                         std::string& error)
{
    if (stream.fd < 0) return Failed(stream, error, EBADF);
    return WriteAll(stream, static_cast<int64_t>(offset), bytes, size, error);
}

bool FinishOutputStream(OutputStream& stream, std::string& error)
{
    if (stream.fd < 0) return Failed(stream, error, EBADF);
    if (!OsSync(stream.fd)) return Failed(stream, error, errno);
    if (stream.temporary.empty() && !NameUnnamed(stream.fd, OsFolderOf(stream.target), stream.temporary))
        return Failed(stream, error, errno);
    const int fd = stream.fd;
    stream.fd = -1;
    if (stream.folder >= 0) OsClose(stream.folder);
    stream.folder = -1;
    if (!OsClose(fd) || !OsReplace(stream.temporary, stream.target)) {
        const int code = errno;
        OsRemove(stream.temporary);
        error = Fill(Tr(CannotWrite), {stream.path, std::strerror(code)});
        return false;
    }
    OsSyncFolder(OsFolderOf(stream.target));
    return true;
}

void AbandonOutputStream(OutputStream& stream)
{
    if (stream.fd < 0) return;
    OsClose(stream.fd);
    stream.fd = -1;
    if (stream.folder >= 0) OsClose(stream.folder);
    stream.folder = -1;
    if (!stream.temporary.empty()) OsRemove(stream.temporary);
}
