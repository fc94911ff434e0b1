// script.cpp: parsing the headless script and applying its actions at the
// program's input polls, one after another, each once the input before it
// has been taken. See headless.h for the script's lines.
//
// Depends on headless.h, script.h, device_clock.h, input.h, png.h, gif_record.h.
#include "platform/headless/script.h"
#include "platform/gif_record.h"
#include "platform/headless/device_clock.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/png.h"

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
enum class ActionKind { Key, ExtendedKey, Type, Move, Press, Release, Wait, Shot, Record, Time, Extra };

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
    size_t next;                   // first action not yet applied
    uint64_t waitUntil;            // virtual microseconds; no action before
    uint64_t stalledMicros;        // idle time since the last action applied
    bool mousePresent;             // no "nomouse"
    DateRecord date;               // what GetDate answers
    bool mouseUnread = false;      // a mouse action applied, its change not yet read
    uint64_t mouseReadyAt = 0;     // virtual microseconds; no mouse action before
    uint64_t lastUnseenMicros = 0; // the last poll that found that change unread
    size_t typed = 0;              // characters of the next action given, when it is a type
};

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr uint64_t StallLimitMicros = 10'000'000; // 10 s of waiting for input
// A script is typed by hand or made by a tool; these bound what a wrong
// file (a device, a huge log) can cost before it is refused.
constexpr size_t ScriptSizeLimit = 16 * 1024 * 1024; // bytes of a script file
constexpr size_t LineLengthLimit = 64 * 1024;        // bytes of one line
constexpr long WaitLimitMs = 86'400'000;             // one day: a replay is meant to be instant
constexpr uint64_t MouseGapMicros = 20'000;          // a hand's pace between mouse actions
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
    {"Enter", 13, false},  {"Esc", 27, false},     {"Tab", 9, false},  {"Backspace", 8, false},
    {"Space", ' ', false}, {"ShiftTab", 15, true}, {"Up", 72, true},   {"Down", 80, true},
    {"Left", 75, true},    {"Right", 77, true},    {"Home", 71, true}, {"End", 79, true},
    {"PgUp", 73, true},    {"PgDn", 81, true},     {"Ins", 82, true},  {"Del", 83, true},
    {"F1", 59, true},      {"F2", 60, true},       {"F3", 61, true},   {"F4", 62, true},
    {"F5", 63, true},      {"F6", 64, true},       {"F7", 65, true},   {"F8", 66, true},
    {"F9", 67, true},      {"F10", 68, true}};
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

static bool ValidDate(long year, long month, long day)
{
    static const int Days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1 || day > Days[month - 1])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

