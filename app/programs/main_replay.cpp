// main_replay.cpp: pendravik-replay SCRIPT, the program on the headless
// device. Its input comes from SCRIPT, its log goes to standard output, and
// it ends with the program's own exit status (2 for a refused script, 3 when
// the script leaves the program waiting), or 4 when the log or an output
// file (shot, record, tables) could not be written; 2 instead of 0 when a
// value of the script's preset was refused.
//
// The work of the script's "tables FILE": writes the model's eight tables as CSV,
// in the form of pendravik-table. Added to the log: message "TEXT" each time
// the message bar is drawn, TEXT as shown ("" when the bar is cleared).
//
// Depends on: the shell (app/shell/shell.h), the CSV writer
// (app/model/motion_csv.h), the message bar's observer
// (toolkit/plotting/message_bar.h), the headless device, the safe output
// file (platform/output_file.h) and the system's standard streams
// (platform/os/os.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/graphs/measured.h"
#include "app/model/motion_csv.h"
#include "app/options/command_line.h"
#include "app/options/language_choice.h"
#include "app/options/preset_text.h"
#include "app/programs/version.h"
#include "app/shell/shell.h"
#include "app/words/run_words.h"
#include "platform/console.h"
#include "platform/headless/headless.h"
#include "platform/os/os.h"
#include "platform/output_file.h"
#include "platform/text_map.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/translation/translation.h"

static const char* const UsageText = TrMark(
    "Usage: pendravik-replay SCRIPT | --help | --version\n"
    "Runs PENDRAVIK on a virtual screen, its keys and clicks read from SCRIPT;\n"
    "writes the log (messages, sounds, times, the exit status) on standard output.\n");

static const char* const ScriptHelpIntro = TrMark(
    "SCRIPT holds one action a line; a line starting with #, and \" #\" after an\n"
    "action's arguments, start a comment. Actions:\n");

static const char* const StatusHelp = TrMark(
    "Exit status: the program's own (0 after Quit), 2 for a refused script,\n"
    "3 when the script leaves the program waiting for input, 4 when the log\n"
    "or an output file (shot, record, tables) could not be written; 2 instead\n"
    "of 0 when a value of preset was refused (the run uses the others).\n"
    "The texts are English unless the script's preset names a language\n"
    "(preset lang=de): a replay shows the same on every machine.\n");

// words in lines of at most width characters, each after indent.
static std::string Wrapped(const std::string& words, const std::string& indent, size_t width)
{
    std::string text, line = indent;
    size_t start = 0;
    while (start < words.size()) {
        const size_t end = std::min(words.find(' ', start), words.size());
        const std::string word = words.substr(start, end - start);
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            text += line + "\n";
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + word;
        start = end + 1;
    }
    return text + line + "\n";
}

// The usage, every action of a script, every key name and preset word.
static std::string HelpText()
{
    return std::string(Tr(UsageText)) + Tr(ScriptHelpIntro) + HeadlessScriptActionsHelp() +
           Tr("Key names for key, in any case (Escape and Return also):\n") +
           Wrapped(HeadlessKeyNames(), "  ", 78) +
           Tr("Words of preset, the start-up values (lab is also an action of its own):\n") +
           PresetWordsHelp(17) + Tr(StatusHelp);
}

// "describe": the run in words, a log line a sentence.
static void DescribeAction(const std::string&)
{
    for (const std::string& sentence : DescribeRun()) HeadlessLogLine("describe \"" + sentence + "\"");
}

// A failure to write is reported and the run goes on, as for a picture.
static void WriteTablesAction(const std::string& path)
{
    std::string error;
    if (!WriteOutputFileWith(path, WriteMotionCsv, error)) HeadlessReportOutputFailure("tables: " + error);
}

// "preset NAME=VALUE ...": the start-up values, set before the program
// starts; each value refused is named, and the run goes on with the others.
static bool PresetRefused = false;
static std::string ScriptPath;
static void PresetAction(const std::string& words)
{
    std::istringstream in(words);
    std::vector<std::string> list;
    for (std::string word; in >> word;) {
        // lesson="a line with blanks": the words up to the closing quote
        if (word.rfind("lesson=\"", 0) == 0) {
            std::string rest;
            if (word.size() < 9 || word.back() != '"') std::getline(in, rest, '"');
            word = "lesson=" + (word.size() > 8 && word.back() == '"' ? word.substr(8, word.size() - 9)
                                                                      : word.substr(8) + rest);
        }
        list.push_back(word);
    }
    for (const std::string& refused : ReadPresetWords(list, startPreset)) {
        WriteErrorLine(ScriptPath + ": line " + std::to_string(HeadlessActionLine()) +
                       ": preset: " + Fill(Tr("{1}: refused, the start-up value stays"), {refused}));
        PresetRefused = true;
    }
}

