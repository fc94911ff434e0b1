// os_windows.cpp: the operating system's part of the platform (os.h) on
// Windows. Paths go to the system as UTF-16; a failure of the system's own
// calls is turned into the errno the C library would give. Windows has no
// file without a name and keeps a folder that holds an open file, so the
// output streams take a named temporary file and never see their folder
// go; no signals end a process that writes to a closed pipe.
//
// Depends on os.h, the Win32 API (kernel32, shell32, ole32).
#include "platform/os/os.h"

#include <windows.h>

#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shlobj.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------

// FOLDERID_Pictures, defined here so that no GUID library is needed.
static const GUID PicturesFolderId = {
    0x33E28130, 0x4E1E, 0x4676, {0x83, 0x5A, 0x98, 0x39, 0x5C, 0x3B, 0xC3, 0xBB}};

static std::wstring Wide(const std::string& text)
{
    if (text.empty()) return L"";
    const int size = static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

static std::string Utf8(const wchar_t* wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return "";
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    text.pop_back(); // the terminating zero
    return text;
}

// The last error of a Win32 call as errno; false, for the callers' returns.
static bool FailedWithLastError()
{
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME: errno = ENOENT; break;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS: errno = EEXIST; break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT: errno = EACCES; break;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION: errno = EOPNOTSUPP; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
        case ERROR_NOT_SAME_DEVICE: errno = EXDEV; break;
        default: errno = EIO; break;
    }
    return false;
}

static bool WriteHere(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const int written = _write(fd, bytes, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        bytes += written, size -= static_cast<size_t>(written);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Files (os.h)
// ---------------------------------------------------------------------------
std::string OsFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (slash == std::string::npos) return drive ? path.substr(0, 2) : ".";
    if (slash == 0) return path.substr(0, 1);
    if (slash == 2 && drive) return path.substr(0, 3); // the root of the drive
    return path.substr(0, slash);
}

bool OsStatus(const std::string& path, bool, OsFileStatus& status)
{
    struct _stat64 info {};
    if (_wstat64(Wide(path).c_str(), &info) != 0) return false;
    status = {false, (info.st_mode & _S_IFMT) == _S_IFREG, static_cast<unsigned>(info.st_mode & 0777)};
    return true;
}

std::string OsResolvedPath(const std::string& path)
{
    wchar_t* resolved = _wfullpath(nullptr, Wide(path).c_str(), 0);
    if (!resolved) return "";
    const std::string result = Utf8(resolved);
    std::free(resolved);
    return result;
}

bool OsMayWrite(const std::string& path)
{
    return _waccess(Wide(path).c_str(), 2) == 0;
}

unsigned long OsProcessNumber()
{
    return GetCurrentProcessId();
}

int OsCreateNew(const std::string& path)
{
    return _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

int OsCreateUnnamed(const std::string&)
{
    errno = EOPNOTSUPP;
    return -1;
}

bool OsNameUnnamed(int, const std::string&)
{
    errno = EOPNOTSUPP;
    return false;
}

// A file's permission bits mean nothing to Windows; its read-only
// attribute is not copied, since only a writable file is ever replaced.
bool OsSetMode(int, unsigned)
{
    return true;
}

std::FILE* OsStreamOf(int fd)
{
    return _fdopen(fd, "wb");
}

bool OsSync(int fd)
{
    return _commit(fd) == 0;
}

bool OsClose(int fd)
{
    return _close(fd) == 0;
}

bool OsWrite(int fd, int64_t offset, const void* bytes, size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    if (offset < 0) return WriteHere(fd, next, size);
    const int64_t end = _telli64(fd);
    if (end < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) return false;
    const bool written = WriteHere(fd, next, size);
    const int code = errno;
    const bool back = _lseeki64(fd, end, SEEK_SET) >= 0;
    if (!written) errno = code;
    return written && back;
}

bool OsLinkNew(const std::string& existing, const std::string& path)
{
    return CreateHardLinkW(Wide(path).c_str(), Wide(existing).c_str(), nullptr) || FailedWithLastError();
}

bool OsReplace(const std::string& from, const std::string& to)
{
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           FailedWithLastError();
}

bool OsRemove(const std::string& path)
{
    return _wunlink(Wide(path).c_str()) == 0;
}

int OsOpenFolder(const std::string&)
{
    return -1;
}

bool OsFolderGone(int)
{
    return false;
}

// The file system keeps its names in its own journal.
void OsSyncFolder(const std::string&) {}

// ---------------------------------------------------------------------------
// The terminal and the standard streams (os.h)
// ---------------------------------------------------------------------------

// A console that shows the terminal colour codes, which are switched on
// for it; a file, a pipe or the null device is none.
bool OsStandardOutputIsTerminal()
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out == INVALID_HANDLE_VALUE || !out || !GetConsoleMode(out, &mode)) return false;
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) ||
           SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

// The console's key presses, looked at ten times a second so that giveUp
// is asked meanwhile.
bool OsReadTerminalKey(bool (*giveUp)())
{
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (in == INVALID_HANDLE_VALUE || !in || !GetConsoleMode(in, &saved)) return false;
    SetConsoleMode(in, saved & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    for (;;) {
        const DWORD waited = WaitForSingleObject(in, 100);
        if (waited == WAIT_TIMEOUT) {
            if (giveUp && giveUp()) break;
            continue;
        }
        INPUT_RECORD record{};
        DWORD read = 0;
        if (waited != WAIT_OBJECT_0 || !ReadConsoleInputW(in, &record, 1, &read) || read == 0) break;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
    }
    SetConsoleMode(in, saved);
    return true;
}

bool OsKeepStandardOutputTaken()
{
    const intptr_t handle = _get_osfhandle(1);
    if (handle != -1 && handle != -2) return true;
    const int fd = _open("NUL", _O_WRONLY | _O_BINARY);
    if (fd >= 0 && fd != 1) _close(fd);
    return false;
}

void OsWriteFailuresAsErrors() {}

// ---------------------------------------------------------------------------
// The user's time and folders (os.h)
// ---------------------------------------------------------------------------
std::tm OsLocalTime(std::time_t when)
{
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

std::string OsPicturesFolder()
{
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(PicturesFolderId, 0, nullptr, &path))) folder = Utf8(path);
    CoTaskMemFree(path);
    return folder.empty() ? "." : folder;
}
