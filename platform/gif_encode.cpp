// gif_encode.cpp: GIF89a blocks into bytes. The LZW compressor keeps its
// dictionary as a table of next codes (a code and a pixel give the code of
// the longer string), which the small alphabets of a 16-colour screen keep
// small; codes widen and the table clears exactly as decoders expect.
//
// Depends on gif_encode.h.
#include "platform/gif_encode.h"

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int LzwMaxBits = 12;
constexpr int LzwCodes = 1 << LzwMaxBits; // codes 0..4095; the table clears at 4095

// Next[code << codeBits | pixel]: the code of that string, 0 when it has none
// (no string code is ever 0). Kept between frames so that it is allocated once.
static std::vector<uint16_t> Next;

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void AppendWord(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Codes packed from the low bit up, in data sub-blocks of at most 255 bytes.
struct CodeWriter {
    std::vector<uint8_t>& out;
    size_t blockStart; // where the current sub-block's length byte is
    uint32_t bits = 0;
    int bitCount = 0;

    void Byte(uint8_t value)
    {
        if (out.size() - blockStart > 255) {
            out[blockStart] = 255;
            blockStart = out.size();
            out.push_back(0);
        }
        out.push_back(value);
    }
    void Put(int code, int width)
    {
        bits |= static_cast<uint32_t>(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8) {
            Byte(static_cast<uint8_t>(bits & 0xFF));
            bits >>= 8, bitCount -= 8;
        }
    }
    void Finish()
    {
        if (bitCount > 0) Byte(static_cast<uint8_t>(bits & 0xFF));
        out[blockStart] = static_cast<uint8_t>(out.size() - blockStart - 1);
        if (out[blockStart] != 0) out.push_back(0); // the block terminator
    }
};

static void EmptyRows(int from, int to, int codeBits)
{
    std::fill(Next.begin() + (size_t(from) << codeBits), Next.begin() + (size_t(to) << codeBits), 0);
}

static void CompressLzw(std::vector<uint8_t>& out, const uint8_t* pixels, size_t count, int codeBits)
{
    const int clear = 1 << codeBits, end = clear + 1;
    Next.resize(size_t(LzwCodes) << codeBits);
    CodeWriter writer{out, out.size()};
    out.push_back(0);
    int nextCode = end + 1, width = codeBits + 1;
    EmptyRows(0, nextCode, codeBits);
    // After each code the width grows once the next code to define needs it.
    auto put = [&](int code) {
        writer.Put(code, width);
        if (nextCode >= (1 << width) && width < LzwMaxBits) ++width;
    };
    put(clear);
    uint16_t* const next = Next.data(); // a local: the bytes written could alias the vector's own
    int current = pixels[0];
    for (size_t i = 1; i < count; ++i) {
        const int pixel = pixels[i];
        uint16_t& longer = next[size_t(current) << codeBits | size_t(pixel)];
        if (longer != 0) {
            current = longer;
            continue;
        }
        put(current);
        if (nextCode >= LzwCodes - 1) {
            put(clear);
            nextCode = end + 1, width = codeBits + 1;
            EmptyRows(0, nextCode, codeBits);
        } else {
            longer = static_cast<uint16_t>(nextCode);
            EmptyRows(nextCode, nextCode + 1, codeBits);
            ++nextCode;
        }
        current = pixel;
    }
    put(current);
    put(end);
    writer.Finish();
}

// ---------------------------------------------------------------------------
// Public functions (gif_encode.h)
// ---------------------------------------------------------------------------
int GifCodeBitsFor(int highest)
{
    int bits = 2;
    while (bits < 8 && highest >= (1 << bits)) ++bits;
    return bits;
}

void AppendGifHeader(std::vector<uint8_t>& out, int width, int height, const GifColour* colours, int count)
{
    const int tableBits = std::max(1, GifCodeBitsFor(count - 1) - (count <= 2 ? 1 : 0));
    const uint8_t start[] = {'G', 'I', 'F', '8', '9', 'a'};
    out.insert(out.end(), start, start + sizeof start);
    AppendWord(out, width);
    AppendWord(out, height);
    out.push_back(static_cast<uint8_t>(0x80 | (tableBits - 1) << 4 | (tableBits - 1))); // a global table
    out.push_back(0);                                                                   // background colour
    out.push_back(0);                                                                   // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const GifColour c = i < count ? colours[i] : GifColour{0, 0, 0};
        out.insert(out.end(), {c.red, c.green, c.blue});
    }
    // Loop count 0, for ever, in the application block viewers honour.
    const uint8_t loop[] = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                            'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
    out.insert(out.end(), loop, loop + sizeof loop);
}

void AppendGifFrame(std::vector<uint8_t>& out, const GifFrame& frame)
{
    const bool transparent = frame.transparent != GifNoTransparency;
    const uint8_t keep = 1 << 2; // disposal: the frame stays under the next
    out.insert(out.end(), {0x21, 0xF9, 4, static_cast<uint8_t>(keep | (transparent ? 1 : 0))});
    AppendWord(out, std::clamp(frame.delayCs, 0, GifMaxDelayCs));
    out.insert(out.end(), {static_cast<uint8_t>(transparent ? frame.transparent : 0), 0});
    out.push_back(0x2C);
    AppendWord(out, frame.left);
    AppendWord(out, frame.top);
    AppendWord(out, frame.width);
    AppendWord(out, frame.height);
    out.push_back(0); // no table of its own, not interlaced
    out.push_back(static_cast<uint8_t>(frame.codeBits));
    CompressLzw(out, frame.pixels, size_t(frame.width) * size_t(frame.height), frame.codeBits);
}

void AppendGifTrailer(std::vector<uint8_t>& out)
{
    out.push_back(0x3B);
}
