// output_file.h: writing a whole output file (a picture, a table, a
// recording) so that a failure never destroys what was there. The bytes go
// to a new temporary file in the target's folder, are flushed to the disk,
// and only then renamed over the target; a target that exists and is not a
// regular file (a device, a pipe, a folder) is refused and left alone. A
// symbolic link that names a regular file is kept: the file it names is
// replaced. On every failure the target is as it was and the temporary file
// is gone. A new file (WriteNewOutputFile) is the same but never replaces
// anything: it takes its name only when nothing holds it, in one step.
//
// A file too long to hold in memory (a recording) is an output stream: its
// pieces are appended to the temporary file as they come, and it replaces
// the target only when it is finished. A failure ends the stream at once:
// the temporary file is removed and the target is as it was. Where the file
// system allows (Linux's O_TMPFILE), the temporary file has no name until
// it is finished, so that even a process killed meanwhile leaves nothing.
//
// Depends on nothing (the system's files, through platform/os/os.h).
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// Writes the file's whole content on out; false when it could not. Errors of
// the stream itself (a full disk) are found by WriteOutputFileWith anyway.
using OutputWriter = std::function<bool(std::FILE* out)>;

// The file at path becomes exactly what write wrote. False with a readable
// reason ("cannot write PATH: why") when anything failed.
bool WriteOutputFileWith(const std::string& path, const OutputWriter& write, std::string& error);
// The same for bytes already in memory.
bool WriteOutputFile(const std::string& path, const void* bytes, size_t size, std::string& error);

// A new file at path, never replacing anything: OutputNameTaken when
// something holds the name already, even at the very moment of creation
// (it is left as it is); OutputFailed with the reason when it could not be
// written. Nothing is left behind unless OutputWritten.
enum OutputResult { OutputWritten, OutputNameTaken, OutputFailed };
OutputResult WriteNewOutputFileWith(const std::string& path, const OutputWriter& write, std::string& error);
OutputResult WriteNewOutputFile(const std::string& path, const void* bytes, size_t size, std::string& error);

// An output file being written piece by piece (open while fd >= 0).
struct OutputStream {
    std::string path;      // as given, for the messages
    std::string target;    // the file it replaces (a symbolic link resolved)
    std::string temporary; // the file being written, beside the target ("": still without a name)
    int fd = -1;
    int folder = -1; // the target's folder, open to notice when it is deleted
};

// A new temporary file beside path. False with a reason ("cannot write
// PATH: why") when path may not be replaced or no file can be made there.
bool OpenOutputStream(const std::string& path, OutputStream& stream, std::string& error);
// Appends bytes. False with a reason when they could not all be written
// (a full disk) or the target's folder has been deleted meanwhile; the
// stream has then ended as if abandoned.
bool AppendOutputStream(OutputStream& stream, const void* bytes, size_t size, std::string& error);
// Writes bytes over the part at offset of what was appended (a header
// known only at the end); fails and ends the stream as AppendOutputStream.
bool RewriteOutputStream(OutputStream& stream, size_t offset, const void* bytes, size_t size,
                         std::string& error);
// Flushed to the disk and renamed over the target. False with a reason, and
// the target as it was, when that failed. The stream has ended either way.
bool FinishOutputStream(OutputStream& stream, std::string& error);
// The temporary file removed, the target left as it was (nothing when the
// stream is not open).
void AbandonOutputStream(OutputStream& stream);
