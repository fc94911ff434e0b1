// font_picture: the whole built-in font in one picture (docs/font.png),
// drawn by OutTextXY as every screen draws text. A row for each block of
// 32 code points that has a glyph, headed by its first code point, the
// glyphs 4 pixels apart; below them lines of running text of each script,
// where spacing and accents are judged. "font_picture FILE [SCALE]": SCALE
// (1 to 8) enlarges every pixel to a square, for looking at the glyphs.
//
// Depends on the graphics service, its PNG writer, the headless device,
// utf8.h and the font (platform/internal).
#include "font.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "platform/utf8.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Margin = 4, Pitch = 12, LabelWidth = 7 * 8;

// Lines of running text; every character in them has a glyph.
const char* const Samples[] = {
    "Die Gr\xC3\xB6\xC3\x9F"
    "e \xC3\x84nderung \xE2\x80\x9E"
    "D\xC3\xA4mpfung\xE2\x80\x9C \xC3\x9C"
    "ber "
    "Stra\xC3\x9F"
    "e",
    "\xC2\xBFQu\xC3\xA9 pas\xC3\xB3? \xC2\xA1Se\xC3\xB1"
    "al! \xC3\x89t\xC3\xA9 \xC3\x80 l\xE2\x80\x99"
    "\xC3\xA9"
    "cran \xC2\xAB"
    "fr\xC3\xA9quence\xC2\xBB \xC3\x87"
    "a",
    "Pr\xC4\x99"
    "dko\xC5\x9B\xC4\x87 \xC5\x81\xC3\xB3"
    "d\xC5\xBA \xC5\xBB\xC3\xB3\xC5\x82w \xC4\x9E"
    "ra"
    "\xC4\x9F"
    "\xC4\xB1 \xC4\xB0zmir \xC5\x9E"
    "ek\xC3\xA7"
    "e",
    "\xD0\xA1\xD0\xBA\xD0\xBE\xD1\x80\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C \xD0\x81\xD0\xB6 "
    "\xD0\xA9\xD0\xB8\xD1\x82 \xD2\x90\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xBA \xD1\x97\xD1\x94 "
    "\xD0\x99\xD0\xBE\xD0\xB4",
    "\xCE\xA4\xCE\xB1\xCF\x87\xCF\x8D\xCF\x84\xCE\xB7\xCF\x84\xCE\xB1 \xCE\x8F\xCF\x81\xCE\xB1 "
    "\xCE\x86\xCE\xBB\xCE\xBC\xCE\xB1 \xCE\xB8\xCE\xB5\xCF\x8E\xCF\x81\xCE\xB7\xCE\xBC\xCE\xB1 "
    "\xCE\x90\xCE\xB0",
    "\xC3\x96"
    "ffnen \xC3\xB6"
    "ffnen \xC3\x93"
    "d \xC3\xB3"
    "d \xC3\x9C"
    "ber \xC3\xBC"
    "ber",
    "\xC3\x84\xC3\xA4 \xC3\x89\xC3\xA9 \xC3\x86\xC3\xA6 \xC5\x92\xC5\x93 \xC3\x87\xC3\xA7 \xC3\x91\xC3\xB1 "
    "\xC5\x90\xC5\x91",
    "m = 1,5 kg \xC2\xB7 x\xC2\xB2 \xE2\x88\x92"
    "3 \xE2\x80\x93 4\xE2\x80\x94"
    "5 20\xC2\xB0"
    "C 3\xC2\xA0"
    "s "
    "9\xE2\x82\xAC \xE2\x80\x98"
    "a\xE2\x80\x99 \xE2\x80\x9A"
    "b\xE2\x80\x98\xE2\x80\xA6",
};

std::string Character(char32_t code)
{
    std::string text;
    Utf8Append(text, code);
    return text;
}

// Draws the picture; its height.
int Draw()
{
    int y = Margin;
    for (int i = 0; i < GlyphCount();) {
        const char32_t block = GlyphCode(i) & ~char32_t{31};
        char label[16];
        std::snprintf(label, sizeof label, "%04X", static_cast<unsigned>(block));
        SetColor(7);
        OutTextXY(Margin, static_cast<int16_t>(y), label);
        SetColor(15);
        for (; i < GlyphCount() && (GlyphCode(i) & ~char32_t{31}) == block; ++i) {
            const int x = Margin + LabelWidth + static_cast<int>(GlyphCode(i) - block) * Pitch;
            OutTextXY(static_cast<int16_t>(x), static_cast<int16_t>(y), Character(GlyphCode(i)).c_str());
        }
        y += Pitch;
    }
    y += Pitch / 2;
    for (const char* sample : Samples) {
        OutTextXY(Margin, static_cast<int16_t>(y), sample);
        y += Pitch;
    }
    return y + Margin - (Pitch - 8);
}

} // namespace

int main(int argc, char** argv)
{
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if ((argc != 2 && argc != 3) || scale < 1 || scale > 8) {
        std::fprintf(stderr, "usage: font_picture FILE [SCALE 1..8]\n");
        return 2;
    }
    HeadlessReset();
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    const int width = 2 * Margin + LabelWidth + 32 * Pitch - (Pitch - 8), height = Draw();
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            pixels.push_back(SurfacePixels()[(y / scale) * SurfaceWidth + x / scale]);
    std::string error;
    if (!WritePalettePng(argv[1], pixels.data(), width * scale, height * scale, error)) {
        std::fprintf(stderr, "font_picture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
