// measurement.h: a measured motion read from a file: phyphox's CSV exports
// (comma, tab or semicolon between cells, a decimal point or comma) and the
// zip of a whole phyphox experiment, Tracker's exported data, and any CSV
// or TSV with a header naming a time column and a column of position,
// velocity or acceleration, units in the header converted to SI.
//
// Depends on: zip_read.h; nothing else but the standard library.
//
// A file is read whole or refused whole: on any fault the caller's
// measurement is left as it was and the reason names the file, the row
// (the line of the file, counting from 1) and what was wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a motion column measures.
enum class Quantity { Position, Velocity, Acceleration };

constexpr size_t MeasurementSizeLimit = 100u * 1024u * 1024u; // bytes of a file, or of a zip's entry unpacked
constexpr size_t MinimumSamples = 20;

struct Measurement {
    std::string file;   // the file's name as given (for messages)
    std::string column; // the motion column read, as its header names it
    Quantity quantity = Quantity::Position;
    std::vector<double> times;        // s, from the first sample: times[0] = 0, increasing
    std::vector<double> values;       // SI: m, m/s or m/s^2
    std::vector<std::string> columns; // every motion column of the table, for a choice
    double startTime = 0;             // the first sample's time in the file (s)
    int skippedRows = 0;              // rows without a number in the time or the motion column
};

const char* QuantityName(Quantity quantity); // "position", "velocity", "acceleration"
const char* QuantityUnit(Quantity quantity); // "m", "m/s", "m/s^2"

// Reads the measurement from a file's bytes. `column` empty: the motion
// column chosen by name and unit (position before velocity before
// acceleration; of several, the one that oscillates most); else the column
// of that name (its header, its name without the unit, in any case).
bool ReadMeasurement(const std::string& file, const std::string& bytes, const std::string& column,
                     Measurement& measurement, std::string& why);
// The same from the file of that path, refused unread above MeasurementSizeLimit.
bool ReadMeasurementFile(const std::string& path, const std::string& column, Measurement& measurement,
                         std::string& why);
