// script.cpp: parsing the headless script and applying its actions at the
// program's input polls, one after another, each once the input before it
// has been taken. See headless.h for the script's lines.
//
// Depends on headless.h, script.h, device_clock.h, input.h, png.h, gif_record.h,
// text_map.h.
#include "platform/headless/script.h"
#include "platform/console.h"
#include "platform/gif_record.h"
#include "platform/headless/device_clock.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/png.h"
#include "platform/text_map.h"

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
enum class ActionKind { Key, ExtendedKey, Type, Move, Press, Release, Wait, Shot, Record, Time, Text, Extra };

struct ScriptAction {
    ActionKind kind;
    int line;    // in the script, from 1
    char code;   // Key: the character; ExtendedKey: the scan code
    int x, y;    // Move: screen pixels
    uint32_t ms; // Wait
    std::string
        text; // Type: the keys; Shot, Record: file ("stop" ends a recording); Extra: the rest of the line
    std::string name; // Extra: the registered action
};

struct ScriptState {
    std::vector<ScriptAction> actions;
    size_t next;                          // first action not yet applied
    uint64_t waitUntil;                   // virtual microseconds; no action before
    uint64_t stalledMicros;               // idle time since the last action applied
    bool mousePresent;                    // no "nomouse"
    DateRecord date;                      // what GetDate answers
    bool mouseUnread = false;             // a mouse action applied, its change not yet read
    uint64_t mouseReadyAt = 0;            // virtual microseconds; no mouse action before
    uint64_t lastUnseenMicros = 0;        // the last poll that found that change unread
    size_t typed = 0;                     // characters of the next action given, when it is a type
    std::vector<ScriptAction> setup = {}; // the program's own actions of the set-up, run once loaded
    uint64_t waitedMs = 0;                // the waits of the script added up
};

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr uint64_t StallLimitMicros = 10'000'000; // 10 s of waiting for input
// A script is typed by hand or made by a tool; these bound what a wrong
// file (a device, a huge log) can cost before it is refused.
constexpr size_t ScriptSizeLimit = 16 * 1024 * 1024; // bytes of a script file
constexpr size_t LineLengthLimit = 64 * 1024;        // bytes of one line
// One day, for one wait and for all of a script's waits together: the
// program polls for input every 500 us of virtual time, so a day of waiting
// costs some seconds of real time, and a script of many long waits would
// run for days.
constexpr long WaitLimitMs = 86'400'000;
constexpr uint64_t MouseGapMicros = 20'000; // a hand's pace between mouse actions
static const DateRecord DefaultDate = {2026, 12, 21, 1};

static const ScriptState FreshScript = {{}, 0, 0, 0, true, DefaultDate}; // nothing loaded
static ScriptState Script = FreshScript;
static std::map<std::string, ScriptActionHandler> ExtraActions;
static int ApplyingLine = 0;               // script line of the action being applied
static int RecordingLine = 0;              // script line of the recording in progress
static std::vector<int> FailedOutputLines; // script lines whose output file was not written

struct KeyName {
    const char* name;
    char code;
    bool extended;
};
static const KeyName KeyNames[] = {
    {"Enter", 13, false},       {"Esc", 27, false},       {"Tab", 9, false},
    {"Backspace", 8, false},    {"Space", ' ', false},    {"ShiftTab", ScanShiftTab, true},
    {"Up", ScanUp, true},       {"Down", ScanDown, true}, {"Left", ScanLeft, true},
    {"Right", ScanRight, true}, {"Home", ScanHome, true}, {"End", ScanEnd, true},
    {"PgUp", ScanPgUp, true},   {"PgDn", ScanPgDn, true}, {"Ins", ScanIns, true},
    {"Del", ScanDel, true},     {"F1", ScanF1, true},     {"F2", ScanF2, true},
    {"F3", ScanF3, true},       {"F4", ScanF4, true},     {"F5", ScanF5, true},
    {"F6", ScanF6, true},       {"F7", ScanF7, true},     {"F8", ScanF8, true},
    {"F9", ScanF9, true},       {"F10", ScanF10, true}};
// Other names users type for two of them.
static const KeyName KeyAliases[] = {{"Escape", 27, false}, {"Return", 13, false}};

// ---------------------------------------------------------------------------
// Local helpers: parsing
// ---------------------------------------------------------------------------
static bool Printable(char c)
{
    return c >= 32 && c <= 126;
}

