// main_window.cpp: pendravik, the program in its window. The command line
// (window_options.h) sets how the window opens, or only prints the usage or
// the version; a refused one prints the usage on standard error and ends
// with status 2 before any window opens, as does a --record file that
// cannot be written. A refused preset value is named before the window
// opens, and the program, run with the other values, ends with status 2.
// Otherwise the program ends with its own exit status, or 4 when its
// recording could not be written.
//
// Depends on: the shell (app/shell/shell.h), the command line
// (window_options.h), the version (version.h), what the window program
// asks of any window device (platform/window_program.h) and the platform's
// process end.
#include <cstdio>
#include <string>

#include "app/graphs/measured.h"
#include "app/options/command_line.h"
#include "app/options/language_choice.h"
#include "app/options/window_options.h"
#include "app/programs/export.h"
#include "app/programs/version.h"
#include "app/shell/shell.h"
#include "platform/console.h"
#include "platform/text_map.h"
#include "platform/window_program.h"
#include "toolkit/translation/translation.h"

static void ExportOnKey()
{
    const ExportResult result = ExportNow();
    if (result.saved) {
        ShowTitleNote(ExportSavedNote(result));
        // TRANSLATORS: on standard error after F12: {1} the picture's path, {2} the table's.
        std::fprintf(stderr, "pendravik: %s\n",
                     Fill(Tr("saved {1} and {2}"), {result.pngPath, result.csvPath}).c_str());
    } else {
        ShowTitleNote(result.error);
        std::fprintf(stderr, "pendravik: %s\n", Fill(Tr("export failed: {1}"), {result.error}).c_str());
    }
}

// A file dropped on the window: read at once, shown from the next screen
// on; what became of it in the title and on standard error.
static void OpenDroppedFile(const std::string& path)
{
    std::string why;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (OpenMeasurementFileLater(path, why)) {
        ShowTitleNote(OpenedNote(name));
        std::fprintf(stderr, "pendravik: %s\n", OpenedNote(path).c_str());
    } else {
        // The reason starts with the path: the title has room for the name only.
        ShowTitleNote(why.rfind(path, 0) == 0 ? name + why.substr(path.size()) : why);
        std::fprintf(stderr, "pendravik: %s\n", why.c_str());
    }
}

int main(int argc, char** argv)
{
    ChooseWindowLanguage(argc, argv); // the line's faults and --help in its language
    const WindowCommandLine line = ParseWindowCommandLine(argc, argv);
    switch (line.command) {
        case WindowCommand::Help: return PrintCommandText("pendravik", WindowUsage());
        case WindowCommand::Version:
            return PrintCommandText("pendravik", "pendravik " PENDRAVIK_VERSION "\n");
        case WindowCommand::Refused:
            std::fprintf(stderr, "pendravik: %s\n", line.error.c_str());
            std::fputs(WindowUsage().c_str(), stderr);
            return 2;
        case WindowCommand::Run: break;
    }
    const std::string languageNote = ChooseStartLanguage(line.preset.language, true);
    std::string error;
    if (!line.recordPath.empty() && !RecordSession(line.recordPath, error)) {
        std::fprintf(stderr, "pendravik: --record: %s\n", error.c_str());
        std::fputs(WindowUsage().c_str(), stderr);
        return 2;
    }
    if (!languageNote.empty()) std::fprintf(stderr, "pendravik: %s\n", languageNote.c_str());
    // Named before any window opens; the program runs with the good values.
    for (const std::string& refused : line.presetRefused)
        // TRANSLATORS: {1} the value and why it is refused ("--k: 'x' is not a decimal number").
        std::fprintf(stderr, "pendravik: %s\n",
                     Fill(Tr("{1}: refused, the start-up value stays"), {refused}).c_str());
    startPreset = line.preset;
    // Like a refused preset value: named, and the window opens without it.
    bool measurementRefused = false;
    if (!line.measuredPath.empty()) {
        if (!OpenMeasurement(line.measuredPath, line.measuredColumn, error)) {
            std::fprintf(stderr, "pendravik: --measured: %s\n", error.c_str());
            measurementRefused = true;
        } else if (!startPreset.values[PresetDt])
            startPreset.values[PresetDt] = MeasurementStep();
    }
    SetWindowStartup(line.fullScreen, line.scale);
    SetExportKeyAction(ExportOnKey);
    SetDroppedFileAction(OpenDroppedFile);
    TextMapKeep(false); // only the page and the replay's text read it
    const int status = ProgramMain();
    EndProgram(static_cast<int16_t>(
        status == 0 && (!line.presetRefused.empty() || measurementRefused) ? 2 : status));
}
