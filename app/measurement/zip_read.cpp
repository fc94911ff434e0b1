// zip_read.cpp: the central directory and the entries of a zip archive
// (see zip_read.h). Every offset and size read from the file is checked
// against the bytes there are before it is used.
//
// Depends on: inflate.h.
#include "app/measurement/zip_read.h"

#include "app/measurement/inflate.h"

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
constexpr uint32_t LocalSignature = 0x04034b50;
constexpr uint32_t DirectorySignature = 0x02014b50;
constexpr uint32_t EndSignature = 0x06054b50;
// The fixed parts only; names, extra fields and comments of variable length follow them.
constexpr size_t EndSize = 22, DirectoryEntrySize = 46, LocalHeaderSize = 30;

// Low byte first: 0x34, 0x12 reads as 0x1234. There is no bounds check here, so callers make sure
// that both bytes exist.
static uint32_t Read16(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8;
}

static uint32_t Read32(const std::string& bytes, size_t at)
{
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

// Returns false so that a caller can set the reason and leave in one statement.
static bool Fail(std::string& why, const char* reason)
{
    why = reason;
    return false;
}

// The end record: searched backwards, past a comment of at most 65535 bytes.
static bool FindEnd(const std::string& bytes, size_t& end)
{
    if (bytes.size() < EndSize) return false;
    const size_t lowest = bytes.size() > EndSize + 65535 ? bytes.size() - EndSize - 65535 : 0;
    // `at` is lowered before it is used, so the first place tried is exactly EndSize bytes before
    // the end, and the loop can reach 0 without the unsigned index wrapping into the body.
    for (size_t at = bytes.size() - EndSize + 1; at-- > lowest;)
        if (Read32(bytes, at) == EndSignature) {
            end = at;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
bool LooksLikeZip(const std::string& bytes)
{
    // The size test comes first because Read32 needs four bytes.
    return bytes.size() >= 4 && Read32(bytes, 0) == LocalSignature;
}

bool ListZip(const std::string& bytes, std::vector<ZipEntry>& entries, std::string& why)
{
    entries.clear();
    size_t end = 0;
    if (!FindEnd(bytes, end)) return Fail(why, "a zip file without its directory (cut short?)");
    const size_t count = Read16(bytes, end + 10), directorySize = Read32(bytes, end + 12);
    size_t at = Read32(bytes, end + 16);
    // These all-ones values mark fields whose real values are held in zip64 records.
    if (at == 0xffffffff || count == 0xffff) return Fail(why, "a zip64 archive, which is not read");
    // The order matters: once at <= end is known, end - at cannot wrap below zero.
    if (at > end || directorySize > end - at) return Fail(why, "a zip file whose directory is damaged");
    for (size_t i = 0; i < count; ++i) {
        // `at` never passes `end`, here or after a step, so the subtraction holds and no entry can
        // reach into the end record.
        if (end - at < DirectoryEntrySize || Read32(bytes, at) != DirectorySignature)
            return Fail(why, "a zip file whose directory is damaged");
        const size_t nameLength = Read16(bytes, at + 28), extra = Read16(bytes, at + 30),
                     comment = Read16(bytes, at + 32);
        // The fixed part is known to fit, so what remains is compared with the three lengths
        // together. With 60 bytes left, they may total 14.
        if (end - at - DirectoryEntrySize < nameLength + extra + comment)
            return Fail(why, "a zip file whose directory is damaged");
        ZipEntry entry{bytes.substr(at + DirectoryEntrySize, nameLength),
                       uint16_t(Read16(bytes, at + 10)),
                       uint16_t(Read16(bytes, at + 8)),
                       Read32(bytes, at + 20),
                       Read32(bytes, at + 24),
                       Read32(bytes, at + 42)};
        // If a later entry is damaged, the ones already added stay in the list although the result
        // is false.
        entries.push_back(entry);
        at += DirectoryEntrySize + nameLength + extra + comment;
    }
    return true;
}

bool UnpackZipEntry(const std::string& bytes, const ZipEntry& entry, size_t limit, std::string& out,
                    std::string& why)
{
    // Cleared before the checks, so an entry refused by them leaves no bytes of an earlier one
    // behind.
    out.clear();
    if (entry.flags & 1) return Fail(why, "encrypted, which is not read");
    if (entry.size == 0xffffffff || entry.packedSize == 0xffffffff)
        return Fail(why, "a zip64 entry, which is not read");
    // This tests the size the directory declares, before any unpacking; InflateRaw is given the
    // limit as well.
    if (entry.size > limit) return Fail(why, "larger than the limit when unpacked");
    const size_t at = entry.headerOffset;
    // Evaluated left to right: the offset must lie within the file before the subtraction, and a
    // whole header must fit before its signature is read.
    if (at > bytes.size() || bytes.size() - at < LocalHeaderSize || Read32(bytes, at) != LocalSignature)
        return Fail(why, "damaged (its header is not where the directory says)");
    // The name and extra lengths come from the local header, since its extra field may differ in
    // length from the directory's. Offset 100 with lengths 8 and 4 puts the data at 142.
    const size_t start = at + LocalHeaderSize + Read16(bytes, at + 26) + Read16(bytes, at + 28);
    if (start > bytes.size() || bytes.size() - start < entry.packedSize)
        return Fail(why, "damaged (its data runs past the end of the file)");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data() + start);
    if (entry.method == 0) {
        // Stored bytes are copied as they are, so both sizes must agree; this also keeps the copy
        // within the limit tested above.
        if (entry.packedSize != entry.size) return Fail(why, "damaged (a stored entry of two sizes)");
        out.assign(bytes, start, entry.packedSize);
        return true;
    }
    if (entry.method != 8) return Fail(why, "compressed by a method other than deflate, which is not read");
    return InflateRaw(data, entry.packedSize, limit, out, why);
}
