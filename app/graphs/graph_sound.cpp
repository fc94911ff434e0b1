// graph_sound.cpp: the graph in sound. One tone a point, so the whole
// graph takes the chosen time; a zero crossing starts its tone with a tick.
//
// Depends on: the model (app/model/model.h), the platform's tone, delay
// and keys (platform/console.h), the message bar (toolkit/plotting/) and
// the translations (toolkit/translation/).
#include "app/graphs/graph_sound.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/model/model.h"
#include "platform/console.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/portable_math/portable_math.h"
#include "toolkit/translation/translation.h"

constexpr char EscapeKey = 27;

int SoundSeconds(SoundSpeed speed)
{
    return speed == SoundSpeed::Slow ? 24 : speed == SoundSpeed::Fast ? 6 : 12;
}

SoundSpeed NextSoundSpeed(SoundSpeed speed)
{
    return speed == SoundSpeed::Normal ? SoundSpeed::Fast
           : speed == SoundSpeed::Fast ? SoundSpeed::Slow
                                       : SoundSpeed::Normal;
}

const char* SoundSpeedName(SoundSpeed speed)
{
    return speed == SoundSpeed::Slow   ? TrMark("slow")
           : speed == SoundSpeed::Fast ? TrMark("fast")
                                       : TrMark("normal");
}

uint16_t PositionHertz(int16_t i)
{
    double low = positions[1], high = positions[1];
    for (int16_t n = 1; n <= PointCount; ++n) {
        if (!std::isfinite(positions[n])) continue;
        low = std::min(low, positions[n]), high = std::max(high, positions[n]);
    }
    const double x = positions[i];
    // A motion that does not move, or a value that is no number: the middle.
    const double u =
        high > low && std::isfinite(x) && std::isfinite(high - low) ? (x - low) / (high - low) : 0.5;
    return static_cast<uint16_t>(std::lround(LowestHertz * PortablePow(HighestHertz / LowestHertz, u)));
}

bool DisplayHasSound(int16_t kind)
{
    return kind == 1 || kind == 2;
}

void PlayPositionSound(SoundSpeed speed)
{
    const int seconds = SoundSeconds(speed);
    ShowMessage(Fill(Tr("playing position against time, {1} seconds"), {std::to_string(seconds)}));
    const int noteMilliseconds = seconds * 1000 / PointCount;
    for (int16_t i = 1; i <= PointCount; ++i) {
        // Keys are looked at between the tones: Escape stops.
        if (KeyPressed() && TakeWaitingKey(EscapeKey)) break;
        int rest = noteMilliseconds;
        if (i > 1 && positions[i - 1] * positions[i] < 0) {
            Sound(TickHertz);
            Delay(TickMilliseconds);
            rest -= TickMilliseconds;
        }
        Sound(PositionHertz(i));
        Delay(static_cast<uint16_t>(std::max(rest, 1)));
    }
    NoSound();
    ShowMessage("");
}
