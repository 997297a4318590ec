// audio.cpp -- the sound output on Windows: the shared mixer played through
// the wave output (waveOut, which every Windows has and which reaches the
// player's default device), a decode thread that keeps the tracks ahead of
// it, and the game thread's commands handed over at the kit's yield points.
// A device that goes away is replaced by the default one, as on Linux.
#include "win32_internal.h"

#include "../common/common.h"
#include "../common/media.h"

#include <mmsystem.h>

#include <atomic>
#include <cstdio>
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
    kit::media::DeviceKeeper Keeper;
    // The open device and the thread that feeds it; none while the game
    // plays on in silence.
    std::thread OutputThread;
    HWAVEOUT Output = nullptr;
    HANDLE BufferDone = nullptr; // set by the output when a buffer has played
    std::atomic<bool> Stopping{false};
    WAVEHDR Headers[BufferCount]{};
    int16_t Samples[BufferCount][2 * BufferFrames]{};
};

// Made at the first sound call and freed only by closeAudio: the output's
// thread and the decode thread use it.
Audio* Sound = nullptr;

int64_t nowMs() {
    return static_cast<int64_t>(GetTickCount64());
}

// A buffer the device would not take back means the device is gone (a
// headset unplugged, the driver restarted): the game thread is told, and
// closes and replaces it at its next yield.
bool queueBuffer(Audio& a, WAVEHDR& header) {
    kit::media::mix(a.Mixer, reinterpret_cast<int16_t*>(header.lpData), BufferFrames);
    if (waveOutWrite(a.Output, &header, sizeof header) != MMSYSERR_NOERROR) {
        a.Keeper.Gone.store(true);
        return false;
    }
    return true;
}

// The output thread: each buffer the device has played is mixed anew and
// queued again, until the device is closed or goes away.
void feedOutput(Audio& a) {
    for (WAVEHDR& header : a.Headers) {
        if (!queueBuffer(a, header)) {
            return;
        }
    }
    while (!a.Stopping.load()) {
        WaitForSingleObject(a.BufferDone, 100);
        for (WAVEHDR& header : a.Headers) {
            if ((header.dwFlags & WHDR_DONE) != 0 && !a.Stopping.load() &&
                !queueBuffer(a, header)) {
                return;
            }
        }
    }
}

std::string describe(MMRESULT result) {
    wchar_t words[MAXERRORLENGTH] = L"";
    waveOutGetErrorTextW(result, words, MAXERRORLENGTH);
    return kit::win32::narrow(words);
}

// Opens the default output device (the wave mapper follows the player's
// choice of default) and starts feeding it the mixer.
bool openDevice(Audio& a, std::string& why) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = kit::media::Rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = kit::media::Rate * 4;
    ResetEvent(a.BufferDone);
    const MMRESULT opened =
        waveOutOpen(&a.Output, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(a.BufferDone), 0,
                    CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        a.Output = nullptr;
        why = "cannot open the audio device: " + describe(opened);
        return false;
    }
    for (int i = 0; i < BufferCount; ++i) {
        WAVEHDR& header = a.Headers[i];
        header = WAVEHDR{};
        header.lpData = reinterpret_cast<LPSTR>(a.Samples[i]);
        header.dwBufferLength = sizeof a.Samples[i];
        waveOutPrepareHeader(a.Output, &header, sizeof header);
    }
    a.Stopping.store(false);
    a.OutputThread = std::thread([&a] {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        feedOutput(a);
    });
    return true;
}

void closeDevice(Audio& a) {
    if (a.Output == nullptr) {
        return;
    }
    a.Stopping.store(true);
    SetEvent(a.BufferDone);
    a.OutputThread.join();
    waveOutReset(a.Output);
    for (WAVEHDR& header : a.Headers) {
        waveOutUnprepareHeader(a.Output, &header, sizeof header);
    }
    waveOutClose(a.Output);
    a.Output = nullptr;
}

// Sets the player up and opens the default output device. Without one the
// player still keeps and decodes its channels, so every command behaves the
// same and the music is ready when a device comes.
Audio& sound() {
    if (Sound != nullptr) {
        return *Sound;
    }
    Sound = new Audio;
    Audio& a = *Sound;
    a.BufferDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    a.Player.Feed = &a.Decoder;
    a.Player.Output = &a.Mixer;
    // Decoding ahead never needs to win the processor from the game: the rings
    // hold a second and a half.
    a.DecodeThread = kit::media::startDecodeThread(a.Decoder, [] {
        // Media Foundation decodes on this thread. Its COM stays until the
        // process ends: the tracks' readers may be released after this
        // thread (as the sound closes), and never after COM is gone.
        kit::win32::comOnThisThread();
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    });
    a.Keeper.Open = [&a](std::string& why) { return openDevice(a, why); };
    a.Keeper.Close = [&a] { closeDevice(a); };
    a.Keeper.Say = [](const std::string& line) {
        std::fprintf(stderr, "Tolvane-Ultimate: %s\n", line.c_str());
    };
    kit::media::startDevice(a.Keeper, nowMs());
    return a;
}

} // namespace

namespace kit::win32 {

void publishSound() {
    if (Sound == nullptr) {
        return;
    }
    kit::media::keepDevice(Sound->Keeper, nowMs());
    kit::media::publish(Sound->Player);
    if (Sound->Output == nullptr) {
        kit::media::idle(Sound->Mixer);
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
        closeDevice(*Sound);
    }
    kit::media::stopDecoder(Sound->Decoder);
    Sound->DecodeThread.join();
    CloseHandle(Sound->BufferDone);
    delete Sound;
    Sound = nullptr;
}

} // namespace kit::win32

kit::media::Player& kit::backend::soundPlayer() {
    return sound().Player;
}
