// audio.cpp -- the sound in the page: the shared player and mixer on the
// game's thread (no threads in a page), decoded ahead and mixed at every
// pump, and handed to the page's AudioWorklet about 100 ms ahead of what is
// heard.
//
// Browsers start sound only at a gesture of the player's. Until then nothing
// is mixed and the mixer idles, so every track keeps its place: the title's
// music starts from its beginning at the first click or key, not somewhere
// in its middle.
#include "web_internal.h"

#include "../common/media.h"
#include "../common/single_thread.h"
#include "../common/window_backend.h"

#include <emscripten.h>

#include <vector>

namespace {

EM_JS(int, webAudioWanted, (), { return TolvanePage.audioWanted(); });

EM_JS(void, webAudioPost, (const int16_t* frames, int count),
      { TolvanePage.audioPost(HEAP16, frames >> 1, count); });

struct Audio {
    kit::media::Player Player;
    kit::media::Mixer Mixer;
    kit::media::Decoder Decoder;
    std::vector<int16_t> Buffer;
};

// Made at the first sound call; lives as long as the page.
Audio* Sound = nullptr;
// The output took frames at the last pump: it is running.
bool Playing = false;

Audio& sound() {
    if (Sound == nullptr) {
        Sound = new Audio;
        Sound->Player.Feed = &Sound->Decoder;
        Sound->Player.Output = &Sound->Mixer;
    }
    return *Sound;
}

} // namespace

namespace kit::web {

void pumpSound() {
    if (Sound == nullptr) {
        return;
    }
    Audio& a = *Sound;
    kit::media::publish(a.Player);
    kit::media::decodeAhead(a.Decoder);
    const int wanted = webAudioWanted();
    if (wanted < 0) {
        Playing = false;
        kit::media::idle(a.Mixer);
        return;
    }
    Playing = true;
    if (wanted == 0) {
        return;
    }
    a.Buffer.resize(static_cast<size_t>(wanted) * 2);
    kit::media::mix(a.Mixer, a.Buffer.data(), wanted);
    webAudioPost(a.Buffer.data(), wanted);
}

bool soundRunning() {
    return Playing;
}

} // namespace kit::web

namespace kit::backend {

kit::media::Player& soundPlayer() {
    return sound().Player;
}

} // namespace kit::backend
