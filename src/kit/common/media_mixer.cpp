// media_mixer.cpp -- the mix the device plays, and the hand-over of the game
// thread's channel table to it.
#include "media.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kit::media;

// The mixer works through a callback's frames in pieces of this size, in
// floats on the stack.
constexpr int Block = 256;
constexpr float FullScale = 32768.0f;

// Fades count frames, so a fade takes exactly FadeFrames frames.
int towards(int fade, int target) {
    return fade < target ? fade + 1 : fade > target ? fade - 1 : fade;
}

float level(int fade) {
    return static_cast<float>(fade) / FadeFrames;
}

// Takes the freshest published scene, if the game thread is not handing one
// over at this very moment; otherwise the next callback takes it.
void takeScene(Mixer& m) {
    const std::unique_lock lock(m.SlotLock, std::try_to_lock);
    if (!lock.owns_lock() || !m.SlotFresh) {
        return;
    }
    std::swap(m.Current, m.Slot);
    m.SlotFresh = false;
    m.TakenSerial.store(m.Current->Serial, std::memory_order_release);
}

// Adds n frames of one track to acc. A track moves on only while it is heard
// (fading out included), so a pause holds its place; an empty ring holds it
// too, and the track goes on where it was once the decoder catches up.
void mixVoice(Stream& s, const Voice& v, float gain, float* acc, int n) {
    const int target = v.Playing ? FadeFrames : 0;
    int fade = s.Fade;
    int64_t pos = s.Position.load(std::memory_order_relaxed);
    const int64_t length = s.Length.load(std::memory_order_acquire);
    // Played to its end without repeat: silent until a play with repeat.
    const bool ended = length == 0 || (!v.Loop && length > 0 && pos >= length);
    if (ended || (fade == 0 && target == 0)) {
        s.Fade = 0;
        s.Silent.store(true, std::memory_order_release);
        return;
    }
    s.Silent.store(false, std::memory_order_release);
    const uint64_t written = s.Written.load(std::memory_order_acquire);
    uint64_t taken = s.Taken.load(std::memory_order_relaxed);
    for (int i = 0; i < n && taken < written; ++i) {
        if (length > 0 && pos >= length) {
            if (!v.Loop) {
                fade = 0;
                break;
            }
            pos = 0;
        }
        const int16_t* frame = &s.Ring[2 * static_cast<size_t>(taken % RingFrames)];
        float g = level(fade) * MusicLevel / FullScale * gain;
        // The last frames of a track that does not loop fade out, so its end
        // does not click where the music would have gone on.
        if (!v.Loop && length > 0 && length - pos < FadeFrames) {
            g *= static_cast<float>(length - pos) / FadeFrames;
        }
        acc[2 * i] += frame[0] * g;
        acc[2 * i + 1] += frame[1] * g;
        ++taken;
        ++pos;
        fade = towards(fade, target);
        if (fade == 0 && target == 0) {
            break;
        }
    }
    s.Taken.store(taken, std::memory_order_release);
    s.Position.store(pos, std::memory_order_relaxed);
    s.Fade = fade;
    if (fade == 0) {
        s.Silent.store(true, std::memory_order_release);
    }
}

// The effect voice: one effect at a time; a new one cuts the one sounding,
// which fades out over a few milliseconds instead of stopping dead.
void startEffects(Mixer& m) {
    if (m.Current == nullptr || m.Current->EffectSerial == m.EffectSerialSeen) {
        return;
    }
    m.EffectSerialSeen = m.Current->EffectSerial;
    if (m.EffectNow != nullptr && m.EffectAt < m.EffectNow->Samples.size() / 2) {
        m.EffectOld = m.EffectNow;
        m.EffectOldAt = m.EffectAt;
        m.EffectOldFade = FadeFrames;
    }
    m.EffectNow = m.Current->LastEffect;
    m.EffectAt = 0;
}

void mixEffects(Mixer& m, float gain, float* acc, int n) {
    const float Level = EffectLevel / FullScale * gain;
    if (m.EffectNow != nullptr) {
        const std::vector<int16_t>& samples = m.EffectNow->Samples;
        const size_t frames = samples.size() / 2;
        for (int i = 0; i < n && m.EffectAt < frames; ++i, ++m.EffectAt) {
            acc[2 * i] += samples[2 * m.EffectAt] * Level;
            acc[2 * i + 1] += samples[2 * m.EffectAt + 1] * Level;
        }
        if (m.EffectAt == frames) {
            m.EffectNow = nullptr;
        }
    }
    if (m.EffectOld != nullptr) {
        const std::vector<int16_t>& samples = m.EffectOld->Samples;
        const size_t frames = samples.size() / 2;
        for (int i = 0; i < n && m.EffectOldAt < frames && m.EffectOldFade > 0; ++i) {
            const float g = Level * level(m.EffectOldFade);
            acc[2 * i] += samples[2 * m.EffectOldAt] * g;
            acc[2 * i + 1] += samples[2 * m.EffectOldAt + 1] * g;
            ++m.EffectOldAt;
            m.EffectOldFade = towards(m.EffectOldFade, 0);
        }
        if (m.EffectOldAt == frames || m.EffectOldFade == 0) {
            m.EffectOld = nullptr;
        }
    }
}

int16_t toSample(float value) {
    return static_cast<int16_t>(
        std::lrint(std::clamp(value * FullScale, -FullScale, FullScale - 1)));
}

