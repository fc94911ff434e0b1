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
//
// Usage: xwd_check --fill LEFT TOP WIDTH HEIGHT DUMP.xwd EXPECTED.png: the
// dump must show EXPECTED.png (a 640 x 480 screen) scaled sharp to WIDTH x
// HEIGHT at LEFT, TOP exactly as the window device draws it (scaling.h), and
// every other pixel of the dump black (a full screen's bars). Exit 0 when it
// does, 1 when not (the first difference named), 2 when a file cannot be
// read.
// Depends on libpng and the window devices' scaling (platform/window/).

#include <png.h>

#include "platform/window/scaling.h"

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

static bool ReadScreenPng(const char* path, std::vector<unsigned char>& rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width != 640 || image.height != 480) {
        png_image_free(&image);
        return false;
    }
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return true;
    png_image_free(&image);
    return false;
}

static int CheckFill(int argc, char** argv)
{
    Dump dump;
    std::vector<unsigned char> screen;
    if (argc != 8 || !ReadDump(argv[6], dump) || !ReadScreenPng(argv[7], screen)) {
        std::fprintf(stderr,
                     "usage: xwd_check --fill LEFT TOP WIDTH HEIGHT DUMP.xwd EXPECTED.png (640 x 480)\n");
        return 2;
    }
    const long left = std::atol(argv[2]), top = std::atol(argv[3]);
    const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    if (left < 0 || top < 0 || width < 1 || height < 1 || left + width > long{dump.width} ||
        top + height > long{dump.height}) {
        std::fprintf(stderr, "xwd_check: the picture does not lie inside the %ux%u dump\n", dump.width,
                     dump.height);
        return 2;
    }
    const ScaleAxis columns = ScaleAxisFor(640, width, true), rows = ScaleAxisFor(480, height, true);
    std::vector<uint32_t> pixels(screen.size() / 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t{screen[3 * i]} << 16 | uint32_t{screen[3 * i + 1]} << 8 | screen[3 * i + 2];
    auto shown = [&](int sx, int sy) { return pixels[size_t(sy) * 640 + sx]; };
    auto across = [&](int sy, int tx) { // one screen row at picture column tx
        const uint32_t a = shown(columns.first[tx], sy), b = shown(columns.second[tx], sy);
        return columns.weight[tx] == 0 ? a : MixPixels(a, b, columns.weight[tx]);
    };
    long differing = 0;
    for (uint32_t y = 0; y < dump.height; ++y)
        for (uint32_t x = 0; x < dump.width; ++x) {
            const long tx = long(x) - left, ty = long(y) - top;
            uint32_t expected = 0;
            if (tx >= 0 && ty >= 0 && tx < width && ty < height) {
                const uint32_t a = across(rows.first[ty], int(tx)), b = across(rows.second[ty], int(tx));
                expected = rows.weight[ty] == 0 ? a : MixPixels(a, b, rows.weight[ty]);
            }
            const unsigned char* p = &dump.rgb[3 * (size_t(y) * dump.width + x)];
            const uint32_t seen = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
            if (seen != expected && differing++ == 0)
                std::fprintf(stderr, "xwd_check: desktop pixel %u,%u is %06x, not %06x\n", x, y, seen,
                             expected);
        }
    std::printf("xwd_check: %dx%d picture at %ld,%ld, %ld pixels differ\n", width, height, left, top,
                differing);
    return differing == 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--screen") == 0) return WriteScreen(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--fill") == 0) return CheckFill(argc, argv);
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
