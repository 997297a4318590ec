// audio.cpp -- the sound device: one SDL audio callback that plays the shared
// mixer, a decode thread that keeps the tracks ahead of it, and the game
// thread's commands handed over at the kit's yield points.
#include "sdl_internal.h"

#include "../common/common.h"
#include "../common/media.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Frames per callback: about 23 ms, the usual size that no desktop sound
// server starves.
constexpr int DeviceFrames = 1024;

struct Audio {
    kit::media::Player Player;
    kit::media::Mixer Mixer;
    kit::media::Decoder Decoder;
    std::thread DecodeThread;
    kit::media::DeviceKeeper Keeper;
    bool DriverUp = false;
    SDL_AudioDeviceID Device = 0;
    // The output device SDL last said went away; written on SDL's audio
    // thread, which may say so even before the open has returned its id.
    std::atomic<SDL_AudioDeviceID> Removed{0};
};

// Made at the first sound call and freed only by closeAudio: the device's
// thread and the decode thread use it, and a static destructor could run
// under them while the process ends some other way.
Audio* Sound = nullptr;

void playMix(void* userdata, Uint8* stream, int bytes) {
    kit::media::mix(*static_cast<kit::media::Mixer*>(userdata), reinterpret_cast<int16_t*>(stream),
                    bytes / static_cast<int>(2 * sizeof(int16_t)));
}

// ALSA prints its own lines for every device it cannot find while SDL looks
// for one; the game's one line says all the player needs.
void quietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
               const char* /*format*/, ...) {}

int64_t nowMs() {
    return static_cast<int64_t>(SDL_GetTicks64());
}

// SDL tells of a device that went away (unplugged, its server gone, a
// write that failed) with an event from its own audio thread; it is seen
// here as it is queued, whatever the game thread is doing.
int watchDevice(void* userdata, SDL_Event* event) {
    auto* a = static_cast<Audio*>(userdata);
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0) {
        a->Removed.store(event->adevice.which);
    }
    return 1;
}

bool openDevice(Audio& a, std::string& why) {
    if (!a.DriverUp) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = std::string("no audio driver: ") + SDL_GetError();
            return false;
        }
        a.DriverUp = true;
        SDL_AddEventWatch(watchDevice, &a);
    }
    SDL_AudioSpec want{};
    want.freq = kit::media::Rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DeviceFrames;
    want.callback = playMix;
    want.userdata = &a.Mixer;
    SDL_AudioSpec have{};
    // The default device, whatever it is now; SDL converts to whatever it
    // really takes.
    a.Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (a.Device == 0) {
        why = std::string("cannot open the audio device: ") + SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(a.Device, 0);
    return true;
}

void closeDevice(Audio& a) {
    if (a.Device != 0) {
        SDL_CloseAudioDevice(a.Device);
        a.Device = 0;
    }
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
    // Sound settings of the desktop list the game by its name.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tolvane-Ultimate");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Music and effects");
    snd_lib_error_set_handler(quietAlsa);
    a.Player.Feed = &a.Decoder;
    a.Player.Output = &a.Mixer;
    // Decoding ahead never needs to win the processor from the game: the rings
    // hold a second and a half, so a low priority keeps a new track's first
    // filling from stretching the pass that opened it.
    a.DecodeThread = kit::media::startDecodeThread(
        a.Decoder, [] { SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW); });
    a.Keeper.Open = [&a](std::string& why) { return openDevice(a, why); };
    a.Keeper.Close = [&a] { closeDevice(a); };
    a.Keeper.Say = [](const std::string& line) {
        std::fprintf(stderr, "Tolvane-Ultimate: %s\n", line.c_str());
    };
    kit::media::startDevice(a.Keeper, nowMs());
    return a;
}

} // namespace

namespace kit::sdl {

void publishSound() {
    if (Sound == nullptr) {
        return;
    }
    const SDL_AudioDeviceID removed = Sound->Removed.exchange(0);
    if (removed != 0 && removed == Sound->Device) {
        Sound->Keeper.Gone.store(true);
    }
    kit::media::keepDevice(Sound->Keeper, nowMs());
    kit::media::publish(Sound->Player);
    if (Sound->Device == 0) {
        kit::media::idle(Sound->Mixer);
    }
}

void closeAudio() {
    if (Sound == nullptr) {
        return;
    }
    if (Sound->Device != 0) {
        // Fade out rather than cut whatever still sounds, then let the
        // device's thread finish before anything it reads goes away.
        kit::media::setSoundOn(Sound->Player, false);
        kit::media::publish(Sound->Player);
        SDL_Delay(2 * 1000 * DeviceFrames / kit::media::Rate + 10);
        closeDevice(*Sound);
    }
    kit::media::stopDecoder(Sound->Decoder);
    Sound->DecodeThread.join();
    if (Sound->DriverUp) {
        SDL_DelEventWatch(watchDevice, Sound);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    delete Sound;
    Sound = nullptr;
}

} // namespace kit::sdl

kit::media::Player& kit::backend::soundPlayer() {
    return sound().Player;
}
