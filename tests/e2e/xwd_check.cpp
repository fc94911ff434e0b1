// xwd_check.cpp: turns an X window dump (xwd) into a PNG and checks that it
// shows the time graphs: pixels of the position curve (light green) and of
// the velocity curve (light red) are present.
//
// Usage: xwd_check DUMP.xwd OUT.png. Exit 0 when the graphs are seen, 1 when
// not, 2 when the dump cannot be read. Depends on libpng.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

struct Dump {
    uint32_t width = 0, height = 0;
    std::vector<unsigned char> rgb; // 3 bytes a pixel, rows from the top
};

static uint32_t BigEndian32(const unsigned char* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

static unsigned Shift(uint32_t mask)
{
    unsigned shift = 0;
    while (mask != 0 && (mask & 1u) == 0) mask >>= 1, ++shift;
    return shift;
}

// Header fields (32 bits each, big-endian): 0 header size, 4 width, 5 height,
// 7 byte order, 11 bits a pixel, 12 bytes a line, 14..16 colour masks,
// 19 colour map entries (12 bytes each, after the header).
static bool ReadDump(const char* path, Dump& dump)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), {}};
    if (data.size() < 100) return false;
    uint32_t field[25];
    for (int i = 0; i < 25; ++i) field[i] = BigEndian32(&data[4 * i]);
    const uint32_t bytesPerPixel = field[11] / 8, bytesPerLine = field[12];
    if (bytesPerPixel != 3 && bytesPerPixel != 4) return false;
    dump.width = field[4];
    dump.height = field[5];
    const size_t start = size_t{field[0]} + 12 * size_t{field[19]};
    if (data.size() < start + size_t{bytesPerLine} * dump.height) return false;
    const bool littleEndian = field[7] == 0;
    dump.rgb.clear();
    for (uint32_t y = 0; y < dump.height; ++y) {
        for (uint32_t x = 0; x < dump.width; ++x) {
            const unsigned char* p = &data[start + size_t{y} * bytesPerLine + size_t{x} * bytesPerPixel];
            uint32_t value = 0;
            for (uint32_t b = 0; b < bytesPerPixel; ++b)
                value |= uint32_t{p[b]} << (8 * (littleEndian ? b : bytesPerPixel - 1 - b));
            for (int c = 0; c < 3; ++c)
                dump.rgb.push_back(
                    static_cast<unsigned char>((value & field[14 + c]) >> Shift(field[14 + c])));
        }
    }
    return true;
}

static bool Contains(const Dump& dump, unsigned char r, unsigned char g, unsigned char b)
{
    for (size_t at = 0; at + 2 < dump.rgb.size(); at += 3)
        if (dump.rgb[at] == r && dump.rgb[at + 1] == g && dump.rgb[at + 2] == b) return true;
    return false;
}

int main(int argc, char** argv)
{
    Dump dump;
    if (argc != 3 || !ReadDump(argv[1], dump)) {
        std::fprintf(stderr, "usage: xwd_check DUMP.xwd OUT.png (a 24- or 32-bit dump)\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = dump.width;
    image.height = dump.height;
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, argv[2], 0, dump.rgb.data(), 0, nullptr))
        std::fprintf(stderr, "xwd_check: %s: %s\n", argv[2], image.message);
    const bool seen = Contains(dump, 85, 255, 85) && Contains(dump, 255, 85, 85);
    std::printf("xwd_check: %ux%u, graphs %s\n", dump.width, dump.height, seen ? "seen" : "NOT seen");
    return seen ? 0 : 1;
}
