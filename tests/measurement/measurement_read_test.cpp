// measurement_read_test.cpp: the samples of data/samples/ read (every
// phyphox form, its zip, Tracker, a table in centimetres), the choice of the
// column, the encodings, and each fault of a file named with its row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/measurement/measurement.h"

namespace {

// Reads measurements from sample files and from tables built in memory, and checks the chosen
// column, its quantity, the values in SI units and the wording of each fault. Sample files go
// through ReadMeasurementFile, while Read hands bytes to ReadMeasurement under the made-up name
// m.csv, which is why the expected messages start with it. Swing supplies a valid table that the
// tests then re-encode, shorten or spoil in one place. An empty column name leaves the choice of
// column to the reader.
std::string Sample(const char* name)
{
    return std::string(PENDRAVIK_SAMPLES) + "/" + name;
}

bool Read(const std::string& bytes, Measurement& out, std::string& why, const std::string& column = "")
{
    return ReadMeasurement("m.csv", bytes, column, out, why);
}

// A table of n rows "t<sep>x" of a swing of period 1 s, 20 samples a second.
std::string Swing(int n, const char* header = "t,x", char separator = ',')
{
    std::string text = std::string(header) + "\n";
    for (int i = 0; i < n; ++i) {
        char row[64];
        // Row 0 is always 0.000 and 1.000000, so the first value read equals the unit's scale. The
        // length decides what a fit can use: 40 rows span 1.95 periods, 25 rows only 1.2.
        std::snprintf(row, sizeof row, "%.3f%c%.6f\n", i * 0.05, separator, std::cos(2 * M_PI * i * 0.05));
        text += row;
    }
    return text;
}

TEST(MeasurementRead, EveryPhyphoxFormReadsTheSameAcceleration)
{
    Measurement first;
    std::string why;
    ASSERT_TRUE(ReadMeasurementFile(Sample("phyphox_spring_comma.csv"), "", first, why)) << why;
    EXPECT_EQ(first.column, "Acceleration y (m/s^2)"); // the axis that swings
    EXPECT_EQ(first.quantity, Quantity::Acceleration);
    // Times count from the first sample; the file's own first time is kept in startTime.
    EXPECT_EQ(first.times[0], 0);
    EXPECT_NEAR(first.startTime, 0.0123, 1e-12);
    EXPECT_EQ(first.columns.size(), 3u);
    for (const char* name :
         {"phyphox_spring_tab.csv", "phyphox_spring_semicolon.csv", "phyphox_spring_tab_decimal_comma.csv",
          "phyphox_spring_semicolon_decimal_comma.csv", "phyphox_spring.zip"}) {
        Measurement read;
        ASSERT_TRUE(ReadMeasurementFile(Sample(name), "", read, why)) << why;
        // The comparison is exact, so a decimal comma must give the very same numbers as a decimal
        // point.
        EXPECT_EQ(read.values, first.values) << name;
        EXPECT_EQ(read.times, first.times) << name;
    }
    Measurement z;
    // The column is asked for without its unit and still found, though its full name includes the
    // unit.
    ASSERT_TRUE(ReadMeasurementFile(Sample("phyphox_spring.zip"), "Acceleration z", z, why)) << why;
    EXPECT_EQ(z.column, "Acceleration z (m/s^2)");
    EXPECT_EQ(z.skippedRows, 1); // its NaN cell
    EXPECT_EQ(z.file, Sample("phyphox_spring.zip") + " (Raw Data.csv)");
}

TEST(MeasurementRead, TrackerAndUnitsInTheHeader)
{
    Measurement tracker, sensor, velocity;
    std::string why;
    ASSERT_TRUE(ReadMeasurementFile(Sample("tracker_mass_a.txt"), "", tracker, why)) << why;
    EXPECT_EQ(tracker.column, "x"); // y only shakes with the noise
    EXPECT_EQ(tracker.quantity, Quantity::Position);
    EXPECT_EQ(tracker.times.size(), 300u);
    ASSERT_TRUE(ReadMeasurementFile(Sample("sensor_drag_cm.csv"), "", sensor, why)) << why;
    EXPECT_EQ(sensor.column, "x (cm)");
    // The header says centimetres and the values are kept in metres, so this stands for 19.979 cm.
    EXPECT_DOUBLE_EQ(sensor.values[0], 0.19979);
    ASSERT_TRUE(ReadMeasurementFile(Sample("sensor_drag_cm.csv"), "v", velocity, why)) << why;
    EXPECT_EQ(velocity.quantity, Quantity::Velocity);
    EXPECT_DOUBLE_EQ(velocity.values[0], 0.0037);

    const struct {
        const char* header;
        Quantity quantity;
        // What one unit of the column is in SI units, such as 9.80665 m/s^2 for 1 g.
        double scale;
    } units[] = {
        {"Time (ms);Position (mm)", Quantity::Position, 0.001},
        {"t\ty [m]", Quantity::Position, 1},
        {"time,a_x (g)", Quantity::Acceleration, 9.80665},
        {"t,v (cm/s)", Quantity::Velocity, 0.01},
        {"\"Time (s)\",\"Linear Acceleration x (m/s\xc2\xb2)\"", Quantity::Acceleration, 1},
    };
    for (const auto& u : units) {
        const std::string header = u.header;
        // The rows must be parted by the same character as the header, so it is taken from the
        // header: a semicolon first, then a tab, otherwise a comma.
        const char separator = header.find(';') != std::string::npos    ? ';'
                               : header.find('\t') != std::string::npos ? '\t'
                                                                        : ',';
        Measurement read;
        ASSERT_TRUE(Read(Swing(40, u.header, separator), read, why)) << u.header << ": " << why;
        EXPECT_EQ(read.quantity, u.quantity) << u.header;
        EXPECT_DOUBLE_EQ(read.values[0], u.scale) << u.header;
    }
    Measurement ms;
    ASSERT_TRUE(Read(Swing(40, "Time (ms);Position (mm)", ';'), ms, why));
    // The second row's time is 0.050 ms, which is 0.00005 s.
    EXPECT_DOUBLE_EQ(ms.times[1], 0.00005);
}

TEST(MeasurementRead, TextInUtf16OrWithAMarkIsRead)
{
    const std::string text = Swing(40);
    std::string le = "\xff\xfe", be = "\xfe\xff", bare;
    // The text is plain ASCII, so UTF-16 only adds a zero byte to each character, after it in
    // little-endian order and before it in big-endian. The bare form has no mark, which leaves the
    // zero bytes as the only sign of its encoding.
    for (char c : text) le += c, le += '\0', be += '\0', be += c, bare += c, bare += '\0';
    for (const std::string& bytes : {std::string("\xef\xbb\xbf") + text, le, be, bare}) {
        Measurement read;
        std::string why;
        ASSERT_TRUE(Read(bytes, read, why)) << why;
        EXPECT_EQ(read.times.size(), 40u);
    }
}

TEST(MeasurementRead, RowsWithoutNumbersAreSkippedAndCounted)
{
    std::string text = Swing(40);
    // Four lines go in before the row of 0.100 s, but the blank one does not count as skipped,
    // hence 3.
    text.insert(text.find("0.100"), "0.075,NaN\n\"n/a\",0.5\n0.08,x\n\n");
    Measurement read;
    std::string why;
    ASSERT_TRUE(Read(text, read, why)) << why;
    EXPECT_EQ(read.times.size(), 40u);
    EXPECT_EQ(read.skippedRows, 3);
}

TEST(MeasurementRead, FaultsNameTheFileTheRowAndWhatWasWrong)
{
    std::string falling = Swing(40), equal = Swing(40);
    // Rows count from 1 with the header as row 1, so 0.150 s is in row 5. The comma in the search
    // ties the match to a time cell, and only the five digits and point before it are replaced.
    falling.replace(falling.find("0.150,"), 5, "0.010"); // line 5
    equal.replace(equal.find("0.150,"), 5, "0.100");
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "m.csv: the file is empty"},
        {"x,y\n1,2\n3,4\n", "m.csv: no time column"},
        {"1,2\n3,4\n", "m.csv, row 1: numbers where a header"},
        {"just one line of words\n", "m.csv: no time column"}, // words apart by blanks: a header
        {std::string("\x7f"
                     "ELF\x02\x01\x01\x00",
                     8) +
             "junk",
         "m.csv: binary data, not a table of text (byte 5)"},
        {falling, "m.csv, row 5: the time 0.01 s is not after 0.1 s of row 4"},
        {equal, "m.csv, row 5: the time 0.1 s is not after 0.1 s of row 4"},
        {Swing(19), "m.csv: 19 samples of 'x', fewer than the 20 a fit needs"},
        {Swing(1), "m.csv: 1 sample of 'x', fewer than the 20 a fit needs"},
        {Swing(25), "m.csv: 'x' swings less than one and a half times"},
        {"t,mass (kg)\n0,1\n1,2\n", "m.csv: no column of position, velocity or acceleration"},
        {"t (h),x\n0,1\n1,2\n", "m.csv: the time column's unit 'h' is not s, ms or min"},
    };
    for (const auto& c : cases) {
        Measurement kept;
        // A marker that must survive the failed read, since a fault may not touch the caller's
        // measurement.
        kept.file = "kept";
        std::string why;
        EXPECT_FALSE(Read(c.bytes, kept, why)) << c.why;
        // Looks for the text at position 0 only, so the message must start with it and may go on
        // after it.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.why << " <- " << why;
        EXPECT_EQ(kept.file, "kept"); // nothing else changes
    }
    Measurement read;
    std::string why;
    EXPECT_FALSE(Read(Swing(40), read, why, "z"));
    EXPECT_EQ(why, "m.csv: no column named 'z'");
    // The column exists and is asked for by name, but pixels are no unit of a known quantity.
    EXPECT_FALSE(Read(Swing(40, "t,x (px)"), read, why, "x"));
    EXPECT_NE(why.find("is no position, velocity or acceleration"), std::string::npos) << why;
}

