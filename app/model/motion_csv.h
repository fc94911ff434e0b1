// motion_csv.h: the eight tables of the motion as CSV, the form that
// pendravik-table prints and the replay tool's `tables` action writes.
//
// Depends on the model's tables (app/model/model.h).
#pragma once

#include <cstdio>

// Header "i,t,x,v,a,p,pe,ke,e", then points 1..PointCount, every real with
// 17 significant digits so that it reads back as the exact double. False
// when the stream reports a write error.
bool WriteMotionCsv(std::FILE* out);
