// measurement_read.cpp: a measurement's file read into a Measurement (see
// measurement.h): the text decoded (UTF-8 with or without its mark,
// UTF-16 either way round), the cell separator and the decimal mark found,
// the header's columns named and their units converted, the rows read.
//
// Depends on: zip_read.h, signal.h, the decimal numbers (toolkit/decimal/),
// the translation (its faults in the user's language).
#include "app/measurement/measurement.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "app/measurement/signal.h"
#include "app/measurement/zip_read.h"
#include "toolkit/decimal/decimal_number.h"
#include "toolkit/translation/translation.h"

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
struct Line {
    int number; // in the file, from 1
    std::string text;
};

// A column of the header: its cell, the name without the unit, the unit.
struct Column {
    std::string header, name, unit;
    bool motion = false;
    Quantity quantity = Quantity::Position;
    double scale = 1; // to SI
};

struct UnitRule {
    const char* unit;
    Quantity quantity;
    double scale;
};

static const UnitRule Units[] = {
    {"m", Quantity::Position, 1},
    {"cm", Quantity::Position, 0.01},
    {"mm", Quantity::Position, 0.001},
    {"km", Quantity::Position, 1000},
    {"m/s", Quantity::Velocity, 1},
    {"cm/s", Quantity::Velocity, 0.01},
    {"mm/s", Quantity::Velocity, 0.001},
    {"km/h", Quantity::Velocity, 1 / 3.6},
    {"m/s^2", Quantity::Acceleration, 1},
    {"m/s2", Quantity::Acceleration, 1},
    {"cm/s^2", Quantity::Acceleration, 0.01},
    {"cm/s2", Quantity::Acceleration, 0.01},
    {"mm/s^2", Quantity::Acceleration, 0.001},
    {"mm/s2", Quantity::Acceleration, 0.001},
    {"g", Quantity::Acceleration, 9.80665},
};

struct NameRule {
    const char* name; // a whole name, or a first word followed by a blank or '_'
    Quantity quantity;
};

static const NameRule Names[] = {
    {"x", Quantity::Position},
    {"y", Quantity::Position},
    {"z", Quantity::Position},
    {"position", Quantity::Position},
    {"displacement", Quantity::Position},
    {"distance", Quantity::Position},
    {"v", Quantity::Velocity},
    {"vx", Quantity::Velocity},
    {"vy", Quantity::Velocity},
    {"vz", Quantity::Velocity},
    {"velocity", Quantity::Velocity},
    {"speed", Quantity::Velocity},
    {"a", Quantity::Acceleration},
    {"ax", Quantity::Acceleration},
    {"ay", Quantity::Acceleration},
    {"az", Quantity::Acceleration},
    {"acceleration", Quantity::Acceleration},
    {"linear acceleration", Quantity::Acceleration},
};

// Words that make a column something else than one component of the motion.
static const char* const NotMotion[] = {"absolute", "magnitude", "norm",  "|",
                                        "period",   "frequency", "energy"};

// ---------------------------------------------------------------------------
// Local helpers: text
// ---------------------------------------------------------------------------
static std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

static std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

static void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80)
        out.push_back(char(code));
    else if (code < 0x800) {
        out.push_back(char(0xc0 | code >> 6));
        out.push_back(char(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
        out.push_back(char(0xe0 | code >> 12));
        out.push_back(char(0x80 | (code >> 6 & 0x3f)));
        out.push_back(char(0x80 | (code & 0x3f)));
    } else {
        out.push_back(char(0xf0 | code >> 18));
        out.push_back(char(0x80 | (code >> 12 & 0x3f)));
        out.push_back(char(0x80 | (code >> 6 & 0x3f)));
        out.push_back(char(0x80 | (code & 0x3f)));
    }
}

static std::string FromUtf16(const std::string& bytes, size_t start, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        const uint32_t a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
        uint32_t unit = bigEndian ? a << 8 | b : b << 8 | a;
        if (unit >= 0xd800 && unit < 0xdc00 && i + 3 < bytes.size()) {
            const uint32_t c = uint8_t(bytes[i + 2]), d = uint8_t(bytes[i + 3]);
            const uint32_t low = bigEndian ? c << 8 | d : d << 8 | c;
            if (low >= 0xdc00 && low < 0xe000) {
                unit = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
                i += 2;
            }
        }
        AppendUtf8(out, unit);
    }
    return out;
}