// The voices the game thread's table asks for now: the open channels in
// their order, then the closed tracks still fading out.
Voice voiceOf(const Channel& c) {
    return Voice{c.Track, c.State == Mode::Playing, c.Loop, false};
}

Voice voiceOf(const Closing& c) {
    return Voice{c.Track, false, false, true};
}

bool sameVoice(const Channel& c, const Voice& v) {
    return c.Track == v.Track && (c.State == Mode::Playing) == v.Playing && c.Loop == v.Loop &&
           !v.Closing;
}

bool sameVoice(const Closing& c, const Voice& v) {
    return c.Track == v.Track && !v.Playing && v.Closing;
}

// Whether anything differs from the last published scene; nothing is copied,
// since the per-pass pause and play leave everything as it was.
bool sceneChanged(const Player& p) {
    if (p.LastEffect != p.PublishedEffect || p.EffectSerial != p.PublishedEffectSerial ||
        p.SoundOn != p.PublishedSoundOn || soundLevels() != p.PublishedLevels ||
        p.Channels.size() + p.Fading.size() != p.Published.size()) {
        return true;
    }
    size_t at = 0;
    for (const Channel& c : p.Channels) {
        if (!sameVoice(c, p.Published[at++])) {
            return true;
        }
    }
    for (const Closing& c : p.Fading) {
        if (!sameVoice(c, p.Published[at++])) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace kit::media {

Mixer::Mixer() : MasterFade(FadeFrames) {}

void mix(Mixer& mixer, int16_t* out, int frames) {
    takeScene(mixer);
    startEffects(mixer);
    const int master = mixer.Current == nullptr || mixer.Current->SoundOn ? FadeFrames : 0;
    const float musicGain = mixer.Current == nullptr ? 1.0f : mixer.Current->MusicGain;
    const float effectsGain = mixer.Current == nullptr ? 1.0f : mixer.Current->EffectsGain;
    float acc[2 * Block];
    while (frames > 0) {
        const int n = std::min(frames, Block);
        std::fill(acc, acc + 2 * n, 0.0f);
        if (mixer.Current != nullptr) {
            for (const Voice& v : mixer.Current->Voices) {
                mixVoice(*v.Track, v, musicGain, acc, n);
            }
        }
        mixEffects(mixer, effectsGain, acc, n);
        for (int i = 0; i < n; ++i) {
            const float g = level(mixer.MasterFade);
            out[2 * i] = toSample(acc[2 * i] * g);
            out[2 * i + 1] = toSample(acc[2 * i + 1] * g);
            mixer.MasterFade = towards(mixer.MasterFade, master);
        }
        out += 2 * n;
        frames -= n;
    }
}

void idle(Mixer& mixer) {
    takeScene(mixer);
    if (mixer.Current != nullptr) {
        for (const Voice& v : mixer.Current->Voices) {
            v.Track->Fade = 0;
            v.Track->Silent.store(true, std::memory_order_release);
        }
        mixer.EffectSerialSeen = mixer.Current->EffectSerial;
    }
    mixer.MasterFade = 0;
    mixer.EffectNow = nullptr;
    mixer.EffectOld = nullptr;
}

void publish(Player& player) {
    if (player.Output == nullptr) {
        return;
    }
    Mixer& mixer = *player.Output;
    // A closed track is freed once the mixer has taken a scene that fades it
    // and has faded it out.
    const uint64_t taken = mixer.TakenSerial.load(std::memory_order_acquire);
    std::erase_if(player.Fading, [&](const Closing& c) {
        return c.FadeSerial <= taken && c.Track->Silent.load(std::memory_order_acquire);
    });

    if (!sceneChanged(player)) {
        // The scene the mixer played before the latest one would otherwise
        // wait in the slot, with its tracks, until something changes.
        if (player.StaleInSlot && taken == player.PublishedSerial) {
            std::unique_ptr<Scene> stale;
            const std::lock_guard lock(mixer.SlotLock);
            if (!mixer.SlotFresh) {
                stale = std::move(mixer.Slot);
            }
            player.StaleInSlot = false;
        }
        return;
    }
    std::vector<Voice> voices;
    voices.reserve(player.Channels.size() + player.Fading.size());
    for (const Channel& c : player.Channels) {
        voices.push_back(voiceOf(c));
    }
    for (const Closing& c : player.Fading) {
        voices.push_back(voiceOf(c));
    }

    auto scene = std::make_unique<Scene>();
    scene->Serial = ++player.PublishedSerial;
    scene->Voices = voices;
    scene->LastEffect = player.LastEffect;
    scene->EffectSerial = player.EffectSerial;
    scene->SoundOn = player.SoundOn;
    scene->MusicGain = levelGain(soundLevels().Music);
    scene->EffectsGain = levelGain(soundLevels().Effects);
    std::unique_ptr<Scene> old;
    {
        const std::lock_guard lock(mixer.SlotLock);
        old = std::move(mixer.Slot);
        mixer.Slot = std::move(scene);
        mixer.SlotFresh = true;
    }
    // old, a scene the mixer has let go of or never took, is freed here.
    player.Published = std::move(voices);
    player.PublishedEffect = player.LastEffect;
    player.PublishedEffectSerial = player.EffectSerial;
    player.PublishedSoundOn = player.SoundOn;
    player.PublishedLevels = soundLevels();
    player.StaleInSlot = true;
}

} // namespace kit::media
