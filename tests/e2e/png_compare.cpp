// png_compare.cpp: compares two PNG pictures pixel for pixel (as RGB), so
// that a golden picture survives a change of the compressor's bytes.
//
// Usage: png_compare EXPECTED ACTUAL. Exit 0 when equal, 1 when they differ
// (sizes or pixels; the first difference is named), 2 when a file cannot
// be read. Depends on libpng.
#include <png.h>

#include <cstdio>
#include <vector>

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;
};

static bool ReadPicture(const char* path, Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "png_compare: %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "png_compare: %s: %s\n", path, image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

static long CountDifferences(const Picture& a, const Picture& b, unsigned& firstX, unsigned& firstY)
{
    long count = 0;
    for (unsigned y = 0; y < a.height; ++y) {
        for (unsigned x = 0; x < a.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 3;
            if (a.rgb[at] == b.rgb[at] && a.rgb[at + 1] == b.rgb[at + 1] && a.rgb[at + 2] == b.rgb[at + 2])
                continue;
            if (count++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    return count;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_compare EXPECTED ACTUAL\n");
        return 2;
    }
    Picture expected, actual;
    if (!ReadPicture(argv[1], expected) || !ReadPicture(argv[2], actual)) return 2;
    if (expected.width != actual.width || expected.height != actual.height) {
        std::fprintf(stderr, "png_compare: %s is %ux%u, %s is %ux%u\n", argv[1], expected.width,
                     expected.height, argv[2], actual.width, actual.height);
        return 1;
    }
    unsigned x = 0, y = 0;
    const long differing = CountDifferences(expected, actual, x, y);
    if (differing == 0) return 0;
    std::fprintf(stderr, "png_compare: %ld pixels differ, the first at (%u, %u)\n", differing, x, y);
    return 1;
}