// UTF-16 without its mark: text of ASCII characters has every other byte 0.
static bool LooksLikeUtf16(const std::string& bytes, bool& bigEndian)
{
    const size_t n = std::min<size_t>(bytes.size(), 512) & ~size_t(1);
    if (n < 4) return false;
    size_t evenZeros = 0, oddZeros = 0;
    for (size_t i = 0; i < n; i += 2) {
        evenZeros += bytes[i] == 0;
        oddZeros += bytes[i + 1] == 0;
    }
    bigEndian = evenZeros > oddZeros;
    return std::max(evenZeros, oddZeros) * 10 >= n / 2 * 9 && std::min(evenZeros, oddZeros) == 0;
}

// The file's text as UTF-8, or false with a reason for binary data.
static bool DecodeText(const std::string& bytes, std::string& text, std::string& why)
{
    bool bigEndian = false;
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xff && uint8_t(bytes[1]) == 0xfe)
        text = FromUtf16(bytes, 2, false);
    else if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xfe && uint8_t(bytes[1]) == 0xff)
        text = FromUtf16(bytes, 2, true);
    else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xef\xbb\xbf") == 0)
        text = bytes.substr(3);
    else if (LooksLikeUtf16(bytes, bigEndian))
        text = FromUtf16(bytes, 0, bigEndian);
    else
        text = bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = uint8_t(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
            // TRANSLATORS: {1} the place of the first byte that is no text.
            why = Fill(Tr("binary data, not a table of text (byte {1})"), {std::to_string(i + 1)});
            return false;
        }
    }
    return true;
}

