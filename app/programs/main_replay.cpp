// main_replay.cpp: pendravik-replay SCRIPT, the program on the headless
// device. Its input comes from SCRIPT, its log goes to standard output, and
// it ends with the program's own exit status (2 for a refused script, 3 when
// the script leaves the program waiting).
//
// Added to the script: "tables FILE" writes the model's eight tables as CSV,
// in the form of pendravik-table. Added to the log: message "TEXT" each time
// the message bar is drawn, TEXT as shown ("" when the bar is cleared).
//
// Depends on: the shell (app/shell.h), the CSV writer (app/motion_csv.h),
// the message bar's observer (toolkit/controls.h) and the headless device.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/model/motion_csv.h"
#include "app/programs/version.h"
#include "app/shell/shell.h"
#include "platform/console.h"
#include "platform/headless/headless.h"
#include "toolkit/plotting/controls.h"

static const char* const UsageText =
    "Usage: pendravik-replay SCRIPT | --help | --version\n"
    "Runs PENDRAVIK on a virtual screen, its keys and clicks read from SCRIPT;\n"
    "writes the log (messages, sounds, times, the exit status) on standard output.\n"
    "Besides the device's actions, \"tables FILE\" writes the motion as CSV.\n";

// A failure to write is reported and the run goes on, as for a picture.
static void WriteTablesAction(const std::string& path)
{
    std::FILE* out = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "pendravik-replay: tables: cannot write \"%s\": %s\n", path.c_str(),
                     path.empty() ? "no file name" : std::strerror(errno));
        return;
    }
    const bool written = WriteMotionCsv(out);
    if (std::fclose(out) != 0 || !written)
        std::fprintf(stderr, "pendravik-replay: tables: writing \"%s\" failed\n", path.c_str());
}

static void LogMessage(const std::string& shownText)
{
    HeadlessLogLine("message \"" + shownText + "\"");
}

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("pendravik-replay " PENDRAVIK_VERSION "\n", stdout);
        return 0;
    }
    // A script named like an option can still be given as ./-name.
    const bool unknownOption = argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0';
    if (argc != 2 || unknownOption) {
        if (unknownOption) std::fprintf(stderr, "pendravik-replay: unknown option '%s'\n", argv[1]);
        std::fputs(UsageText, stderr);
        return 2;
    }
    RegisterScriptAction("tables", WriteTablesAction); // before the script is parsed
    std::string error;
    if (!LoadScriptFile(argv[1], error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        EndProgram(2); // logs "exit 2" and closes the device like any other end
    }
    MessageObserver = LogMessage;
    EndProgram(static_cast<int16_t>(ProgramMain()));
}