TEST(MeasurementRead, AFileAboveTheLimitIsRefusedUnread)
{
    const std::string path = testing::TempDir() + "/huge.csv";
    {
        std::ofstream(path) << "t,x\n";
    }
    // One byte above the limit. The file has to exist before it can be resized, so it is written
    // and closed first.
    std::filesystem::resize_file(path, MeasurementSizeLimit + 1); // sparse: nothing to write
    Measurement read;
    std::string why;
    EXPECT_FALSE(ReadMeasurementFile(path, "", read, why));
    EXPECT_EQ(why, path + ": larger than 100 MB, the limit of a measurement");
    EXPECT_FALSE(ReadMeasurementFile(testing::TempDir() + "/none.csv", "", read, why));
    EXPECT_NE(why.find("cannot be opened"), std::string::npos);
    // The checks above do not end the test when they fail, so the file is removed in that case
    // too.
    std::filesystem::remove(path);
}

TEST(MeasurementRead, DamagedZipsAreNamed)
{
    std::ifstream in(Sample("phyphox_spring.zip"), std::ios::binary);
    const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A zip keeps its directory at the end. The first case cuts that end off; the second keeps it
    // but drops bytes before it, so the positions recorded there no longer fit.
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {zip.substr(0, zip.size() / 2), "m.csv: a zip file without its directory"},
        {zip.substr(0, 40) + zip.substr(zip.size() - 300), "m.csv: a zip file whose directory is damaged"},
    };
    for (const auto& c : cases) {
        Measurement read;
        std::string why;
        EXPECT_FALSE(Read(c.bytes, read, why));
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
    std::string flipped = zip;
    // The exclusive or with a nonzero value is sure to change the byte.
    flipped[200] = char(flipped[200] ^ 0x55); // inside the deflated data of Raw Data.csv
    Measurement read;
    std::string why;
    EXPECT_FALSE(Read(flipped, read, why));
    // Only the start is checked: the fault must name both the zip and the file inside it.
    EXPECT_EQ(why.rfind("m.csv (Raw Data.csv): ", 0), 0u) << why;
}

} // namespace
