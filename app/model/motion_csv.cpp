// motion_csv.cpp: the motion tables as CSV (see motion_csv.h).
//
// Depends on: app/model/model.h, true_motion.h, the C standard library.
#include "app/model/motion_csv.h"

#include "app/model/model.h"
#include "app/model/true_motion.h"

static const char* const MotionHeader = "i,t,x,v,a,p,pe,ke,e";

// Point i's nine fields, without the end of the line.
static void WriteMotionFields(std::FILE* out, int16_t i)
{
    std::fprintf(out, "%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g", i, times[i], positions[i],
                 velocities[i], accelerations[i], momenta[i], potentialEnergies[i], kineticEnergies[i],
                 totalEnergies[i]);
}

bool WriteMotionCsv(std::FILE* out)
{
    std::fprintf(out, "%s\n", MotionHeader);
    for (int16_t i = 1; i <= PointCount; ++i) {
        WriteMotionFields(out, i);
        std::fputc('\n', out);
    }
    return std::fflush(out) == 0 && !std::ferror(out);
}

bool WriteMotionCsvWithExact(std::FILE* out)
{
    std::fprintf(out, "%s,x_exact,v_exact,x_error\n", MotionHeader);
    for (int16_t i = 1; i <= PointCount; ++i) {
        double x = 0, v = 0;
        ExactTrueMotion(times[i], x, v);
        WriteMotionFields(out, i);
        std::fprintf(out, ",%.17g,%.17g,%.17g\n", x, v, positions[i] - x);
    }
    return std::fflush(out) == 0 && !std::ferror(out);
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