static std::vector<Line> SplitLines(const std::string& text)
{
    std::vector<Line> lines;
    int number = 1;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back({number++, text.substr(start, i - start)});
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

// Cells of a line: quotes hold separators, a doubled quote is a quote.
static std::vector<std::string> SplitCells(const std::string& line, char separator)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"')
                cells.back() += '"', ++i;
            else
                quoted = !quoted;
        } else if (!quoted && (separator == ' ' ? c == ' ' || c == '\t' : c == separator)) {
            if (separator == ' ' && Trim(cells.back()).empty()) continue; // runs of blanks
            cells.emplace_back();
        } else
            cells.back() += c;
    }
    for (std::string& cell : cells) cell = Trim(cell);
    if (separator == ' ' && !cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// Tab, then semicolon, then comma, by what the first lines hold outside
// quotes; runs of blanks when none.
static char FindSeparator(const std::vector<Line>& lines)
{
    bool tab = false, semicolon = false, comma = false;
    int looked = 0;
    for (const Line& line : lines) {
        if (Trim(line.text).empty()) continue;
        bool quoted = false;
        for (char c : line.text) {
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            tab |= c == '\t', semicolon |= c == ';', comma |= c == ',';
        }
        if (++looked == 10) break;
    }
    return tab ? '\t' : semicolon ? ';' : comma ? ',' : ' ';
}

// A cell as a number: NaN for "NaN" and for anything that is not a number
// (both are skipped rows). A decimal comma where commas do not separate.
static double CellNumber(std::string cell, char separator)
{
    if (separator != ',') std::replace(cell.begin(), cell.end(), ',', '.');
    const char* first = cell.data();
    const char* last = first + cell.size();
    if (first != last && *first == '+') ++first;
    double value = 0;
    return ReadDecimal(std::string_view(first, size_t(last - first)), value) == DecimalResult::Number ? value
                                                                                                      : NAN;
}

// ---------------------------------------------------------------------------
// Local helpers: columns
// ---------------------------------------------------------------------------
// "Acceleration x (m/s^2)" -> "Acceleration x" and "m/s^2"; also [unit].
static void SplitUnit(Column& column)
{
    std::string header = column.header;
    column.name = header, column.unit = "";
    if (header.empty()) return;
    const char close = header.back();
    const char open = close == ')' ? '(' : close == ']' ? '[' : 0;
    const size_t at = open ? header.rfind(open) : std::string::npos;
    if (at == std::string::npos) return;
    column.name = Trim(header.substr(0, at));
    column.unit = Trim(header.substr(at + 1, header.size() - at - 2));
    // m/s² in UTF-8 or Latin-1, s^-2 and a blank before the power
    for (const char* square : {"\xc2\xb2", "\xb2"})
        for (size_t p; (p = column.unit.find(square)) != std::string::npos;)
            column.unit.replace(p, std::string(square).size(), "^2");
    if (column.unit == "m s^-2" || column.unit == "m*s^-2") column.unit = "m/s^2";
}

static bool IsTimeColumn(const Column& column)
{
    const std::string name = Lower(column.name);
    return name == "t" || name.rfind("time", 0) == 0 || name == "zeit";
}

static bool TimeScale(const Column& column, double& scale)
{
    const std::string unit = column.unit;
    scale = unit.empty() || unit == "s" ? 1 : unit == "ms" ? 0.001 : unit == "min" ? 60 : 0;
    return scale != 0;
}

static bool NameQuantity(const std::string& nameGiven, Quantity& quantity)
{
    const std::string name = Lower(nameGiven);
    for (const char* word : NotMotion)
        if (name.find(word) != std::string::npos) return false;
    for (const NameRule& rule : Names) {
        const std::string ruleName = rule.name;
        if (name == ruleName || (name.rfind(ruleName, 0) == 0 && name.size() > ruleName.size() &&
                                 (name[ruleName.size()] == ' ' || name[ruleName.size()] == '_'))) {
            quantity = rule.quantity;
            return true;
        }
    }
    return false;
}

// Whether the column holds the motion, and how to make it SI: by its unit
// where it has one, else by its name alone.
static void ClassifyColumn(Column& column)
{
    Quantity byName = Quantity::Position;
    const bool named = NameQuantity(column.name, byName);
    if (column.unit.empty()) {
        column.motion = named;
        column.quantity = byName;
        return;
    }
    const std::string name = Lower(column.name);
    for (const char* word : NotMotion)
        if (name.find(word) != std::string::npos) return;
    for (const UnitRule& rule : Units)
        if (column.unit == rule.unit) {
            // "(g)" is also the gram: only where the name says which axis or acceleration
            column.motion = named || std::string(rule.unit) != "g";
            column.quantity = rule.quantity;
            column.scale = rule.scale;
            return;
        }
}

static bool ColumnMatches(const Column& column, const std::string& wanted)
{
    const std::string want = Lower(Trim(wanted));
    return Lower(column.header) == want || Lower(column.name) == want;
}

// How much a column swings: its spread about a straight line through it,
// so that a drift does not count; 0 unless it crosses its centre three
// times (noise crosses too, but spreads little).
static double OscillationScore(const std::vector<double>& times, const std::vector<double>& values)
{
    const size_t n = values.size();
    if (n < 3) return 0;
    const double tMean = Mean(times), yMean = Mean(values);
    double stt = 0, sty = 0;
    for (size_t i = 0; i < n; ++i) {
        stt += (times[i] - tMean) * (times[i] - tMean);
        sty += (times[i] - tMean) * (values[i] - yMean);
    }
    const double slope = stt > 0 ? sty / stt : 0;
    double spread = 0;
    std::vector<double> rest(n);
    for (size_t i = 0; i < n; ++i) {
        rest[i] = values[i] - yMean - slope * (times[i] - tMean);
        spread += rest[i] * rest[i];
    }
    return MeanCrossings(times, rest).size() >= 3 ? std::sqrt(spread / double(n)) : 0;
}

// ---------------------------------------------------------------------------
// Local helpers: the table
// ---------------------------------------------------------------------------
// A reason of a row begins with RowMark, the row's number and RowMark
// again, which Locate makes a place in the user's language: every reason
// reaches the user through Locate.
constexpr char RowMark = '\x1d';
static std::string Row(int row)
{
    return RowMark + std::to_string(row) + RowMark;
}

// The reason after the file's name: "FILE, row 7: ..." or "FILE: ...".
static std::string Locate(const std::string& file, const std::string& reason)
{
    const size_t end = reason.find(RowMark, 1);
    if (reason.empty() || reason[0] != RowMark || end == std::string::npos)
        return Fill(Tr("{1}: {2}"), {file, reason});
    // TRANSLATORS: a fault of a measurement's file: {1} the file, {2} the row, {3} what is wrong there.
    return Fill(Tr("{1}, row {2}: {3}"), {file, reason.substr(1, end - 1), reason.substr(end + 1)});
}

// Shortest text that reads back as the value, in every locale.
static std::string Number(double value)
{
    return std::isfinite(value) ? ShortestDecimalText(value) : "?";
}

// The header: the first line of two cells or more, one of them no number
// (lines before it, such as Tracker's name of the track, are passed over).
static bool FindHeader(const std::vector<Line>& lines, char separator, size_t& header, std::string& why)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> cells = SplitCells(lines[i].text, separator);
        if (cells.size() < 2) continue;
        for (const std::string& cell : cells)
            if (!cell.empty() && std::isnan(CellNumber(cell, separator)) && Lower(cell) != "nan") {
                header = i;
                return true;
            }
        why = Row(lines[i].number) + Tr("numbers where a header naming the columns should be");
        return false;
    }
    why = Tr("no header line naming a time column and a column of the motion");
    return false;
}

