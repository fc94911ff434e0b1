// motion_csv.h: the eight tables of the motion as CSV, the form that
// pendravik-table prints and the replay tool's `tables` action writes.
//
// Depends on the model's tables (app/model/model.h) and the lab's exact
// true motion (app/model/true_motion.h).
#pragma once

#include <cstdio>
#include <string>

// Header "i,t,x,v,a,p,pe,ke,e", then points 1..PointCount, every real with
// 17 significant digits so that it reads back as the exact double. False
// when the stream reports a write error.
bool WriteMotionCsv(std::FILE* out);
// The same with three more columns, "x_exact,v_exact,x_error": the exact
// true motion at each point's time (ExactTrueMotion) and x - x_exact. Only
// where TrueMotionIsExact().
bool WriteMotionCsvWithExact(std::FILE* out);
// The text either of them writes, withExact the second's.
std::string MotionCsvText(bool withExact);
// The same table in the form a spreadsheet set to a decimal-comma language
// reads: cells parted by ';', the decimal mark ','. Offered beside the
// CSV, never instead of it: files stay language-free.
std::string SpreadsheetForm(std::string csv);