// "measured FILE [COLUMN]": the measurement shown and fitted (a relative
// FILE beside the script), the 200 points spanning it unless the preset
// names dt; a file that cannot be
// read is named and the run goes on without it, ending with status 2.
static bool MeasurementRefused = false;
static void MeasuredAction(const std::string& words)
{
    std::string file, column;
    if (!words.empty() && words[0] == '"') { // a name with blanks, quoted
        const size_t close = words.find('"', 1);
        file = words.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        column = close == std::string::npos ? "" : words.substr(close + 1);
    } else {
        const size_t blank = words.find_first_of(" \t");
        file = words.substr(0, blank);
        column = blank == std::string::npos ? "" : words.substr(blank + 1);
    }
    column.erase(0, column.find_first_not_of(" \t"));
    // A relative name is found beside the script, so a script and its data travel together.
    const size_t slash = ScriptPath.find_last_of('/');
    if (!file.empty() && file[0] != '/' && slash != std::string::npos)
        file = ScriptPath.substr(0, slash + 1) + file;
    std::string why;
    if (!OpenMeasurement(file, column, why)) {
        WriteErrorLine(ScriptPath + ": line " + std::to_string(HeadlessActionLine()) + ": measured: " + why);
        MeasurementRefused = true;
        return;
    }
    if (!startPreset.values[PresetDt]) startPreset.values[PresetDt] = MeasurementStep();
}

// "exit N" is logged: the run ends with N unless the log or an output file
// could not be written; then with status 4, each failure named. A refused
// preset value turns a 0 into 2.
static bool LogOpen = true;
static void EndRun(int16_t exitCode)
{
    const bool logWritten = LogOpen && std::fflush(stdout) == 0 && !std::ferror(stdout);
    const std::vector<int> failedLines = HeadlessFailedOutputLines();
    if (logWritten && failedLines.empty()) {
        if ((PresetRefused || MeasurementRefused) && exitCode == 0) std::exit(2);
        return;
    }
    if (!logWritten)
        WriteErrorLine(std::string("pendravik-replay: ") +
                       Tr("the log could not be written on standard output"));
    for (int line : failedLines)
        WriteErrorLine("pendravik-replay: " + Fill(Tr("the output file of script line {1} was not written"),
                                                   {std::to_string(line)}));
    std::exit(4);
}

static void LogMessage(const std::string& shownText)
{
    HeadlessLogLine("message \"" + shownText + "\"");
}

int main(int argc, char** argv)
{
    CommandLine given = ReadCommandLine(argc, argv, {});
    // A script named like an option can still be given as ./-name.
    if (!given.error.empty() || given.operands.size() != (given.help || given.version ? 0u : 1u)) {
        // The command line's faults, as --help, in the environment's language:
        // no script names one.
        ChooseStartLanguage("", true);
        given = ReadCommandLine(argc, argv, {});
        if (!given.error.empty()) std::fprintf(stderr, "pendravik-replay: %s\n", given.error.c_str());
        std::fprintf(stderr, "%s%s\n", Tr(UsageText), Tr("(--help lists the actions and key names)"));
        return 2;
    }
    // Past the file size limit, or into a pipe whose reader has gone (| head),
    // a write fails (status 4, the later files still written), not the run.
    OsWriteFailuresAsErrors();
    if (given.help) {
        ChooseStartLanguage("", true);
        return PrintCommandText("pendravik-replay", HelpText());
    }
    if (given.version)
        return PrintCommandText("pendravik-replay", "pendravik-replay " PENDRAVIK_VERSION "\n");
    ScriptPath = given.operands[0];
    // A closed standard output would hand its number to the next file
    // opened, and the log would be written into a table or a picture: the
    // number stays taken, and the log counts as not written.
    LogOpen = OsKeepStandardOutputTaken();
    HeadlessSetExitHandler(EndRun);
    RegisterScriptAction("tables", WriteTablesAction); // before the script is parsed
    RegisterScriptAction("describe", DescribeAction);
    RegisterScriptAction("preset", PresetAction);
    RegisterScriptAction("lab", [](const std::string&) { PresetAction("lab"); }); // the preset word
    RegisterScriptAction("measured", MeasuredAction);
    std::string error;
    if (!LoadScriptFile(ScriptPath, error)) {
        std::fprintf(stderr, "%s: %s\n", ScriptPath.c_str(), error.c_str());
        EndProgram(2); // logs "exit 2" and closes the device like any other end
    }
    // A replay's texts follow its script alone, never the machine's environment.
    const std::string languageNote = ChooseStartLanguage(startPreset.language, false);
    if (!languageNote.empty()) WriteErrorLine(ScriptPath + ": preset: " + languageNote);
    TextMapKeep(HeadlessScriptReadsText()); // read by text alone: without it, drawing keeps no map
    MessageObserver = LogMessage;
    EndProgram(static_cast<int16_t>(ProgramMain()));
}