static uint16_t DayOfWeek(int year, int month, int day)
{ // 0 = Sunday
    static const int Offset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return static_cast<uint16_t>((year + year / 4 - year / 100 + year / 400 + Offset[month - 1] + day) % 7);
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

// One line into actions; false with a reason. setupDone: an action other
// than nomouse and date came before.
static bool ParseLine(const std::string& line, int number, bool& setupDone, ScriptState& into,
                      std::string& why)
{
    const size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    const std::string args = WithoutComment(rest);
    std::vector<long> numbers;
    ScriptAction action{ActionKind::Key, number, 0, 0, 0, 0, "", ""};
    if (word == "nomouse" || word == "date") {
        if (setupDone) return why = word + " must come before every other action", false;
        if (word == "nomouse") {
            if (!args.empty()) return why = "nomouse takes nothing after it", false;
            into.mousePresent = false;
            return true;
        }
        if (!ParseNumbers(args, 3, 99999, numbers) || !ValidDate(numbers[0], numbers[1], numbers[2]))
            return why = "date needs YEAR MONTH DAY of a real day, year of four digits", false;
        into.date = {static_cast<uint16_t>(numbers[0]), static_cast<uint16_t>(numbers[1]),
                     static_cast<uint16_t>(numbers[2]),
                     DayOfWeek(static_cast<int>(numbers[0]), static_cast<int>(numbers[1]),
                               static_cast<int>(numbers[2]))};
        return true;
    }
    setupDone = true;
    const bool mouseAction = word == "move" || word == "click" || word == "press" || word == "release";
    if (mouseAction && !into.mousePresent) return why = word + " in a script with nomouse", false;
    if (word == "key") {
        if (!ParseKey(rest, action))
            return why = "unknown key \"" + rest + "\"; a key is one printable character or one of " +
                         HeadlessKeyNames() + " (in any case; Escape and Return also)",
                   false;
        into.actions.push_back(action);
    } else if (word == "type") {
        const std::string text = TypedText(rest);
        if (text.empty()) return why = "type needs a text", false;
        for (char c : text)
            if (!Printable(c)) return why = "type: a character that is not on the keyboard", false;
        // One action for the whole text: a long line costs its own length, not
        // an action a character.
        action.kind = ActionKind::Type, action.text = text;
        into.actions.push_back(action);
    } else if (word == "move" || word == "click") {
        if (!ParseNumbers(args, 2, 99999, numbers) || numbers[0] > 639 || numbers[1] > 479)
            return why = word + " needs X from 0 to 639 and Y from 0 to 479", false;
        action.kind = ActionKind::Move, action.x = static_cast<int>(numbers[0]),
        action.y = static_cast<int>(numbers[1]);
        into.actions.push_back(action);
        if (word == "click") {
            action.kind = ActionKind::Press, into.actions.push_back(action);
            action.kind = ActionKind::Release, into.actions.push_back(action);
        }
    } else if (word == "press" || word == "release" || word == "time") {
        if (!args.empty()) return why = word + " takes nothing after it", false;
        action.kind = word == "press"     ? ActionKind::Press
                      : word == "release" ? ActionKind::Release
                                          : ActionKind::Time;
        into.actions.push_back(action);
    } else if (word == "wait") {
        if (!ParseNumbers(args, 1, WaitLimitMs, numbers))
            return why = "wait needs a number of milliseconds, at most 86400000 (one day)", false;
        action.kind = ActionKind::Wait, action.ms = static_cast<uint32_t>(numbers[0]);
        into.actions.push_back(action);
    } else if (word == "record") {
        if (args.empty()) return why = "record needs a file name, or stop", false;
        action.kind = ActionKind::Record, action.text = args;
        into.actions.push_back(action);
    } else if (word == "shot") {
        if (args.empty()) return why = "shot needs a file name", false;
        action.kind = ActionKind::Shot, action.text = args;
        into.actions.push_back(action);
    } else if (ExtraActions.count(word)) {
        action.kind = ActionKind::Extra, action.name = word;
        action.text = args.substr(std::min(args.size(), args.find_first_not_of(" \t")));
        into.actions.push_back(action);
    } else {
        return why = "unknown action \"" + word + "\"", false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Local helpers: applying
// ---------------------------------------------------------------------------
static void ReportOutputFailureAt(int line, const std::string& why)
{
    WriteErrorLine("headless: line " + std::to_string(line) + ": " + why);
    FailedOutputLines.push_back(line);
}

// A recording's file is written when it stops; a failure then is the
// failure of its record line.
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

static bool IsMouseAction(ActionKind kind)
{
    return kind == ActionKind::Move || kind == ActionKind::Press || kind == ActionKind::Release;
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

const char* HeadlessScriptActionsHelp()
{
    return "  key K          one key: a printable character, or a key name (below)\n"
           "  type TEXT      each character of TEXT as a key\n"
           "  move X Y       the pointer to screen pixel (X, Y), X 0..639, Y 0..479\n"
           "  press          the left button down\n"
           "  release        the left button up\n"
           "  click X Y      move, press and release, 20 ms apart\n"
           "  wait MS        MS milliseconds of virtual time pass without input\n"
           "  shot FILE      the screen now, as a 640 x 480 PNG\n"
           "  record FILE    from now on the screen as an animated GIF\n"
           "  record stop    the recording ends and its file is written (so does\n"
           "                 the next record, or the end of the run)\n"
           "  time           log \"time N\", the virtual milliseconds since the start\n"
           "  nomouse        no mouse (only before every other action)\n"
           "  date Y M D     the date the program sees (only before every other\n"
           "                 action; 2026 12 21 unless set)\n";
}

void RegisterScriptAction(const std::string& name, ScriptActionHandler handler)
{
    ExtraActions[name] = std::move(handler);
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
