// output_file.h: writing a whole output file (a picture, a table, a
// recording) so that a failure never destroys what was there. The bytes go
// to a new temporary file in the target's folder, are flushed to the disk,
// and only then renamed over the target; a target that exists and is not a
// regular file (a device, a pipe, a folder) is refused and left alone. A
// symbolic link that names a regular file is kept: the file it names is
// replaced. On every failure the target is as it was and the temporary file
// is gone.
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
