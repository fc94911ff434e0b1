// os_posix.cpp: the operating system's part of the platform (os.h) on
// Linux and the other POSIX systems.
//
// Depends on os.h, xdg_pictures.h, POSIX.
#include "platform/os/os.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/os/xdg_pictures.h"

// ---------------------------------------------------------------------------
// Files (os.h)
// ---------------------------------------------------------------------------
std::string OsFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool OsStatus(const std::string& path, bool followLink, OsFileStatus& status)
{
    struct stat info {};
    if ((followLink ? stat(path.c_str(), &info) : lstat(path.c_str(), &info)) != 0) return false;
    status = {S_ISLNK(info.st_mode), S_ISREG(info.st_mode), static_cast<unsigned>(info.st_mode & 07777)};
    return true;
}

std::string OsResolvedPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return "";
    std::string result = resolved;
    std::free(resolved);
    return result;
}

bool OsMayWrite(const std::string& path)
{
    return access(path.c_str(), W_OK) == 0;
}

unsigned long OsProcessNumber()
{
    return static_cast<unsigned long>(getpid());
}

int OsCreateNew(const std::string& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// The name comes through /proc, without which the file could never get one.
int OsCreateUnnamed(const std::string& folder)
{
#ifdef O_TMPFILE
    if (access("/proc/self/fd", F_OK) != 0) return -1;
    return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    return -1;
#endif
}

bool OsNameUnnamed(int fd, const std::string& path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool OsSetMode(int fd, unsigned mode)
{
    return fchmod(fd, static_cast<mode_t>(mode)) == 0;
}

std::FILE* OsStreamOf(int fd)
{
    return fdopen(fd, "wb");
}

bool OsSync(int fd)
{
    return fsync(fd) == 0;
}

bool OsClose(int fd)
{
    return close(fd) == 0;
}

bool OsWrite(int fd, int64_t offset, const void* bytes, size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written =
            offset < 0 ? write(fd, next, size) : pwrite(fd, next, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        next += written, size -= static_cast<size_t>(written);
        if (offset >= 0) offset += written;
    }
    return true;
}

bool OsLinkNew(const std::string& existing, const std::string& path)
{
    return link(existing.c_str(), path.c_str()) == 0;
}

bool OsReplace(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool OsRemove(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

int OsOpenFolder(const std::string& folder)
{
    return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool OsFolderGone(int fd)
{
    struct stat folder {};
    return fstat(fd, &folder) == 0 && folder.st_nlink == 0;
}

// A rename is on the disk once its folder is; some file systems cannot
// sync a folder, and the file is complete either way.
void OsSyncFolder(const std::string& folder)
{
    const int fd = OsOpenFolder(folder);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// ---------------------------------------------------------------------------
// The terminal and the standard streams (os.h)
// ---------------------------------------------------------------------------
bool OsStandardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO);
}

// From a script or a desktop menu there is nobody to press the key: the
// caller goes on at once instead of hanging.
bool OsReadTerminalKey(bool (*giveUp)())
{
    if (!isatty(STDIN_FILENO)) return false;
    termios saved{};
    const bool settable = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (settable) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    char key = 0;
    // A signal interrupts the read: read again, unless the program is to end.
    // End of input or an error ends the wait.
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR && !(giveUp && giveUp())) {}
    if (settable) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return true;
}

bool OsKeepStandardOutputTaken()
{
    if (fcntl(STDOUT_FILENO, F_GETFD) != -1) return true;
    const int fd = open("/dev/null", O_WRONLY);
    if (fd >= 0 && fd != STDOUT_FILENO) close(fd);
    return false;
}

void OsWriteFailuresAsErrors()
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

// ---------------------------------------------------------------------------
// The user's time and folders (os.h)
// ---------------------------------------------------------------------------
std::tm OsLocalTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

std::string OsPicturesFolder()
{
    return XdgPicturesFolderOfUser();
}
