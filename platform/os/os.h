// os.h: the little the platform asks of the operating system itself, so
// that nothing above this folder calls one directly: the primitives of the
// safe output files (output_file.cpp keeps their rules), the terminal, the
// local time and the user's pictures folder. os_posix.cpp implements it
// for Linux and the other POSIX systems, os_windows.cpp for Windows; a
// build compiles one of them.
//
// Files are the C library's file numbers, -1 for none. A call that fails
// leaves the reason in errno (as the C library's own calls do, on Windows
// too), for std::strerror. Paths are UTF-8.
//
// Depends on nothing (the system's own interfaces, in the .cpp files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------
struct OsFileStatus {
    bool link = false;    // a symbolic link (only when not followed)
    bool regular = false; // a regular file
    unsigned mode = 0;    // its permission bits, for a file that replaces it
};

// The folder of path: "." for a bare name, the root for a file in it.
std::string OsFolderOf(const std::string& path);
// What is at path, the link itself unless followLink; false with errno
// (ENOENT when nothing is there).
bool OsStatus(const std::string& path, bool followLink, OsFileStatus& status);
// The absolute path of the file path names, its links resolved; "" with errno.
std::string OsResolvedPath(const std::string& path);
// This process may write the file at path (its permissions, not only its folder's).
bool OsMayWrite(const std::string& path);
// A number of this process, for names of its temporary files.
unsigned long OsProcessNumber();

// A new file at path, created only where nothing is (EEXIST otherwise), for writing.
int OsCreateNew(const std::string& path);
// A file without a name in folder, for writing, of which a process killed
// meanwhile leaves no trace; -1 where the system cannot make one.
int OsCreateUnnamed(const std::string& folder);
// The unnamed file open on fd (OsCreateUnnamed) given the name path, which
// must be free (EEXIST otherwise).
bool OsNameUnnamed(int fd, const std::string& path);
// The permission bits of the file open on fd (where the system has them).
bool OsSetMode(int fd, unsigned mode);
// A binary stream writing to fd, which it then owns (fclose closes both).
std::FILE* OsStreamOf(int fd);
// All that was written to fd on the disk.
bool OsSync(int fd);
bool OsClose(int fd);
// All of size bytes at offset, or where the last write ended for offset -1;
// writing at an offset does not move that place. A write interrupted by a
// signal goes on; one that writes nothing fails with ENOSPC.
bool OsWrite(int fd, int64_t offset, const void* bytes, size_t size);

// The file existing given the name path too, which must be free (EEXIST
// otherwise; EPERM or EOPNOTSUPP where the file system has no links).
bool OsLinkNew(const std::string& existing, const std::string& path);
// from renamed to to, replacing the file there in one step.
bool OsReplace(const std::string& from, const std::string& to);
bool OsRemove(const std::string& path);

// folder kept open to notice its deletion; -1 where the system cannot.
int OsOpenFolder(const std::string& folder);
// The folder open on fd has been deleted meanwhile.
bool OsFolderGone(int fd);
// The names of folder's files on the disk (best effort, where the system
// asks for it).
void OsSyncFolder(const std::string& folder);

// ---------------------------------------------------------------------------
// The terminal and the standard streams
// ---------------------------------------------------------------------------
bool OsStandardOutputIsTerminal();
// One key read on the terminal of standard input, no Enter needed and not
// echoed, the terminal's settings restored after; false at once when
// standard input is no terminal. Returns at the end of input, and when a
// signal interrupts the wait and giveUp (if given) says so.
bool OsReadTerminalKey(bool (*giveUp)());
// False when standard output was closed; its number is then taken (by the
// null device), so that no file opened later gets it.
bool OsKeepStandardOutputTaken();
// A write past the file size limit or to a closed pipe fails with an error
// instead of ending the process.
void OsWriteFailuresAsErrors();

// ---------------------------------------------------------------------------
// The user's time and folders
// ---------------------------------------------------------------------------
std::tm OsLocalTime(std::time_t when);
// Where the user keeps pictures (the XDG pictures folder on Linux, the known
// Pictures folder on Windows); "." (the current folder) when there is none.
std::string OsPicturesFolder();
