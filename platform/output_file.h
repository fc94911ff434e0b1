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
// Depends on nothing (POSIX files).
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
