// motion_csv.cpp: the motion tables as CSV (see motion_csv.h).
//
// Depends on: app/model/model.h, the C standard library.
#include "app/model/motion_csv.h"

#include "app/model/model.h"

bool WriteMotionCsv(std::FILE* out)
{
    std::fputs("i,t,x,v,a,p,pe,ke,e\n", out);
    for (int16_t i = 1; i <= PointCount; ++i) {
        std::fprintf(out, "%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", i, times[i], positions[i],
                     velocities[i], accelerations[i], momenta[i], potentialEnergies[i], kineticEnergies[i],
                     totalEnergies[i]);
    }
    return std::fflush(out) == 0 && !std::ferror(out);
}
