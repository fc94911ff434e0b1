// script_apply.cpp: the headless script's actions applied at the
// program's input polls, one after another, each once the input before it
// has been taken, a mouse action at a hand's pace; a run that waits too
// long for input ended; the actions the program registers; the recording
// and the output files the actions write. See headless.h for the script.
//
// Depends on script_apply.h, script_parse.h, clock_log.h, headless.h,
// input.h, png.h, gif_record.h, text_map.h, utf8.h.
#include "platform/headless/script_apply.h"
#include "platform/console.h"
#include "platform/gif_record.h"
#include "platform/headless/clock_log.h"
#include "platform/headless/headless.h"
#include "platform/headless/script_parse.h"
#include "platform/input.h"
#include "platform/png.h"
#include "platform/text_map.h"
#include "platform/utf8.h"

#include <algorithm>
#include <map>
#include <vector>

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
// The script loaded and how far it has come.
struct ScriptState {
    ParsedScript parsed;
    size_t next = 0;               // first action not yet applied
    uint64_t waitUntil = 0;        // virtual microseconds; no action before
    uint64_t stalledMicros = 0;    // idle time since the last action applied
    bool mouseUnread = false;      // a mouse action applied, its change not yet read
    uint64_t mouseReadyAt = 0;     // virtual microseconds; no mouse action before
    uint64_t lastUnseenMicros = 0; // the last poll that found that change unread
    size_t typed = 0;              // bytes of the next action's text given, when it is a type
};

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr uint64_t StallLimitMicros = 10'000'000; // 10 s of waiting for input
constexpr uint64_t MouseGapMicros = 20'000;       // a hand's pace between mouse actions

// Each run of the text map with its box in screen pixels, for the checks
// of what a text covers (the room of every translation).
static void LogTextRuns()
{
    for (const TextLine& line : TextMapLines())
        for (const TextRun& run : line)
            HeadlessLogLine("run " + std::to_string(run.left) + " " + std::to_string(run.top) + " " +
                            std::to_string(run.right) + " " + std::to_string(run.bottom) + " \"" + run.text +
                            "\"");
}

static ScriptState Script = {EmptyScript()}; // nothing loaded
static std::map<std::string, ScriptActionHandler> ExtraActions;
static int ApplyingLine = 0;               // script line of the action being applied
static int RecordingLine = 0;              // script line of the recording in progress
static std::vector<int> FailedOutputLines; // script lines whose output file was not written

// ---------------------------------------------------------------------------
// Local helpers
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
        case ActionKind::ExtendedKey: QueueExtendedKey(static_cast<char>(action.code)); break;
        case ActionKind::Type: {
            size_t at = Script.typed;
            QueueKey(Utf8Next(action.text, at)); // a character, in any script
            break;
        }
        case ActionKind::Move: MouseDeviceMoved(action.x, action.y); break;
        case ActionKind::Press: MouseDeviceButtons(1); break;
        case ActionKind::Release: MouseDeviceButtons(0); break;
        case ActionKind::Wait: Script.waitUntil = VirtualTimeMicros() + action.ms * uint64_t{1000}; break;
        case ActionKind::Time: HeadlessLogLine("time " + std::to_string(VirtualTimeMs())); break;
        case ActionKind::Text:
            for (const std::string& line : TextMapWords()) HeadlessLogLine("text \"" + line + "\"");
            break;
        case ActionKind::Runs: LogTextRuns(); break;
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
    const ScriptAction& action = Script.parsed.actions[Script.next];
    Script.stalledMicros = 0;
    ApplyingLine = action.line;
    Apply(action);
    if (action.kind == ActionKind::Type) {
        Utf8Next(action.text, Script.typed);
        if (Script.typed < action.text.size()) return action;
    }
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
    const ScriptAction& action = Script.parsed.actions[Script.next];
    return VirtualTimeMicros() >= Script.waitUntil && EarlierInputTaken() &&
           (!IsMouseAction(action.kind) || VirtualTimeMicros() >= Script.mouseReadyAt);
}

// ---------------------------------------------------------------------------
// Device side (script_apply.h)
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
    Script = {EmptyScript()};
    ExtraActions.clear();
    ApplyingLine = 0;
    FailedOutputLines.clear();
}

void ApplyDueScriptActions()
{
    NoteMouseActionTaken();
    while (Script.next < Script.parsed.actions.size() && NextActionDue()) {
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
    while (Script.next < Script.parsed.actions.size() && NextActionDue()) {
        const ActionKind kind = Script.parsed.actions[Script.next].kind;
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
    if (Script.next >= Script.parsed.actions.size())
        WriteErrorLine("headless: the script is used up and the program has waited 10 s for input");
    else
        WriteErrorLine("headless: the program has not taken the input before line " +
                       std::to_string(Script.parsed.actions[Script.next].line) + " for 10 s");
    EndProgram(3);
}

bool ScriptMousePresent()
{
    return Script.parsed.mousePresent;
}
DateRecord ScriptDate()
{
    return Script.parsed.date;
}

// ---------------------------------------------------------------------------
// Public functions (headless.h)
// ---------------------------------------------------------------------------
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
    return std::any_of(Script.parsed.actions.begin(), Script.parsed.actions.end(),
                       [](const ScriptAction& action) {
                           return action.kind == ActionKind::Text || action.kind == ActionKind::Runs;
                       });
}

bool LoadScriptText(const std::string& text, std::string& error)
{
    ParsedScript parsed;
    const auto registered = [](const std::string& word) { return ExtraActions.count(word) != 0; };
    if (!ParseScript(text, registered, parsed, error)) return false;
    Script = {parsed};
    for (const ScriptAction& action : Script.parsed.setup) {
        ApplyingLine = action.line;
        ExtraActions[action.name](action.text);
    }
    ApplyingLine = 0;
    return true;
}

bool LoadScriptFile(const std::string& path, std::string& error)
{
    std::string text;
    return ReadScriptFile(path, text, error) && LoadScriptText(text, error);
}
