// audio.cpp -- the sound device: one SDL audio callback that plays the shared
// mixer, a decode thread that keeps the tracks ahead of it, and the game
// thread's commands handed over at the kit's yield points.
#include "sdl_internal.h"

#include "../common/common.h"
#include "../common/media.h"

#include <alsa/asoundlib.h>

#include <cstdio>
#include <set>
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
    SDL_AudioDeviceID Device = 0;
    std::set<std::string> Reported; // files already named on stderr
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

void goSilent(const char* what) {
    std::fprintf(stderr, "Tolvane-Ultimate: no sound (%s: %s); the game goes on in silence\n", what,
                 SDL_GetError());
}

// Opens the default output device. Without one the player still keeps its
// channels, so every command behaves the same, only nothing is heard.
Audio& sound() {
    if (Sound != nullptr) {
        return *Sound;
    }
    Sound = new Audio;
    // Sound settings of the desktop list the game by its name.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tolvane-Ultimate");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Music and effects");
    snd_lib_error_set_handler(quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        goSilent("no audio driver");
        return *Sound;
    }
    SDL_AudioSpec want{};
    want.freq = kit::media::Rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DeviceFrames;
    want.callback = playMix;
    want.userdata = &Sound->Mixer;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device really takes.
    Sound->Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (Sound->Device == 0) {
        goSilent("cannot open the audio device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return *Sound;
    }
    Sound->Player.Feed = &Sound->Decoder;
    Sound->Player.Output = &Sound->Mixer;
    // Decoding ahead never needs to win the processor from the game: the rings
    // hold a second and a half, so a low priority keeps a new track's first
    // filling from stretching the pass that opened it.
    Sound->DecodeThread = std::thread([decoder = &Sound->Decoder] {
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        kit::media::runDecoder(*decoder);
    });
    SDL_PauseAudioDevice(Sound->Device, 0);
    return *Sound;
}

// A sound file that cannot be played is named once, not at every pea hit.
void reportOnce(Audio& a, const std::string& file, const std::string& why) {
    if (a.Reported.insert(file).second) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot play %s: %s\n", file.c_str(), why.c_str());
    }
}

} // namespace

namespace kit::sdl {

void publishSound() {
    if (Sound != nullptr) {
        kit::media::publish(Sound->Player);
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
        SDL_CloseAudioDevice(Sound->Device);
        kit::media::stopDecoder(Sound->Decoder);
        Sound->DecodeThread.join();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    delete Sound;
    Sound = nullptr;
}

} // namespace kit::sdl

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
