// motion_csv.cpp: the motion tables as CSV (see motion_csv.h).
//
// Depends on: app/model/model.h, true_motion.h, the C and C++ standard libraries.
#include "app/model/motion_csv.h"

#include "app/model/model.h"
#include "app/model/true_motion.h"

#include <algorithm>
#include <cmath>

static const char* const MotionHeader = "i,t,x,v,a,p,pe,ke,e";

// value in 17 significant digits, so that it reads back as the same double.
// NOTE: a NaN is written by us, with its sign as glibc writes it ("-nan"),
// since C libraries differ there (Windows' writes "nan" for both).
static void AppendNumber(std::string& text, double value)
{
    if (std::isnan(value)) {
        text += std::signbit(value) ? "-nan" : "nan";
        return;
    }
    char number[32];
    const int length = std::snprintf(number, sizeof number, "%.17g", value);
    if (length > 0) text.append(number, std::min<size_t>(static_cast<size_t>(length), sizeof number - 1));
}

// Point i's nine fields, without the end of the line.
static void AppendMotionFields(std::string& text, int16_t i)
{
    text += std::to_string(i);
    for (const double value : {times[i], positions[i], velocities[i], accelerations[i], momenta[i],
                               potentialEnergies[i], kineticEnergies[i], totalEnergies[i]}) {
        text += ',';
        AppendNumber(text, value);
    }
}

std::string MotionCsvText(bool withExact)
{
    std::string text = MotionHeader;
    text += withExact ? ",x_exact,v_exact,x_error\n" : "\n";
    for (int16_t i = 1; i <= PointCount; ++i) {
        AppendMotionFields(text, i);
        if (withExact) {
            double x = 0, v = 0;
            ExactTrueMotion(times[i], x, v);
            for (const double value : {x, v, positions[i] - x}) {
                text += ',';
                AppendNumber(text, value);
            }
        }
        text += '\n';
    }
    return text;
}

static bool WriteText(std::FILE* out, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
           !std::ferror(out);
}

bool WriteMotionCsv(std::FILE* out)
{
    return WriteText(out, MotionCsvText(false));
}

bool WriteMotionCsvWithExact(std::FILE* out)
{
    return WriteText(out, MotionCsvText(true));
}

std::string SpreadsheetForm(std::string csv)
{
    for (char& c : csv) {
        if (c == ',')
            c = ';';
        else if (c == '.')
            c = ',';
    }
    return csv;
}
