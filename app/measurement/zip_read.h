// zip_read.h: the files inside a zip archive (a phyphox experiment's
// export), listed from its central directory and unpacked one at a time,
// stored or deflated, within a size limit.
//
// Depends on: inflate.h; nothing else but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;      // path inside the archive, '/' between folders
    uint16_t method;       // 0 stored, 8 deflated
    uint16_t flags;        // bit 0: encrypted
    uint32_t packedSize;   // bytes in the archive
    uint32_t size;         // bytes unpacked
    uint32_t headerOffset; // of its local header
};

bool LooksLikeZip(const std::string& bytes); // starts with a zip's local header
// The entries of the archive, in the order of its directory; false with a
// reason when the directory cannot be read.
bool ListZip(const std::string& bytes, std::vector<ZipEntry>& entries, std::string& why);
// One entry's bytes, at most `limit` of them; false with a reason.
bool UnpackZipEntry(const std::string& bytes, const ZipEntry& entry, size_t limit, std::string& out,
                    std::string& why);
