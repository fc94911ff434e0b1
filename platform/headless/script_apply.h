// script_apply.h: the headless device's script applied: when its actions
// are due and what they do, asked by the device at its polls, sleeps and
// end. Internal to the headless device.
//
// Depends on console.h for DateRecord.
#pragma once

#include "platform/console.h"

#include <cstdint>

void ScriptFinishRecording();               // the end of the run: a recording in progress is written
void ScriptTickRecording();                 // a recording's frame when one is due; a failure reported
void ScriptClear();                         // no script, no extra actions, mouse present, default date
void ApplyDueScriptActions();               // at an input poll
void ApplyDueScriptKeys();                  // in a Delay: the next actions while they are keys or waits
void ScriptNoteIdle(uint64_t microseconds); // the program yielded waiting for input; may end the run
bool ScriptMousePresent();                  // no "nomouse" in the script
DateRecord ScriptDate();                    // "date", or 21 December 2026
