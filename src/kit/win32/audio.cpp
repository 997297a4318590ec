// audio.cpp -- the sound output on Windows: the shared mixer played through
// the wave output (waveOut, which every Windows has and which reaches the
// player's default device), a decode thread that keeps the tracks ahead of
// it, and the game thread's commands handed over at the kit's yield points.
#include "win32_internal.h"

#include "../common/common.h"
#include "../common/media.h"

#include <mmsystem.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>

namespace {

// Buffers of about 23 ms each, four in turn: what the output plays while the
// mixer fills the next, with room for a busy moment.
constexpr int BufferFrames = 1024;
constexpr int BufferCount = 4;

struct Audio {
    kit::media::Player Player;
    kit::media::Mixer Mixer;
    kit::media::Decoder Decoder;
    std::thread DecodeThread;
    std::thread OutputThread;
    HWAVEOUT Output = nullptr;
    HANDLE BufferDone = nullptr; // set by the output when a buffer has played
    std::atomic<bool> Stopping{false};
    WAVEHDR Headers[BufferCount]{};
    int16_t Samples[BufferCount][2 * BufferFrames]{};
    std::set<std::string> Reported; // files already named in the log
};

// Made at the first sound call and freed only by closeAudio: the output's
// thread and the decode thread use it.
Audio* Sound = nullptr;

// The output thread: each buffer the device has played is mixed anew and
// queued again.
void feedOutput(Audio& a) {
    for (WAVEHDR& header : a.Headers) {
        kit::media::mix(a.Mixer, reinterpret_cast<int16_t*>(header.lpData), BufferFrames);
        waveOutWrite(a.Output, &header, sizeof header);
    }
    while (!a.Stopping.load()) {
        WaitForSingleObject(a.BufferDone, 100);
        for (WAVEHDR& header : a.Headers) {
            if ((header.dwFlags & WHDR_DONE) != 0 && !a.Stopping.load()) {
                kit::media::mix(a.Mixer, reinterpret_cast<int16_t*>(header.lpData), BufferFrames);
                waveOutWrite(a.Output, &header, sizeof header);
            }
        }
    }
}

void goSilent(const char* what, MMRESULT result) {
    wchar_t words[MAXERRORLENGTH] = L"";
    waveOutGetErrorTextW(result, words, MAXERRORLENGTH);
    std::fprintf(stderr, "Tolvane-Ultimate: no sound (%s: %s); the game goes on in silence\n", what,
                 kit::win32::narrow(words).c_str());
}

// Opens the default output device. Without one the player still keeps its
// channels, so every command behaves the same, only nothing is heard.
Audio& sound() {
    if (Sound != nullptr) {
        return *Sound;
    }
    Sound = new Audio;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = kit::media::Rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = kit::media::Rate * 4;
    Sound->BufferDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const MMRESULT opened =
        waveOutOpen(&Sound->Output, WAVE_MAPPER, &format,
                    reinterpret_cast<DWORD_PTR>(Sound->BufferDone), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        Sound->Output = nullptr;
        goSilent("cannot open the audio device", opened);
        return *Sound;
    }
    for (int i = 0; i < BufferCount; ++i) {
        WAVEHDR& header = Sound->Headers[i];
        header.lpData = reinterpret_cast<LPSTR>(Sound->Samples[i]);
        header.dwBufferLength = sizeof Sound->Samples[i];
        waveOutPrepareHeader(Sound->Output, &header, sizeof header);
    }
    Sound->Player.Feed = &Sound->Decoder;
    Sound->Player.Output = &Sound->Mixer;
    // Decoding ahead never needs to win the processor from the game: the rings
    // hold a second and a half.
    Sound->DecodeThread = std::thread([decoder = &Sound->Decoder] {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
        kit::media::runDecoder(*decoder);
    });
    Sound->OutputThread = std::thread([a = Sound] {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        feedOutput(*a);
    });
    return *Sound;
}

// A sound file that cannot be played is named once, not at every pea hit.
void reportOnce(Audio& a, const std::string& file, const std::string& why) {
    if (a.Reported.insert(file).second) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot play %s: %s\n", file.c_str(), why.c_str());
    }
}

} // namespace

namespace kit::win32 {

void publishSound() {
    if (Sound != nullptr) {
        kit::media::publish(Sound->Player);
    }
}

void closeAudio() {
    if (Sound == nullptr) {
        return;
    }
    if (Sound->Output != nullptr) {
        // Fade out rather than cut whatever still sounds, then let the output
        // thread finish before anything it reads goes away.
        kit::media::setSoundOn(Sound->Player, false);
        kit::media::publish(Sound->Player);
        Sleep(static_cast<DWORD>(BufferCount * 1000 * BufferFrames / kit::media::Rate + 10));
        Sound->Stopping.store(true);
        SetEvent(Sound->BufferDone);
        Sound->OutputThread.join();
        waveOutReset(Sound->Output);
        for (WAVEHDR& header : Sound->Headers) {
            waveOutUnprepareHeader(Sound->Output, &header, sizeof header);
        }
        waveOutClose(Sound->Output);
        kit::media::stopDecoder(Sound->Decoder);
        Sound->DecodeThread.join();
    }
    CloseHandle(Sound->BufferDone);
    delete Sound;
    Sound = nullptr;
}

} // namespace kit::win32

void kitSendMedia(const char* command) {
    Audio& a = sound();
    std::string why;
    const std::string_view text = command != nullptr ? command : "";
    if (kit::media::sendCommand(a.Player, text, &why) == kit::media::Result::CannotOpenFile) {
        kit::media::Command parsed;
        kit::media::parseCommand(text, parsed);
        reportOnce(a, parsed.File, why);
    }
}

void kitPlayWave(const char* path) {
    Audio& a = sound();
    std::string why;
    const std::string file = path != nullptr ? path : "";
    if (kit::media::playEffect(a.Player, file, &why) == kit::media::Result::CannotOpenFile) {
        reportOnce(a, file, why);
    }
}

void kitSetSoundOn(bool on) {
    kit::media::setSoundOn(sound().Player, on);
    kit::rememberSoundOn(on);
}