static std::string WithoutTrailingBlanks(std::string text)
{
    text.erase(text.find_last_not_of(" \t") + 1);
    return text;
}

static std::string WithoutLeadingBlanks(std::string text)
{
    text.erase(0, std::min(text.size(), text.find_first_not_of(" \t")));
    return text;
}

// The arguments without a trailing " # comment" and trailing blanks. rest
// follows the action's blank, so a '#' at its start begins a comment too.
static std::string WithoutComment(const std::string& rest)
{
    if (!rest.empty() && rest[0] == '#') return "";
    return WithoutTrailingBlanks(rest.substr(0, rest.find(" #")));
}

// The text of a type action: " #" ends it as it ends other arguments, with
// the blanks before it; without a comment every character counts, blanks
// at the end included.
static std::string TypedText(const std::string& rest)
{
    const size_t hash = !rest.empty() && rest[0] == '#' ? 0 : rest.find(" #");
    if (hash == std::string::npos) return rest;
    return WithoutTrailingBlanks(rest.substr(0, hash));
}

// Whole non-negative decimal numbers, exactly count of them, each <= limit.
static bool ParseNumbers(const std::string& args, size_t count, long limit, std::vector<long>& numbers)
{
    std::istringstream in(args);
    std::string word;
    numbers.clear();
    while (in >> word) {
        if (word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos) return false;
        numbers.push_back(std::stol(word));
        if (numbers.back() > limit) return false;
    }
    return numbers.size() == count;
}

// A real day of a four-digit year, as date. The ranges first: chrono's
// month and day keep only small numbers.
static bool ValidDate(long year, long month, long day, std::chrono::year_month_day& date)
{
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    date = {std::chrono::year(static_cast<int>(year)), std::chrono::month(static_cast<unsigned>(month)),
            std::chrono::day(static_cast<unsigned>(day))};
    return date.ok();
}

