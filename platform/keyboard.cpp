// keyboard.cpp: the key queue and the console's key functions. A typed
// character is queued as its code point (never 0), a key without a
// character code as 0 followed by its scan code.
//
// Depends on console.h, input.h.
#include "platform/console.h"
#include "platform/input.h"

#include <cstddef>

// ---------------------------------------------------------------------------
// Globals: a ring of code points as ReadKey hands them out
// ---------------------------------------------------------------------------
constexpr size_t KeyQueueSize = 256; // characters; a full queue drops new keys
static char32_t KeyQueue[KeyQueueSize];
static size_t KeyHead = 0, KeyCount = 0;
static unsigned long KeysQueued = 0; // since the start, for the pacing

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void Push(char32_t character)
{
    KeyQueue[(KeyHead + KeyCount) % KeyQueueSize] = character;
    ++KeyCount;
}

static char32_t Take()
{
    const char32_t character = KeyQueue[KeyHead];
    KeyHead = (KeyHead + 1) % KeyQueueSize;
    --KeyCount;
    return character;
}

// ---------------------------------------------------------------------------
// Device side (input.h)
// ---------------------------------------------------------------------------
void QueueKey(char32_t character)
{
    if (character == 0) return; // 0 begins an extended key: no character of its own
    ++KeysQueued;
    if (KeyCount < KeyQueueSize) Push(character);
}

void QueueExtendedKey(char scanCode)
{
    ++KeysQueued;
    if (KeyCount + 2 > KeyQueueSize) return; // never half a key
    Push(0);
    Push(static_cast<unsigned char>(scanCode));
}

unsigned long KeysQueuedSoFar()
{
    return KeysQueued;
}

bool KeyQueueEmpty()
{
    return KeyCount == 0;
}

void KeyQueueClear()
{
    KeyHead = KeyCount = 0;
}

// ---------------------------------------------------------------------------
// Public functions (console.h)
// ---------------------------------------------------------------------------
bool KeyPressed()
{
    PollBegin();
    const bool waiting = KeyCount > 0;
    PollEnd(PollKind::Keyboard, waiting);
    return waiting;
}

// Keys that came in meanwhile are already queued: the window takes in its
// events in Delay, the headless device its script's keys.
bool TakeWaitingKey(char32_t character)
{
    for (size_t at = 0; at < KeyCount; ++at) {
        const char32_t waiting = KeyQueue[(KeyHead + at) % KeyQueueSize];
        if (waiting == 0) {
            ++at; // an extended key: its scan code is no key of its own
            continue;
        }
        if (waiting != character) continue;
        for (size_t later = at + 1; later < KeyCount; ++later)
            KeyQueue[(KeyHead + later - 1) % KeyQueueSize] = KeyQueue[(KeyHead + later) % KeyQueueSize];
        --KeyCount;
        return true;
    }
    return false;
}

bool TakeWaitingExtendedKey(char scanCode)
{
    for (size_t at = 0; at + 1 < KeyCount; ++at) {
        if (KeyQueue[(KeyHead + at) % KeyQueueSize] != 0) continue;
        if (KeyQueue[(KeyHead + at + 1) % KeyQueueSize] != static_cast<unsigned char>(scanCode)) {
            ++at; // another extended key's scan code
            continue;
        }
        for (size_t later = at + 2; later < KeyCount; ++later)
            KeyQueue[(KeyHead + later - 2) % KeyQueueSize] = KeyQueue[(KeyHead + later) % KeyQueueSize];
        KeyCount -= 2;
        return true;
    }
    return false;
}

// A ReadKey that has to wait is a wait for a key only: the mouse is not
// read, so what it does meanwhile is no input for a later screen.
char32_t ReadKey()
{
    const bool waits = KeyCount == 0;
    if (waits) MouseDropPresses(true);
    for (;;) {
        PollIdleDraws(IdleDraws::Nothing);
        PollBegin();
        if (KeyCount > 0) {
            const char32_t character = Take();
            PollEnd(PollKind::Keyboard, true);
            if (waits) MouseDropPresses(false);
            return character;
        }
        PollEnd(PollKind::Keyboard, false);
    }
}
