// png_deflate.cpp: the palette PNG written by the project itself, for the
// builds that have no libpng (Windows): 4 bits a pixel, each row unfiltered,
// the zlib stream one deflate block of the fixed codes. The screens are
// large areas of one colour and rows like the row above, so matches at a
// distance of one byte, one row, or the last place the next three bytes
// were seen make a picture a few kilobytes, as libpng's are.
//
// Depends on png.h, surface.h (the palette).
#include "platform/png.h"
#include "platform/surface.h"

#include <array>

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
namespace {

struct BitWriter {
    std::vector<uint8_t>& out;
    uint32_t bits = 0; // pending bits, the first to write lowest
    int count = 0;
    void Put(uint32_t value, int width)
    {
        bits |= value << count;
        count += width;
        while (count >= 8) {
            out.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    // A Huffman code goes out from its highest bit down.
    void PutCode(uint32_t code, int width)
    {
        uint32_t reversed = 0;
        for (int i = 0; i < width; ++i) reversed |= ((code >> i) & 1u) << (width - 1 - i);
        Put(reversed, width);
    }
    void Flush()
    {
        if (count > 0) out.push_back(static_cast<uint8_t>(bits));
        bits = 0;
        count = 0;
    }
};

constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                              33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int MaxMatch = 258;
constexpr int MaxDistance = 32768;

} // namespace

// The fixed code of a literal or length symbol (0..287).
static void PutSymbol(BitWriter& writer, int symbol)
{
    if (symbol < 144)
        writer.PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
        writer.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        writer.PutCode(symbol - 256, 7);
    else
        writer.PutCode(0xC0 + symbol - 280, 8);
}

static void PutMatch(BitWriter& writer, int length, int distance)
{
    int code = 28;
    while (LengthBase[code] > length) --code;
    PutSymbol(writer, 257 + code);
    writer.Put(static_cast<uint32_t>(length - LengthBase[code]), LengthExtra[code]);
    int distanceCode = 29;
    while (DistanceBase[distanceCode] > distance) --distanceCode;
    writer.PutCode(static_cast<uint32_t>(distanceCode), 5);
    const int extra = distanceCode < 4 ? 0 : distanceCode / 2 - 1;
    writer.Put(static_cast<uint32_t>(distance - DistanceBase[distanceCode]), extra);
}

static int MatchLength(const std::vector<uint8_t>& data, size_t at, size_t from)
{
    int length = 0;
    while (length < MaxMatch && at + length < data.size() && data[from + length] == data[at + length])
        ++length;
    return length;
}

// data as a zlib stream: header, one final block of the fixed codes, Adler-32.
static void Deflate(const std::vector<uint8_t>& data, size_t rowBytes, std::vector<uint8_t>& out)
{
    out.push_back(0x78);
    out.push_back(0x01);
    BitWriter writer{out};
    writer.Put(1, 1); // the last block
    writer.Put(1, 2); // of the fixed codes
    std::vector<int64_t> lastSeen(1 << 15, -1);
    auto hash = [&](size_t at) {
        return ((data[at] << 10) ^ (data[at + 1] << 5) ^ data[at + 2]) & ((1 << 15) - 1);
    };
    size_t at = 0;
    while (at < data.size()) {
        int best = 0;
        size_t bestDistance = 0;
        int64_t seen = -1;
        if (at + 2 < data.size()) {
            seen = lastSeen[hash(at)];
            lastSeen[hash(at)] = static_cast<int64_t>(at);
        }
        for (size_t distance : {size_t{1}, rowBytes, seen < 0 ? size_t{0} : at - static_cast<size_t>(seen)}) {
            if (distance == 0 || distance > at || distance > MaxDistance) continue;
            const int length = MatchLength(data, at, at - distance);
            if (length > best) {
                best = length;
                bestDistance = distance;
            }
        }
        if (best < 3) {
            PutSymbol(writer, data[at]);
            ++at;
            continue;
        }
        PutMatch(writer, best, static_cast<int>(bestDistance));
        for (size_t i = at + 1; i < at + best && i + 2 < data.size(); ++i)
            lastSeen[hash(i)] = static_cast<int64_t>(i);
        at += best;
    }
    PutSymbol(writer, 256);
    writer.Flush();
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t adler = (b << 16) | a;
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(adler >> shift));
}

static uint32_t Crc32(const uint8_t* bytes, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> made{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

static void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

static void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body)
{
    PutBigEndian(png, static_cast<uint32_t>(body.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
bool EncodePalettePngOwn(const uint8_t* colours, int width, int height, std::vector<uint8_t>& png,
                         std::string& error)
{
    png.clear();
    if (width <= 0 || height <= 0 || width > (1 << 24) || height > (1 << 24)) {
        error =
            "cannot encode the picture: no size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    const size_t rowBytes = 1 + (static_cast<size_t>(width) + 1) / 2;
    std::vector<uint8_t> rows(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &rows[rowBytes * y + 1]; // after its filter byte, 0: none
        for (int x = 0; x < width; ++x)
            row[x / 2] |=
                static_cast<uint8_t>((colours[static_cast<size_t>(y) * width + x] & 15) << (x % 2 ? 0 : 4));
    }
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.assign(signature, signature + sizeof signature);
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(),
                  {4, 3, 0, 0, 0}); // 4 bits, a palette; deflate, no filter choice, no interlace
    PutChunk(png, "IHDR", header);
    std::vector<uint8_t> palette;
    for (int i = 0; i < 16; ++i)
        palette.insert(palette.end(),
                       {SurfacePalette()[i].red, SurfacePalette()[i].green, SurfacePalette()[i].blue});
    PutChunk(png, "PLTE", palette);
    std::vector<uint8_t> stream;
    Deflate(rows, rowBytes, stream);
    PutChunk(png, "IDAT", stream);
    PutChunk(png, "IEND", {});
    return true;
}
