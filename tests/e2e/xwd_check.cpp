// xwd_check.cpp: turns an X window dump (xwd) into a PNG and checks that it
// shows the time graphs: pixels of the position curve (light green) and of
// the velocity curve (light red) are present.
//
// Usage: xwd_check DUMP.xwd OUT.png. Exit 0 when the graphs are seen, 1 when
// not, 2 when the dump cannot be read.
//
// Usage: xwd_check --screen LEFT TOP SCALE DUMP.xwd OUT.png: the program's
// 640 x 480 screen as the window shows it, its top left pixel at LEFT, TOP
// of the desktop and every pixel SCALE desktop pixels wide, into OUT.png (one
// desktop pixel from the middle of each), for png_compare against a replay
// shot. Exit 0 when written, 2 when the dump cannot be read or is too small.
// Depends on libpng.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

static bool WriteRgbPng(const char* path, uint32_t width, uint32_t height,
                        const std::vector<unsigned char>& rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr)) return true;
    std::fprintf(stderr, "xwd_check: %s: %s\n", path, image.message);
    return false;
}

static int WriteScreen(int argc, char** argv)
{
    Dump dump;
    if (argc != 7 || !ReadDump(argv[5], dump)) {
        std::fprintf(stderr, "usage: xwd_check --screen LEFT TOP SCALE DUMP.xwd OUT.png\n");
        return 2;
    }
    const long left = std::atol(argv[2]), top = std::atol(argv[3]), scale = std::atol(argv[4]);
    const long width = 640, height = 480;
    if (scale < 1 || left < 0 || top < 0 || left + width * scale > long{dump.width} ||
        top + height * scale > long{dump.height}) {
        std::fprintf(stderr, "xwd_check: the screen does not lie inside the %ux%u dump\n", dump.width,
                     dump.height);
        return 2;
    }
    std::vector<unsigned char> rgb;
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x) {
            const size_t at =
                3 * (size_t(top + y * scale + scale / 2) * dump.width + size_t(left + x * scale + scale / 2));
            rgb.insert(rgb.end(), &dump.rgb[at], &dump.rgb[at + 3]);
        }
    return WriteRgbPng(argv[6], width, height, rgb) ? 0 : 2;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--screen") == 0) return WriteScreen(argc, argv);
    Dump dump;
    if (argc != 3 || !ReadDump(argv[1], dump)) {
        std::fprintf(stderr, "usage: xwd_check DUMP.xwd OUT.png (a 24- or 32-bit dump)\n");
        return 2;
    }
    WriteRgbPng(argv[2], dump.width, dump.height, dump.rgb);
    const bool seen = Contains(dump, 85, 255, 85) && Contains(dump, 255, 85, 85);
    std::printf("xwd_check: %ux%u, graphs %s\n", dump.width, dump.height, seen ? "seen" : "NOT seen");
    return seen ? 0 : 1;
}
