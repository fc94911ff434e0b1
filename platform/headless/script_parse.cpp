// script_parse.cpp: the headless script read into actions (see
// script_parse.h and headless.h): the table of the actions, the key names,
// the limits of a script and of its lines, and --help's lines.
//
// Depends on script_parse.h, headless.h, console.h (the scan codes), utf8.h.
#include "platform/headless/script_parse.h"
#include "platform/headless/headless.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
// A script is typed by hand or made by a tool; these bound what a wrong
// file (a device, a huge log) can cost before it is refused.
constexpr size_t ScriptSizeLimit = 16 * 1024 * 1024; // bytes of a script file
constexpr size_t LineLengthLimit = 64 * 1024;        // bytes of one line
// One day, for one wait and for all of a script's waits together: the
// program polls for input every 500 us of virtual time, so a day of waiting
// costs some seconds of real time, and a script of many long waits would
// run for days.
constexpr long WaitLimitMs = 86'400'000;
static const DateRecord DefaultDate = {2026, 12, 21, 1};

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
// Local helpers
// ---------------------------------------------------------------------------
// A character a keyboard types, in any script (Ж, Ω, é): no control
// character, and nothing a broken UTF-8 sequence reads as.
static bool Printable(char32_t c)
{
    const bool control = c < 32 || (c >= 127 && c < 160);
    return !control && c != Utf8Replacement;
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
    size_t end = 0;
    const char32_t first = args.empty() ? 0 : Utf8Next(args, end);
    if (end == args.size() && Printable(first) && first != ' ') {
        action.kind = ActionKind::Key, action.code = first;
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
using ActionParser = bool (*)(const ActionLine& line, ParsedScript& into, std::string& why);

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

static bool ParseKeyLine(const ActionLine& line, ParsedScript& into, std::string& why)
{
    ScriptAction action = ActionOf(line);
    if (!ParseKey(line.rest, action))
        return why = "unknown key \"" + line.rest + "\"; a key is one printable character or one of " +
                     HeadlessKeyNames() + " (in any case; Escape and Return also)",
               false;
    into.actions.push_back(action);
    return true;
}

static bool ParseType(const ActionLine& line, ParsedScript& into, std::string& why)
{
    const std::string text = TypedText(line.rest);
    if (text.empty()) return why = "type needs a text", false;
    for (size_t at = 0; at < text.size();)
        if (!Printable(Utf8Next(text, at)))
            return why = "type: a character that is not on the keyboard", false;
    // One action for the whole text: a long line costs its own length, not
    // an action a character.
    ScriptAction action = ActionOf(line);
    action.text = text;
    into.actions.push_back(action);
    return true;
}

static bool ParsePoint(const ActionLine& line, ParsedScript& into, std::string& why)
{
    std::vector<long> numbers;
    if (!ParseNumbers(line.args, 2, 99999, numbers) || numbers[0] > 639 || numbers[1] > 479)
        return why = std::string(line.row.word) + " needs X from 0 to 639 and Y from 0 to 479", false;
    ScriptAction action = ActionOf(line);
    action.x = static_cast<int>(numbers[0]), action.y = static_cast<int>(numbers[1]);
    into.actions.push_back(action);
    return true;
}

static bool ParseClick(const ActionLine& line, ParsedScript& into, std::string& why)
{
    if (!ParsePoint(line, into, why)) return false;
    ScriptAction action = into.actions.back();
    action.kind = ActionKind::Press, into.actions.push_back(action);
    action.kind = ActionKind::Release, into.actions.push_back(action);
    return true;
}

static bool ParseNothing(const ActionLine& line, ParsedScript& into, std::string& why)
{
    if (!line.args.empty()) return why = std::string(line.row.word) + " takes nothing after it", false;
    into.actions.push_back(ActionOf(line));
    return true;
}

static bool ParseWait(const ActionLine& line, ParsedScript& into, std::string& why)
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

static bool ParseFile(const ActionLine& line, ParsedScript& into, std::string& why)
{
    if (line.args.empty()) return why = std::string(line.row.word) + " needs a file name", false;
    ScriptAction action = ActionOf(line);
    action.text = WithoutLeadingBlanks(line.args); // one rule for every file name
    into.actions.push_back(action);
    return true;
}

static bool ParseRecord(const ActionLine& line, ParsedScript& into, std::string& why)
{
    if (line.args.empty()) return why = "record needs a file name, or stop", false;
    return ParseFile(line, into, why);
}

// An action of the program that sets up the run: done once the whole
// script is taken, before the program starts.
static bool ParseSetupWords(const ActionLine& line, ParsedScript& into, std::string& why)
{
    if (line.args.empty()) return why = std::string(line.row.word) + " needs " + line.row.arguments, false;
    ScriptAction action = ActionOf(line);
    action.text = line.args;
    into.setup.push_back(action);
    return true;
}

static bool ParseNoMouse(const ActionLine& line, ParsedScript& into, std::string& why)
{
    if (!line.args.empty()) return why = "nomouse takes nothing after it", false;
    into.mousePresent = false;
    return true;
}

// An action of the program that sets up the run and takes nothing: done
// like those of ParseSetupWords.
static bool ParseSetupFlag(const ActionLine& line, ParsedScript& into, std::string& why)
{
    if (!line.args.empty()) return why = std::string(line.row.word) + " takes nothing after it", false;
    into.setup.push_back(ActionOf(line));
    return true;
}

static bool ParseDate(const ActionLine& line, ParsedScript& into, std::string& why)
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
    {"describe", "", ParseNothing, ActionKind::Extra, false,
     "log the run in words, a line \"describe \"...\"\" a sentence"},
    {"time", "", ParseNothing, ActionKind::Time, false,
     "log \"time N\", the virtual milliseconds since the start"},
    {"text", "", ParseNothing, ActionKind::Text, false,
     "log the screen's text, a line \"text \"...\"\" each, top to bottom"},
    {"runs", "", ParseNothing, ActionKind::Runs, false,
     "log the text's runs with their boxes, \"run LEFT TOP RIGHT BOTTOM \"...\"\""},
    {"preset", "NAME=VALUE ...", ParseSetupWords, ActionKind::Extra, true,
     "start-up values, the words below (before all others)"},
    {"nomouse", "", ParseNoMouse, ActionKind::Key, true, "no mouse (before all others)"},
    {"date", "Y M D", ParseDate, ActionKind::Key, true,
     "the program's date, 2026 12 21 unless set (before all others)"},
    {"lab", "", ParseSetupFlag, ActionKind::Extra, true,
     "the methods lab, as \"preset lab\" (before all others)"},
    {"measured", "FILE [COLUMN]", ParseSetupWords, ActionKind::Extra, true,
     "a measurement over the model, and Fit (before all others)"},
};

static const ActionRow* FindActionRow(const std::string& word)
{
    for (const ActionRow& row : ActionRows)
        if (word == row.word) return &row;
    return nullptr;
}

// An action that only a test registers: whatever arguments it has.
static bool ParseRegisteredOnly(const ActionLine& line, ParsedScript& into, std::string&)
{
    ScriptAction action = ActionOf(line);
    action.text = line.args;
    into.actions.push_back(action);
    return true;
}

// One line into actions; false with a reason. setupDone: an action other
// than the setup ones came before.
static bool ParseLine(const std::string& line, int number, bool& setupDone,
                      const std::function<bool(const std::string&)>& isRegistered, ParsedScript& into,
                      std::string& why)
{
    const size_t blank = line.find_first_of(" \t");
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    const ActionRow* row = FindActionRow(word);
    const bool registered = isRegistered(word);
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
// Parsing (script_parse.h)
// ---------------------------------------------------------------------------
ParsedScript EmptyScript()
{
    ParsedScript script;
    script.date = DefaultDate;
    return script;
}

bool IsMouseAction(ActionKind kind)
{
    return kind == ActionKind::Move || kind == ActionKind::Press || kind == ActionKind::Release;
}

bool ParseScript(const std::string& text, const std::function<bool(const std::string&)>& registered,
                 ParsedScript& into, std::string& error)
{
    ParsedScript parsed = EmptyScript();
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
        if (!why.empty() || !ParseLine(line.substr(first), number, setupDone, registered, parsed, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    into = parsed;
    return true;
}

// Read in pieces up to the limit, so that an endless file (a device) is
// refused instead of filling the memory.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    std::error_code folder;
    if (std::filesystem::is_directory(path, folder)) {
        error = "cannot read the script " + path + ": it is a folder";
        return false;
    }
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    text.clear();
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
    return true;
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
