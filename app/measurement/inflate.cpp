// inflate.cpp: a deflate decoder (see inflate.h): stored, fixed and dynamic
// Huffman blocks, with canonical codes decoded a bit at a time by counts
// per length, which is short and fast enough for a measurement's few MB.
//
// Depends on: nothing but the standard library.
#include "app/measurement/inflate.h"

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
constexpr int MaxBits = 15;      // longest code
// Also the size of every Huffman table's symbol array; distance codes and code lengths use only
// its front part.
constexpr int LengthCodes = 288; // literal/length alphabet
constexpr int DistanceCodes = 30;

// Borrows the input, so data must stay valid while it is read. Bits of `bits` above `count` are
// zero, which lets Bits put a new byte in with a plain OR. Once set, overrun is not cleared, so
// callers may make several reads and test it once afterwards.
struct BitReader {
    const unsigned char* data;
    size_t size;
    size_t position = 0; // next byte
    uint32_t bits = 0;   // bits not yet used, lowest first
    int count = 0;       // how many
    bool overrun = false;
};

// A canonical Huffman code: how many codes of each length, and the symbols
// in order of their codes.
struct Huffman {
    std::array<int16_t, MaxBits + 1> counts{};
    std::array<int16_t, LengthCodes> symbols{};
};

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static int Bits(BitReader& in, int need)
{
    while (in.count < need) {
        if (in.position >= in.size) {
            in.overrun = true;
            return 0;
        }
        in.bits |= uint32_t(in.data[in.position++]) << in.count;
        in.count += 8;
    }
    const int value = int(in.bits & ((1u << need) - 1));
    in.bits >>= need;
    in.count -= need;
    return value;
}

// Builds the code from each symbol's length; false for an over-subscribed
// set of lengths (an incomplete one is allowed, as the format allows a
// single distance code).
static bool BuildHuffman(Huffman& code, const int16_t* lengths, int n)
{
    code.counts.fill(0);
    for (int symbol = 0; symbol < n; ++symbol) ++code.counts[lengths[symbol]];
    // `left` counts the codes still free at each length: it doubles with each further bit and
    // loses those taken. Lengths 2, 1, 3, 3 give 1, 1, 0, a complete code; three symbols of length
    // 1 give 2 - 3 = -1 and are refused.
    int left = 1;
    for (int length = 1; length <= MaxBits; ++length) {
        left = 2 * left - code.counts[length];
        if (left < 0) return false;
    }
    // offsets[length] is where the symbols of that length begin. For lengths 2, 1, 3, 3 they are
    // 0, 1, 2 for lengths 1, 2, 3, and the symbols come out as 1, 0, 2, 3. Going through symbols
    // in rising order keeps equal lengths sorted by symbol, as a canonical code requires.
    std::array<int16_t, MaxBits + 1> offsets{};
    for (int length = 1; length < MaxBits; ++length)
        offsets[length + 1] = offsets[length] + code.counts[length];
    for (int symbol = 0; symbol < n; ++symbol)
        if (lengths[symbol] != 0) code.symbols[offsets[lengths[symbol]]++] = int16_t(symbol);
    code.counts[0] = 0;
    return true;
}

