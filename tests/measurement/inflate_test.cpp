// inflate_test.cpp: the deflate decoder on streams of each block type (made
// by zlib), and on streams that are cut short, damaged or unpack too large.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/measurement/inflate.h"

namespace {

// Feeds raw deflate streams to InflateRaw, whole ones for their text and faulty ones for their
// message. The streams declared at the top serve both tests: the first unpacks them whole, the
// second cuts them short. Inflate passes the bytes on, hands the success flag and the message back
// through references and returns the text.
const std::vector<unsigned char> Stored = {0x01, 0x08, 0x00, 0xf7, 0xff, 0x74, 0x2c,
                                           0x78, 0x0a, 0x30, 0x2c, 0x31, 0x0a};
const std::vector<unsigned char> Fixed = {0x4b, 0x4c, 0x4a, 0x4e, 0x44, 0x42, 0x0a, 0x25,
                                          0x3a, 0x15, 0x0a, 0x06, 0x7a, 0xa6, 0x00};

std::string Inflate(const std::vector<unsigned char>& data, size_t limit, bool& good, std::string& why)
{
    std::string out;
    good = InflateRaw(data.data(), data.size(), limit, out, why);
    return out;
}

TEST(Inflate, StoredAndFixedBlocksUnpack)
{
    bool good = false;
    std::string why;
    EXPECT_EQ(Inflate(Stored, 100, good, why), "t,x\n0,1\n");
    EXPECT_TRUE(good) << why;
    EXPECT_EQ(Inflate(Fixed, 100, good, why), "abcabcabcabcabc t,x 0.5"); // back references too
    EXPECT_TRUE(good) << why;
}

TEST(Inflate, FaultsAreReportedNotReadPast)
{
    const struct {
        std::vector<unsigned char> data;
        // The last case gives 8 of the 15 bytes of Fixed with a limit of 10. That input is cut
        // short too, so the decoder must meet the limit before it runs out of bytes.
        size_t limit;
        const char* why;
    } cases[] = {
        {{}, 100, "ends early"},
        {std::vector<unsigned char>(Fixed.begin(), Fixed.begin() + 6), 100, "ends early"},
        {std::vector<unsigned char>(Stored.begin(), Stored.begin() + 8), 100, "ends early"},
        {{0x01, 0x08, 0x00, 0xf7, 0xfe}, 100, "does not match"},
        {{0x07}, 100, "bad block type"},
        {{0x4b, 0x4c, 0x4a, 0x4e, 0x44, 0x42, 0x0a, 0x25}, 10, "limit"},
    };
    for (const auto& c : cases) {
        // Starts as true, so a false afterwards can only come from the decoder.
        bool good = true;
        std::string why;
        Inflate(c.data, c.limit, good, why);
        EXPECT_FALSE(good) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

} // namespace