struct Table {
    std::vector<Column> columns;
    int timeColumn = -1;
    double timeScale = 1;
    std::vector<int> rowNumbers;            // line of each row read
    std::vector<std::vector<double>> cells; // each row's cells as numbers (NaN where none)
};

static bool ReadTable(const std::string& text, Table& table, std::string& why)
{
    const std::vector<Line> lines = SplitLines(text);
    const char separator = FindSeparator(lines);
    size_t header = 0;
    if (!FindHeader(lines, separator, header, why)) return false;
    for (const std::string& cell : SplitCells(lines[header].text, separator)) {
        Column column{cell, "", ""};
        SplitUnit(column);
        if (table.timeColumn < 0 && IsTimeColumn(column))
            table.timeColumn = int(table.columns.size());
        else
            ClassifyColumn(column);
        table.columns.push_back(column);
    }
    if (table.timeColumn < 0) {
        why = Tr("no time column (a column named t or time) in its header");
        return false;
    }
    if (!TimeScale(table.columns[table.timeColumn], table.timeScale)) {
        why = Fill(Tr("the time column's unit '{1}' is not s, ms or min"),
                   {table.columns[table.timeColumn].unit});
        return false;
    }
    for (size_t i = header + 1; i < lines.size(); ++i) {
        if (Trim(lines[i].text).empty()) continue;
        const std::vector<std::string> cells = SplitCells(lines[i].text, separator);
        std::vector<double> numbers(table.columns.size(), NAN);
        for (size_t c = 0; c < cells.size() && c < numbers.size(); ++c)
            numbers[c] = CellNumber(cells[c], separator);
        table.rowNumbers.push_back(lines[i].number);
        table.cells.push_back(std::move(numbers));
    }
    return true;
}

// Times in seconds where time and value are numbers; a falling or equal
// time is a fault of the row.
static bool CollectSamples(const Table& table, int column, Measurement& out, std::string& why)
{
    const Column& chosen = table.columns[column];
    double lastTime = 0;
    int lastRow = 0;
    for (size_t r = 0; r < table.cells.size(); ++r) {
        const double t = table.cells[r][table.timeColumn] * table.timeScale;
        const double y = table.cells[r][column] * chosen.scale;
        if (!std::isfinite(t) || !std::isfinite(y)) {
            ++out.skippedRows;
            continue;
        }
        if (lastRow != 0 && !(t > lastTime)) {
            // TRANSLATORS: {1} a time, {2} the time of the row before, {3} that row's number.
            why = Row(table.rowNumbers[r]) + Fill(Tr("the time {1} s is not after {2} s of row {3}"),
                                                  {Number(t), Number(lastTime), std::to_string(lastRow)});
            return false;
        }
        lastTime = t, lastRow = table.rowNumbers[r];
        out.times.push_back(t);
        out.values.push_back(y);
    }
    return true;
}

static bool ChooseColumn(const Table& table, const std::string& wanted, int& chosen, std::string& why)
{
    chosen = -1;
    if (!wanted.empty()) {
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (int(c) != table.timeColumn && ColumnMatches(table.columns[c], wanted)) chosen = int(c);
        if (chosen < 0) {
            why = Fill(Tr("no column named '{1}'"), {wanted});
            return false;
        }
        if (!table.columns[chosen].motion) {
            why =
                Fill(Tr("the column '{1}' is no position, velocity or acceleration in m, cm, mm, m/s, cm/s, "
                        "m/s^2 or g"),
                     {table.columns[chosen].header});
            return false;
        }
        return true;
    }
    double bestScore = -1;
    for (Quantity quantity : {Quantity::Position, Quantity::Velocity, Quantity::Acceleration}) {
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const Column& column = table.columns[c];
            if (!column.motion || column.quantity != quantity || int(c) == table.timeColumn) continue;
            Measurement trial;
            if (!CollectSamples(table, int(c), trial, why)) return false; // a time that falls
            const double score = OscillationScore(trial.times, trial.values);
            if (score > bestScore) bestScore = score, chosen = int(c);
        }
        if (bestScore > 0) return true; // else one of the next quantity, if it swings
    }
    if (chosen >= 0) return true; // none swings: the check of the swings names it
    why = Tr("no column of position, velocity or acceleration (such as x, v_x, \"Acceleration x (m/s^2)\")");
    return false;
}