// The next symbol, or -1 for a code that is not in the table.
static int Decode(BitReader& in, const Huffman& code)
{
    // `first` is the lowest code of the current length and `index` the place of its symbol. With
    // lengths 2, 1, 3, 3 the bits 1, 1, 0 give value 1 (first 0), 3 (first 2), then 6 (first 6,
    // index 2): symbols[2], which is symbol 2.
    int value = 0, first = 0, index = 0;
    for (int length = 1; length <= MaxBits; ++length) {
        // Huffman codes arrive highest bit first, unlike the numbers Bits reads, so they are
        // gathered one bit at a time.
        value |= Bits(in, 1);
        if (in.overrun) return -1;
        const int count = code.counts[length];
        if (value - count < first) return code.symbols[index + (value - first)];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

// Symbol 257 + i means a length of LengthBase[i] plus the value of LengthExtra[i] further bits:
// symbol 266 is entry 9, 13 plus one bit, so 13 or 14. The distance tables work the same way,
// indexed by the distance symbol itself.
static const int16_t LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
static const int16_t LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
static const int16_t DistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
static const int16_t DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Returns false so that a check can set the reason and leave in one statement.
static bool Fail(std::string& why, const char* reason)
{
    why = reason;
    return false;
}

// Decodes one block's symbols up to its end code, 256. Each write is checked against the limit
// beforehand, so out never passes it; after a failure out keeps what was decoded so far.
static bool InflateCodes(BitReader& in, const Huffman& lengths, const Huffman& distances, size_t limit,
                         std::string& out, std::string& why)
{
    for (;;) {
        int symbol = Decode(in, lengths);
        if (symbol < 0) return Fail(why, in.overrun ? "the compressed data ends early" : "a bad code");
        if (symbol < 256) {
            if (out.size() >= limit) return Fail(why, "larger than the limit when unpacked");
            out.push_back(char(symbol));
            continue;
        }
        if (symbol == 256) return true;
        symbol -= 257;
        // The fixed code has symbols 286 and 287, which have no table entry; this keeps them from
        // indexing past the end.
        if (symbol >= 29) return Fail(why, "a bad length code");
        const size_t length = size_t(LengthBase[symbol] + Bits(in, LengthExtra[symbol]));
        const int distanceSymbol = Decode(in, distances);
        if (distanceSymbol < 0 || distanceSymbol >= DistanceCodes)
            return Fail(why, in.overrun ? "the compressed data ends early" : "a bad distance code");
        const size_t distance =
            size_t(DistanceBase[distanceSymbol] + Bits(in, DistanceExtra[distanceSymbol]));
        // Covers the extra bits of the distance; an overrun in those of the length already made
        // Decode return -1.
        if (in.overrun) return Fail(why, "the compressed data ends early");
        if (distance > out.size()) return Fail(why, "a distance too far back");
        if (out.size() + length > limit) return Fail(why, "larger than the limit when unpacked");
        const size_t from = out.size() - distance;
        // Byte by byte, since the source may overlap what is being written: distance 1 and length
        // 5 repeat the last byte five times.
        for (size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
    }
}

static bool InflateStored(BitReader& in, size_t limit, std::string& out, std::string& why)
{
    // What is left here is less than a byte, the padding after the block header, so no whole byte
    // is lost.
    in.bits = 0, in.count = 0; // to the byte boundary
    if (in.size - in.position < 4) return Fail(why, "the compressed data ends early");
    const unsigned char* p = in.data + in.position;
    const size_t length = size_t(p[0] | p[1] << 8), check = size_t(p[2] | p[3] << 8);
    // The check is the length's complement in 16 bits: length 5 goes with 0xfffa. The mask drops
    // the higher bits that ~ sets in a size_t.
    if (length != (~check & 0xffff)) return Fail(why, "a stored block's length does not match its check");
    in.position += 4;
    if (in.size - in.position < length) return Fail(why, "the compressed data ends early");
    if (out.size() + length > limit) return Fail(why, "larger than the limit when unpacked");
    out.append(reinterpret_cast<const char*>(in.data + in.position), length);
    in.position += length;
    return true;
}

static bool InflateFixed(BitReader& in, size_t limit, std::string& out, std::string& why)
{
    static Huffman lengths, distances;
    static bool built = false;
    if (!built) {
        int16_t bitsOf[LengthCodes];
        // All 288 symbols take part, though the last two are refused later: without them the code
        // would be incomplete.
        for (int s = 0; s < LengthCodes; ++s) bitsOf[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        BuildHuffman(lengths, bitsOf, LengthCodes);
        for (int s = 0; s < DistanceCodes; ++s) bitsOf[s] = 5;
        BuildHuffman(distances, bitsOf, DistanceCodes);
        built = true;
    }
    return InflateCodes(in, lengths, distances, limit, out, why);
}

static bool InflateDynamic(BitReader& in, size_t limit, std::string& out, std::string& why)
{
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    // The three counts must be read in this order, which separate declarators guarantee.
    const int literalCount = Bits(in, 5) + 257, distanceCount = Bits(in, 5) + 1, codeCount = Bits(in, 4) + 4;
    if (literalCount > 286 || distanceCount > DistanceCodes) return Fail(why, "a bad block header");
    // Holds first the code lengths' own lengths, then, once codeLengths is built, those of
    // literals and distances, at most 286 + 30 = 316. The zeros stand for the entries of `order`
    // the block does not send.
    int16_t bitsOf[320] = {};
    for (int i = 0; i < codeCount; ++i) bitsOf[order[i]] = int16_t(Bits(in, 3));
    Huffman codeLengths, lengths, distances;
    if (in.overrun) return Fail(why, "the compressed data ends early");
    if (!BuildHuffman(codeLengths, bitsOf, 19)) return Fail(why, "a bad block header");
    // Literal and distance lengths form one run, so a repeat may cross from the first set into the
    // second.
    for (int i = 0; i < literalCount + distanceCount;) {
        const int symbol = Decode(in, codeLengths);
        if (symbol < 0)
            return Fail(why, in.overrun ? "the compressed data ends early" : "a bad block header");
        if (symbol < 16) {
            bitsOf[i++] = int16_t(symbol);
            continue;
        }
        // Stays 0 for symbols 17 and 18, which write runs of unused symbols: 3 to 10 and 11 to
        // 138.
        int16_t repeated = 0;
        int times = 0;
        if (symbol == 16) {
            if (i == 0) return Fail(why, "a bad block header");
            repeated = bitsOf[i - 1];
            times = 3 + Bits(in, 2);
        } else
            times = symbol == 17 ? 3 + Bits(in, 3) : 11 + Bits(in, 7);
        if (i + times > literalCount + distanceCount) return Fail(why, "a bad block header");
        while (times--) bitsOf[i++] = repeated;
    }
    // Without a code for 256, InflateCodes could end only by a fault.
    if (bitsOf[256] == 0) return Fail(why, "a block without an end code");
    if (!BuildHuffman(lengths, bitsOf, literalCount) ||
        !BuildHuffman(distances, bitsOf + literalCount, distanceCount))
        return Fail(why, "a bad block header");
    return InflateCodes(in, lengths, distances, limit, out, why);
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
bool InflateRaw(const unsigned char* data, size_t size, size_t limit, std::string& out, std::string& why)
{
    BitReader in{data, size};
    // Cleared once, not per block, as distances may reach back into earlier blocks.
    out.clear();
    for (;;) {
        const int last = Bits(in, 1), type = Bits(in, 2);
        if (in.overrun) return Fail(why, "the compressed data ends early");
        bool good = false;
        if (type == 0)
            good = InflateStored(in, limit, out, why);
        else if (type == 1)
            good = InflateFixed(in, limit, out, why);
        else if (type == 2)
            good = InflateDynamic(in, limit, out, why);
        else
            return Fail(why, "a bad block type");
        if (!good) return false;
        // The flag is read before the block but acts after it; bytes beyond the last block are
        // ignored.
        if (last) return true;
    }
}