// Key names are matched without regard to case ("enter", "PGUP", "f1").
static bool SameKeyName(const std::string& typed, const char* name)
{
    if (typed.size() != std::strlen(name)) return false;
    for (size_t i = 0; i < typed.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(typed[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

static ScriptAction KeyAction(const KeyName& key, ScriptAction action)
{
    action.kind = key.extended ? ActionKind::ExtendedKey : ActionKind::Key, action.code = key.code;
    return action;
}

static bool ParseKey(const std::string& rest, ScriptAction& action)
{
    std::string args = rest;
    if (args.size() > 1) args = rest.substr(0, 1) + WithoutComment(rest.substr(1));
    if (args.size() == 1 && Printable(args[0]) && args[0] != ' ') {
        action.kind = ActionKind::Key, action.code = args[0];
        return true;
    }
    for (const KeyName& key : KeyNames)
        if (SameKeyName(args, key.name)) return action = KeyAction(key, action), true;
    for (const KeyName& key : KeyAliases)
        if (SameKeyName(args, key.name)) return action = KeyAction(key, action), true;
    return false;
}

// ---------------------------------------------------------------------------
// The actions of a script
// ---------------------------------------------------------------------------
struct ActionRow;

// A line split at its first blank or tab: the action's word, the rest after
// that one separator, and the arguments without their comment.
struct ActionLine {
    const ActionRow& row;
    const std::string& rest;
    const std::string& args;
    int number;
};

// Appends the line's actions to into; false with a reason.
using ActionParser = bool (*)(const ActionLine& line, ScriptState& into, std::string& why);

struct ActionRow {
    const char* word;
    const char* arguments; // as --help shows them
    ActionParser parse;
    ActionKind kind;  // of the action the line becomes
    bool setup;       // only before every other action
    const char* help; // one line for --help
};

static ScriptAction ActionOf(const ActionLine& line)
{
    return ScriptAction{line.row.kind, line.number, 0, 0, 0, 0, "", line.row.word};
}

static bool ParseKeyLine(const ActionLine& line, ScriptState& into, std::string& why)
{
    ScriptAction action = ActionOf(line);
    if (!ParseKey(line.rest, action))
        return why = "unknown key \"" + line.rest + "\"; a key is one printable character or one of " +
                     HeadlessKeyNames() + " (in any case; Escape and Return also)",
               false;
    into.actions.push_back(action);
    return true;
}

static bool ParseType(const ActionLine& line, ScriptState& into, std::string& why)
{
    const std::string text = TypedText(line.rest);
    if (text.empty()) return why = "type needs a text", false;
    for (char c : text)
        if (!Printable(c)) return why = "type: a character that is not on the keyboard", false;
    // One action for the whole text: a long line costs its own length, not
    // an action a character.
    ScriptAction action = ActionOf(line);
    action.text = text;
    into.actions.push_back(action);
    return true;
}

static bool ParsePoint(const ActionLine& line, ScriptState& into, std::string& why)
{
    std::vector<long> numbers;
    if (!ParseNumbers(line.args, 2, 99999, numbers) || numbers[0] > 639 || numbers[1] > 479)
        return why = std::string(line.row.word) + " needs X from 0 to 639 and Y from 0 to 479", false;
    ScriptAction action = ActionOf(line);
    action.x = static_cast<int>(numbers[0]), action.y = static_cast<int>(numbers[1]);
    into.actions.push_back(action);
    return true;
}

static bool ParseClick(const ActionLine& line, ScriptState& into, std::string& why)
{
    if (!ParsePoint(line, into, why)) return false;
    ScriptAction action = into.actions.back();
    action.kind = ActionKind::Press, into.actions.push_back(action);
    action.kind = ActionKind::Release, into.actions.push_back(action);
    return true;
}

static bool ParseNothing(const ActionLine& line, ScriptState& into, std::string& why)
{
    if (!line.args.empty()) return why = std::string(line.row.word) + " takes nothing after it", false;
    into.actions.push_back(ActionOf(line));
    return true;
}

static bool ParseWait(const ActionLine& line, ScriptState& into, std::string& why)
{
    std::vector<long> numbers;
    if (!ParseNumbers(line.args, 1, WaitLimitMs, numbers))
        return why = "wait needs a number of milliseconds, at most 86400000 (one day)", false;
    into.waitedMs += static_cast<uint64_t>(numbers[0]);
    if (into.waitedMs > static_cast<uint64_t>(WaitLimitMs))
        return why = "the waits of a script add up to more than 86400000 ms (one day)", false;
    ScriptAction action = ActionOf(line);
    action.ms = static_cast<uint32_t>(numbers[0]);
    into.actions.push_back(action);
    return true;
}

static bool ParseFile(const ActionLine& line, ScriptState& into, std::string& why)
{
    if (line.args.empty()) return why = std::string(line.row.word) + " needs a file name", false;
    ScriptAction action = ActionOf(line);
    action.text = WithoutLeadingBlanks(line.args); // one rule for every file name
    into.actions.push_back(action);
    return true;
}

static bool ParseRecord(const ActionLine& line, ScriptState& into, std::string& why)
{
    if (line.args.empty()) return why = "record needs a file name, or stop", false;
    return ParseFile(line, into, why);
}

// An action of the program that sets up the run: done once the whole
// script is taken, before the program starts.
static bool ParseSetupWords(const ActionLine& line, ScriptState& into, std::string& why)
{
    if (line.args.empty()) return why = std::string(line.row.word) + " needs " + line.row.arguments, false;
    ScriptAction action = ActionOf(line);
    action.text = line.args;
    into.setup.push_back(action);
    return true;
}

static bool ParseNoMouse(const ActionLine& line, ScriptState& into, std::string& why)
{
    if (!line.args.empty()) return why = "nomouse takes nothing after it", false;
    into.mousePresent = false;
    return true;
}

// An action of the program that sets up the run and takes nothing: done
// like those of ParseSetupWords.
static bool ParseSetupFlag(const ActionLine& line, ScriptState& into, std::string& why)
{
    if (!line.args.empty()) return why = std::string(line.row.word) + " takes nothing after it", false;
    into.setup.push_back(ActionOf(line));
    return true;
}

static bool ParseDate(const ActionLine& line, ScriptState& into, std::string& why)
{
    std::vector<long> numbers;
    std::chrono::year_month_day date;
    if (!ParseNumbers(line.args, 3, 99999, numbers) || !ValidDate(numbers[0], numbers[1], numbers[2], date))
        return why = "date needs YEAR MONTH DAY of a real day, year of four digits", false;
    const std::chrono::weekday weekday{std::chrono::sys_days(date)};
    into.date = {static_cast<uint16_t>(numbers[0]), static_cast<uint16_t>(numbers[1]),
                 static_cast<uint16_t>(numbers[2]),
                 static_cast<uint16_t>(weekday.c_encoding())}; // 0 = Sunday
    return true;
}

// Every action of a script. The program that runs the script does the work
// of the Extra ones (RegisterScriptAction); without it they are unknown.
static const ActionRow ActionRows[] = {
    {"key", "K", ParseKeyLine, ActionKind::Key, false,
     "one key: a printable character, or a key name (below)"},
    {"type", "TEXT", ParseType, ActionKind::Type, false, "each character of TEXT as a key"},
    {"move", "X Y", ParsePoint, ActionKind::Move, false,
     "the pointer to screen pixel (X, Y), X 0..639, Y 0..479"},
    {"press", "", ParseNothing, ActionKind::Press, false, "the left button down"},
    {"release", "", ParseNothing, ActionKind::Release, false, "the left button up"},
    {"click", "X Y", ParseClick, ActionKind::Move, false, "move, press and release, 20 ms apart"},
    {"wait", "MS", ParseWait, ActionKind::Wait, false,
     "MS ms of virtual time, at most one day (all waits too)"},
    {"shot", "FILE", ParseFile, ActionKind::Shot, false, "the screen now, as a 640 x 480 PNG"},
    {"record", "FILE", ParseRecord, ActionKind::Record, false,
     "the screen as an animated GIF from now on, until \"record stop\""},
    {"tables", "FILE", ParseFile, ActionKind::Extra, false,
     "the motion as CSV, as pendravik-table writes it"},
    {"time", "", ParseNothing, ActionKind::Time, false,
     "log \"time N\", the virtual milliseconds since the start"},
    {"text", "", ParseNothing, ActionKind::Text, false,
     "log the screen's text, a line \"text \"...\"\" each, top to bottom"},
    {"preset", "NAME=VALUE ...", ParseSetupWords, ActionKind::Extra, true,
     "start-up values, as pendravik-table's options (before all others)"},
    {"nomouse", "", ParseNoMouse, ActionKind::Key, true, "no mouse (before all others)"},
    {"date", "Y M D", ParseDate, ActionKind::Key, true,
     "the program's date, 2026 12 21 unless set (before all others)"},
    {"lab", "", ParseSetupFlag, ActionKind::Extra, true,
     "the methods lab's Compare and Order (before all others)"},
};

static const ActionRow* FindActionRow(const std::string& word)
{
    for (const ActionRow& row : ActionRows)
        if (word == row.word) return &row;
    return nullptr;
}

// An action that only a test registers: whatever arguments it has.
static bool ParseRegisteredOnly(const ActionLine& line, ScriptState& into, std::string&)
{
    ScriptAction action = ActionOf(line);
    action.text = line.args;
    into.actions.push_back(action);
    return true;
}

static bool IsMouseAction(ActionKind kind)
{
    return kind == ActionKind::Move || kind == ActionKind::Press || kind == ActionKind::Release;
}

// One line into actions; false with a reason. setupDone: an action other
// than the setup ones came before.
static bool ParseLine(const std::string& line, int number, bool& setupDone, ScriptState& into,
                      std::string& why)
{
    const size_t blank = line.find_first_of(" \t");
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    const ActionRow* row = FindActionRow(word);
    const bool registered = ExtraActions.count(word) != 0;
    if (!row && !registered) return why = "unknown action \"" + word + "\"", false;
    const ActionRow registeredOnly = {word.c_str(), "", ParseRegisteredOnly, ActionKind::Extra, false, ""};
    if (!row) row = &registeredOnly;
    if (row->kind == ActionKind::Extra && !registered) return why = "unknown action \"" + word + "\"", false;
    if (row->setup && setupDone) return why = word + " must come before every other action", false;
    if (!row->setup) setupDone = true;
    if (IsMouseAction(row->kind) && !into.mousePresent)
        return why = word + " in a script with nomouse", false;
    std::string args = WithoutComment(rest);
    // The program's own actions get their arguments without the blanks around them.
    if (row->kind == ActionKind::Extra) args = WithoutLeadingBlanks(args);
    return row->parse(ActionLine{*row, rest, args, number}, into, why);
}

// ---------------------------------------------------------------------------
// Local helpers: applying
// ---------------------------------------------------------------------------
static void ReportOutputFailureAt(int line, const std::string& why)
{
    WriteErrorLine("headless: line " + std::to_string(line) + ": " + why);
    FailedOutputLines.push_back(line);
}

// A recording's file is written as it goes and put in place when it stops;
// a failure either way is the failure of its record line.
static void StopRecording()
{
    std::string error;
    if (!GifRecordStop(VirtualTimeMs(), error)) ReportOutputFailureAt(RecordingLine, error);
}

// "record FILE" while recording ends the recording in progress first.
static void ApplyRecord(const std::string& file)
{
    StopRecording();
    if (file == "stop") return;
    std::string error;
    if (GifRecordStart(file, VirtualTimeMs(), error))
        RecordingLine = ApplyingLine;
    else
        ReportOutputFailureAt(ApplyingLine, error);
}

static void Apply(const ScriptAction& action)
{
    std::string error;
    switch (action.kind) {
        case ActionKind::Key: QueueKey(action.code); break;
        case ActionKind::ExtendedKey: QueueExtendedKey(action.code); break;
        case ActionKind::Type: QueueKey(action.text[Script.typed]); break;
        case ActionKind::Move: MouseDeviceMoved(action.x, action.y); break;
        case ActionKind::Press: MouseDeviceButtons(1); break;
        case ActionKind::Release: MouseDeviceButtons(0); break;
        case ActionKind::Wait: Script.waitUntil = VirtualTimeMicros() + action.ms * uint64_t{1000}; break;
        case ActionKind::Time: HeadlessLogLine("time " + std::to_string(VirtualTimeMs())); break;
        case ActionKind::Text:
            for (const std::string& line : TextMapWords()) HeadlessLogLine("text \"" + line + "\"");
            break;
        case ActionKind::Shot:
            if (!WriteSurfacePng(action.text, error)) HeadlessReportOutputFailure(error);
            break;
        case ActionKind::Record: ApplyRecord(action.text); break;
        case ActionKind::Extra: ExtraActions[action.name](action.text); break;
    }
}

// Applies the next action, or the next character of a type action: each
// character is a key of its own, given once the one before is taken.
static const ScriptAction& ApplyNext()
{
    const ScriptAction& action = Script.actions[Script.next];
    Script.stalledMicros = 0;
    ApplyingLine = action.line;
    Apply(action);
    if (action.kind == ActionKind::Type && ++Script.typed < action.text.size()) return action;
    Script.typed = 0;
    ++Script.next;
    return action;
}

static bool EarlierInputTaken()
{
    return KeyQueueEmpty() && !MouseChangeUnseen();
}

// No hand moves, presses and releases within a microsecond: the next mouse
// action waits until the program has had 20 ms with the last one, so a
// screen that reads the pointer again after a click still reads that click.
// Every read of the mouse starts with a poll that comes here, so the read
// that took the change came right after the last poll that still found it
// unseen.
static void NoteMouseActionTaken()
{
    if (!Script.mouseUnread) return;
    if (MouseChangeUnseen()) {
        Script.lastUnseenMicros = VirtualTimeMicros();
        return;
    }
    Script.mouseUnread = false;
    Script.mouseReadyAt = Script.lastUnseenMicros + MouseGapMicros;
}

static bool NextActionDue()
{
    const ScriptAction& action = Script.actions[Script.next];
    return VirtualTimeMicros() >= Script.waitUntil && EarlierInputTaken() &&
           (!IsMouseAction(action.kind) || VirtualTimeMicros() >= Script.mouseReadyAt);
}

// ---------------------------------------------------------------------------
// Device side (script.h)
// ---------------------------------------------------------------------------
void ScriptFinishRecording()
{
    StopRecording();
}

void ScriptTickRecording()
{
    std::string error;
    if (!GifRecordTick(VirtualTimeMs(), error)) ReportOutputFailureAt(RecordingLine, error);
}

void ScriptClear()
{
    GifRecordCancel();
    RecordingLine = 0;
    Script = FreshScript;
    ExtraActions.clear();
    ApplyingLine = 0;
    FailedOutputLines.clear();
}

void ApplyDueScriptActions()
{
    NoteMouseActionTaken();
    while (Script.next < Script.actions.size() && NextActionDue()) {
        const ScriptAction& action = ApplyNext();
        if (IsMouseAction(action.kind)) {
            Script.mouseUnread = true;
            Script.lastUnseenMicros = VirtualTimeMicros(); // a move to where the pointer is
            NoteMouseActionTaken();                        // has nothing to read: taken now
        }
    }
}

// As the window takes in the keys typed during a pause, so the keys of the
// script reach the queue, and its waits run on: "wait 3000" then "key Esc"
// is an Escape three seconds into an animation. What else comes waits for
// the program's next look at its input, where a click or a shot is taken.
void ApplyDueScriptKeys()
{
    while (Script.next < Script.actions.size() && NextActionDue()) {
        const ActionKind kind = Script.actions[Script.next].kind;
        if (kind != ActionKind::Key && kind != ActionKind::ExtendedKey && kind != ActionKind::Type &&
            kind != ActionKind::Wait)
            return;
        ApplyNext();
    }
}

// A wait in progress is time the script asked for, not a stall.
void ScriptNoteIdle(uint64_t microseconds)
{
    if (VirtualTimeMicros() < Script.waitUntil) return;
    Script.stalledMicros += microseconds;
    if (Script.stalledMicros < StallLimitMicros) return;
    if (Script.next >= Script.actions.size())
        WriteErrorLine("headless: the script is used up and the program has waited 10 s for input");
    else
        WriteErrorLine("headless: the program has not taken the input before line " +
                       std::to_string(Script.actions[Script.next].line) + " for 10 s");
    EndProgram(3);
}

bool ScriptMousePresent()
{
    return Script.mousePresent;
}
DateRecord ScriptDate()
{
    return Script.date;
}

// ---------------------------------------------------------------------------
// Public functions (headless.h)
// ---------------------------------------------------------------------------
std::string HeadlessKeyNames()
{
    std::string names;
    for (const KeyName& key : KeyNames) names += std::string(names.empty() ? "" : " ") + key.name;
    return names;
}

// The rows as lines of at most 80 columns: a description too long for its
// line goes on below, under the descriptions' column.
std::string HeadlessScriptActionsHelp()
{
    constexpr size_t Columns = 80, DescriptionColumn = 17;
    std::string help;
    for (const ActionRow& row : ActionRows) {
        std::string line = "  " + std::string(row.word) + (*row.arguments ? " " : "") + row.arguments;
        line.resize(std::max(line.size() + 1, DescriptionColumn), ' ');
        std::istringstream words(row.help);
        bool lineHasWords = false;
        for (std::string word; words >> word; lineHasWords = true) {
            if (lineHasWords && line.size() + 1 + word.size() > Columns) {
                help += line + "\n";
                line.assign(DescriptionColumn, ' ');
                lineHasWords = false;
            } else if (lineHasWords) {
                line += ' ';
            }
            line += word;
        }
        help += line + "\n";
    }
    return help;
}

std::vector<std::string> HeadlessScriptActionWords()
{
    std::vector<std::string> words;
    for (const ActionRow& row : ActionRows) words.push_back(row.word);
    return words;
}

void RegisterScriptAction(const std::string& name, ScriptActionHandler handler)
{
    ExtraActions[name] = std::move(handler);
}

int HeadlessActionLine()
{
    return ApplyingLine;
}

// The run goes on, as a user's would; the tool decides the status at the end.
void HeadlessReportOutputFailure(const std::string& why)
{
    ReportOutputFailureAt(ApplyingLine, why);
}

std::vector<int> HeadlessFailedOutputLines()
{
    return FailedOutputLines;
}

bool HeadlessScriptReadsText()
{
    return std::any_of(Script.actions.begin(), Script.actions.end(),
                       [](const ScriptAction& action) { return action.kind == ActionKind::Text; });
}

bool LoadScriptText(const std::string& text, std::string& error)
{
    ScriptState parsed = FreshScript;
    bool setupDone = false;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why;
        // Checked before the comments: the rest of a line after a NUL would
        // otherwise vanish from a file name unseen.
        if (line.size() > LineLengthLimit) why = "longer than 65536 characters";
        if (line.find('\0') != std::string::npos) why = "a NUL byte";
        const size_t first = line.find_first_not_of(" \t");
        if (why.empty() && (first == std::string::npos || line[first] == '#')) continue;
        if (!why.empty() || !ParseLine(line.substr(first), number, setupDone, parsed, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    Script = parsed;
    for (const ScriptAction& action : Script.setup) {
        ApplyingLine = action.line;
        ExtraActions[action.name](action.text);
    }
    ApplyingLine = 0;
    return true;
}

// Read in pieces up to the limit, so that an endless file (a device) is
// refused instead of filling the memory.
bool LoadScriptFile(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "cannot read the script " + path + ": it is a folder";
        return false;
    }
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    std::string text;
    char piece[65536];
    while (text.size() <= ScriptSizeLimit && file.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<size_t>(file.gcount()));
    if (text.size() > ScriptSizeLimit) {
        error = "cannot read the script " + path + ": larger than 16 MB";
        return false;
    }
    if (file.bad()) {
        error = "cannot read the script " + path + ": a read error";
        return false;
    }
    return LoadScriptText(text, error);
}