static bool ReadTextMeasurement(const std::string& bytes, const std::string& wanted, Measurement& out,
                                std::string& why)
{
    if (bytes.empty()) {
        why = Tr("the file is empty");
        return false;
    }
    std::string text;
    Table table;
    int column = -1;
    if (!DecodeText(bytes, text, why) || !ReadTable(text, table, why) ||
        !ChooseColumn(table, wanted, column, why))
        return false;
    for (size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].motion && int(c) != table.timeColumn)
            out.columns.push_back(table.columns[c].header);
    out.column = table.columns[column].header;
    out.quantity = table.columns[column].quantity;
    if (!CollectSamples(table, column, out, why)) return false;
    if (out.times.size() < MinimumSamples) {
        const size_t n = out.times.size();
        why = Fill(TrPlural("{1} sample of '{2}', fewer than the {3} a fit needs",
                            "{1} samples of '{2}', fewer than the {3} a fit needs", n),
                   {std::to_string(n), out.column, std::to_string(MinimumSamples)});
        return false;
    }
    out.startTime = out.times[0];
    for (double& t : out.times) t -= out.startTime;
    if (MeanCrossings(out.times, out.values).size() < 3) {
        why = Fill(Tr("'{1}' swings less than one and a half times"), {out.column});
        return false;
    }
    return true;
}

// A zip: its CSV tables but those of meta/, the first that reads.
static bool ReadZipMeasurement(const std::string& file, const std::string& bytes, const std::string& wanted,
                               Measurement& out, std::string& why)
{
    std::vector<ZipEntry> entries;
    if (!ListZip(bytes, entries, why)) {
        why = Locate(file, why);
        return false;
    }
    std::string firstWhy;
    for (const ZipEntry& entry : entries) {
        const std::string name = Lower(entry.name);
        if (name.rfind("meta/", 0) == 0 || name.size() < 4 || name.compare(name.size() - 4, 4, ".csv") != 0)
            continue;
        std::string text, reason;
        Measurement trial;
        trial.file = file + " (" + entry.name + ")";
        const bool good = UnpackZipEntry(bytes, entry, MeasurementSizeLimit, text, reason) &&
                          ReadTextMeasurement(text, wanted, trial, reason);
        if (good) {
            out = std::move(trial);
            return true;
        }
        if (firstWhy.empty()) firstWhy = Locate(trial.file, reason);
    }
    why = firstWhy.empty() ? Locate(file, Tr("a zip file without a CSV table")) : firstWhy;
    return false;
}

static const char* const TooLarge = TrMark("larger than 100 MB, the limit of a measurement");

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
const char* QuantityName(Quantity quantity)
{
    return quantity == Quantity::Position   ? "position"
           : quantity == Quantity::Velocity ? "velocity"
                                            : "acceleration";
}

const char* QuantityUnit(Quantity quantity)
{
    return quantity == Quantity::Position ? "m" : quantity == Quantity::Velocity ? "m/s" : "m/s^2";
}

bool ReadMeasurement(const std::string& file, const std::string& bytes, const std::string& column,
                     Measurement& measurement, std::string& why)
{
    if (bytes.size() > MeasurementSizeLimit) {
        why = Locate(file, Tr(TooLarge));
        return false;
    }
    if (LooksLikeZip(bytes)) return ReadZipMeasurement(file, bytes, column, measurement, why);
    Measurement read;
    read.file = file;
    if (!ReadTextMeasurement(bytes, column, read, why)) {
        why = Locate(file, why);
        return false;
    }
    measurement = std::move(read);
    return true;
}

bool ReadMeasurementFile(const std::string& path, const std::string& column, Measurement& measurement,
                         std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = Locate(path, Tr("cannot be opened"));
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        why = Locate(path, Tr("cannot be read (not a regular file?)"));
        return false;
    }
    if (size_t(size) > MeasurementSizeLimit) {
        why = Locate(path, Tr(TooLarge));
        return false;
    }
    std::string bytes(size_t(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        why = Locate(path, Tr("cannot be read"));
        return false;
    }
    return ReadMeasurement(path, bytes, column, measurement, why);
}
