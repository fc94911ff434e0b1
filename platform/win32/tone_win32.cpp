// tone_win32.cpp: the tone as a square wave looped by the wave-out device
// (one buffer of whole periods, played until the tone changes); the device
// is opened at the first tone and closed after 3 s of silence.
//
// Depends on win32.h, winmm.
#include "platform/win32/win32.h"

#include <windows.h>

#include <mmsystem.h> // after windows.h, whose types it uses

#include <vector>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr int SampleRate = 44100;
constexpr int16_t Amplitude = 6000; // about a fifth of full scale
constexpr DWORD QuietCloseMs = 3000;

static HWAVEOUT Output = nullptr;
static WAVEHDR Header{};
static std::vector<int16_t> Samples;
static DWORD QuietSince = 0; // ticks when the tone stopped; 0 while it sounds

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void StopPlaying()
{
    if (!Output) return;
    waveOutReset(Output);
    if (Header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(Output, &Header, sizeof Header);
    Header = WAVEHDR{};
}

static bool OpenOutput()
{
    if (Output) return true;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = SampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = SampleRate * 2;
    return waveOutOpen(&Output, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
}

// ---------------------------------------------------------------------------
// Public functions (win32.h)
// ---------------------------------------------------------------------------
void SetWin32Tone(uint16_t hertz)
{
    StopPlaying();
    if (hertz == 0) {
        if (Output && QuietSince == 0) QuietSince = GetTickCount();
        return;
    }
    if (!OpenOutput()) return; // no sound device: silence
    QuietSince = 0;
    // About a tenth of a second of whole periods, so the loop has no seam.
    const int period = SampleRate / hertz > 1 ? SampleRate / hertz : 2;
    const int periods = SampleRate / 10 / period + 1;
    Samples.assign(static_cast<size_t>(period) * periods, 0);
    for (size_t i = 0; i < Samples.size(); ++i)
        Samples[i] = static_cast<int>(i % period) < period / 2 ? Amplitude : static_cast<int16_t>(-Amplitude);
    Header.lpData = reinterpret_cast<LPSTR>(Samples.data());
    Header.dwBufferLength = static_cast<DWORD>(Samples.size() * sizeof(int16_t));
    Header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    Header.dwLoops = 0xFFFFFFFFu;
    if (waveOutPrepareHeader(Output, &Header, sizeof Header) == MMSYSERR_NOERROR)
        waveOutWrite(Output, &Header, sizeof Header);
}

int64_t Win32ToneCloseMicros()
{
    if (!Output || QuietSince == 0) return -1;
    const DWORD quiet = GetTickCount() - QuietSince;
    return quiet >= QuietCloseMs ? 0 : int64_t{QuietCloseMs - quiet} * 1000;
}

void CloseWin32ToneWhenQuiet()
{
    if (!Output || QuietSince == 0 || GetTickCount() - QuietSince < QuietCloseMs) return;
    StopPlaying();
    waveOutClose(Output);
    Output = nullptr;
    QuietSince = 0;
}
