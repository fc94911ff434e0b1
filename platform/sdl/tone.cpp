// tone.cpp: the speaker as a square wave through SDL audio. Audio is
// optional: without a device the program runs silently (the callers still
// wait the tone's time). An open device keeps a thread waking tens of
// times a second even in silence: it opens with the first tone and closes
// after a while of silence.
//
// Depends on window.h, SDL2.
#include "platform/sdl/window.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int SampleRate = 44100;
constexpr int16_t Amplitude = 6000;     // about a fifth of full scale
constexpr uint32_t QuietCloseMs = 3000; // silence after which the device closes

static SDL_AudioDeviceID Device = 0;
static uint16_t Frequency = 0;   // 0: silence; read by the audio thread under the device lock
static double Phase = 0;         // 0..1 of one period
static uint32_t SilentSince = 0; // SDL_GetTicks when the tone last went off
static bool Unavailable = false; // opening failed once: no sound card, no second try

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void FillSamples(void*, Uint8* stream, int length)
{
    int16_t* samples = reinterpret_cast<int16_t*>(stream);
    const int count = length / static_cast<int>(sizeof(int16_t));
    for (int i = 0; i < count; ++i) {
        if (Frequency == 0) {
            samples[i] = 0;
            continue;
        }
        samples[i] = Phase < 0.5 ? Amplitude : static_cast<int16_t>(-Amplitude);
        Phase += static_cast<double>(Frequency) / SampleRate;
        if (Phase >= 1) Phase -= 1;
    }
}

// The sound library prints its own complaints on standard error when there
// is no sound card; a missing card is not an error for this program.
static bool OpenQuietly(const SDL_AudioSpec& wanted, SDL_AudioSpec& have)
{
    const bool chosen = std::getenv("SDL_AUDIODRIVER") != nullptr;
    const int savedError = chosen ? -1 : dup(STDERR_FILENO);
    const int nothing = savedError >= 0 ? open("/dev/null", O_WRONLY) : -1;
    if (nothing >= 0) dup2(nothing, STDERR_FILENO);
    bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (opened) Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &have, 0);
    opened = opened && Device != 0;
    if (nothing >= 0) dup2(savedError, STDERR_FILENO), close(nothing);
    if (savedError >= 0) close(savedError);
    return opened;
}

// ---------------------------------------------------------------------------
// Public functions (window.h)
// ---------------------------------------------------------------------------
void OpenTone()
{
    if (Device || Unavailable) return;
    SDL_AudioSpec wanted{}, have{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = FillSamples;
    if (!OpenQuietly(wanted, have)) {
        Device = 0;
        Unavailable = true;
        return;
    }
    SDL_PauseAudioDevice(Device, 0);
}

void SetTone(uint16_t hertz)
{
    if (hertz != 0) OpenTone();
    if (hertz == 0 && Frequency != 0) SilentSince = SDL_GetTicks();
    if (!Device) {
        Frequency = hertz;
        return;
    }
    SDL_LockAudioDevice(Device);
    Frequency = hertz;
    SDL_UnlockAudioDevice(Device);
}

void CloseToneWhenQuiet()
{
    if (Device && Frequency == 0 && SDL_TICKS_PASSED(SDL_GetTicks(), SilentSince + QuietCloseMs)) CloseTone();
}

int64_t ToneCloseMicros()
{
    if (!Device || Frequency != 0) return -1;
    const int32_t left = static_cast<int32_t>(SilentSince + QuietCloseMs - SDL_GetTicks());
    return left > 0 ? int64_t{left} * 1000 : 0;
}

void CloseTone()
{
    if (Device) SDL_CloseAudioDevice(Device);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Device = 0;
    Frequency = 0;
}
