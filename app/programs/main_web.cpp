// main_web.cpp: PENDRAVIK as a web page, on the browser device. The page
// keeps the message bar's lines (its tests read them) and its "Save data"
// downloads the motion as CSV, in the form of pendravik-table.
//
// Depends on: the shell (app/shell/shell.h), the CSV writer
// (app/model/motion_csv.h), the message bar's observer
// (toolkit/plotting/message_bar.h) and the web device.
#include "app/model/motion_csv.h"
#include "app/shell/shell.h"
#include "platform/console.h"
#include "platform/web/web.h"
#include "toolkit/plotting/message_bar.h"

#include <cstdio>
#include <cstdlib>
#include <string>

static std::string MotionCsvText()
{
    char* bytes = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&bytes, &length);
    if (!out) return "";
    const bool written = WriteMotionCsv(out);
    std::fclose(out);
    std::string text = written && bytes ? std::string(bytes, length) : "";
    std::free(bytes);
    return text;
}

int main()
{
    MessageObserver = WebNoteMessage;
    WebSetDataSource(MotionCsvText);
    EndProgram(static_cast<int16_t>(ProgramMain()));
}
