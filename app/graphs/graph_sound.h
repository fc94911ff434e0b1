// graph_sound.h: the graph in sound. The position against time played as
// a tune of short tones, pitch rising with x, a tick at each zero crossing,
// through the platform's tone (the window's and the page's beep).
//
// Depends on: the model's tables (app/model/model.h), the platform's tone
// and keys (platform/console.h), the message bar (toolkit/plotting/).
#pragma once

#include <cstdint>

enum class SoundSpeed : int16_t { Slow, Normal, Fast };

constexpr double LowestHertz = 392, HighestHertz = 1046; // the lowest and the highest x
constexpr uint16_t TickHertz = 2093;                     // a zero crossing: a short high click
constexpr uint16_t TickMilliseconds = 8;

int SoundSeconds(SoundSpeed speed);           // the whole graph: 24, 12 or 6 s
SoundSpeed NextSoundSpeed(SoundSpeed speed);  // normal, fast, slow, normal ...
const char* SoundSpeedName(SoundSpeed speed); // "slow" ... (marked for translation)
// The tone of point i (1..PointCount) of x: LowestHertz at the lowest x,
// HighestHertz at the highest, evenly in pitch (a constant ratio per step).
uint16_t PositionHertz(int16_t i);
// Whether the display of kind has a position against time to play.
bool DisplayHasSound(int16_t kind);
// Plays x against t, announced on the message bar; Escape stops it. The
// bar is cleared at the end.
void PlayPositionSound(SoundSpeed speed);
