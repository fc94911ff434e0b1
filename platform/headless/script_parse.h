// script_parse.h: the headless script's lines read into actions, each with
// its line; the table of the actions (ActionRows in script_parse.cpp), from
// which the parser and --help come. Internal to the headless device; see
// headless.h for the script's lines.
//
// Depends on console.h for DateRecord.
#pragma once

#include "platform/console.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class ActionKind {
    Key,
    ExtendedKey,
    Type,
    Move,
    Press,
    Release,
    Wait,
    Shot,
    Record,
    Time,
    Text,
    Runs,
    Extra
};

struct ScriptAction {
    ActionKind kind;
    int line;      // in the script, from 1
    char32_t code; // Key: the character's code point; ExtendedKey: the scan code
    int x, y;      // Move: screen pixels
    uint32_t ms;   // Wait
    std::string
        text; // Type: the keys; Shot, Record: file ("stop" ends a recording); Extra: the rest of the line
    std::string name; // Extra: the registered action
};

// What a script says.
struct ParsedScript {
    std::vector<ScriptAction> actions;
    std::vector<ScriptAction> setup; // the program's own actions of the set-up, run once loaded
    bool mousePresent = true;        // no "nomouse"
    DateRecord date;                 // what GetDate answers
    uint64_t waitedMs = 0;           // the waits of the script added up
};

// A script of nothing: no actions, the mouse present, 21 December 2026.
ParsedScript EmptyScript();

// The script's text into into; false with "line N: why" (into as it was).
// registered: whether a program or a test has registered an action of that
// word (RegisterScriptAction), without which its lines are refused.
bool ParseScript(const std::string& text, const std::function<bool(const std::string&)>& registered,
                 ParsedScript& into, std::string& error);
// A script file's text, read up to its limit; false with a reason.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

bool IsMouseAction(ActionKind kind); // move, press, release
