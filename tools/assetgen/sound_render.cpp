// sound_render.cpp -- scores to audio through FluidSynth, and the level
// normalisation every sound file goes through.
#include "assetgen.h"
#include "music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

// Debian's General MIDI soundfonts, best first: fluid-soundfont-gm is what
// the setup installs; the others come with SDL_mixer or timidity.
const char* const SoundFonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// Long enough for the hall reverb and the slowest string release to die out.
constexpr double TailSeconds = 5.0;
// A fade over the very end of the folded tail, where the level is already
// far down, so cutting it leaves no step.
constexpr double TailFadeSeconds = 0.25;
// Scores played once fade out over their last moments.
constexpr double EndFadeSeconds = 0.3;

struct TimedEvent {
    long Sample;
    int Order; // at the same sample: bends, then note-offs, then note-ons
    int Channel;
    int Key;
    int Value; // velocity, or the bend value
};

const char* findSoundFont() {
    for (const char* path : SoundFonts) {
        if (access(path, R_OK) == 0) {
            return path;
        }
    }
    giveUp("no General MIDI soundfont found (looked for %s); install fluid-soundfont-gm",
           SoundFonts[0]);
}

void quietFluidLog(int, const char*, void*) {}

// Every score gets a synthesiser of its own, so each renders the same bytes
// whatever was rendered before it or beside it; the soundfont's samples are
// loaded once and shared through FluidSynth's sample cache, which keeps them
// while the keeper synthesiser below holds them.
fluid_synth_t* newSynth(fluid_settings_t** settingsOut) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setint(settings, "synth.cpu-cores", 1); // no worker threads
    // Pinning 140 MB of samples in memory only slows the load for a batch job.
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 1);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.6);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.8);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.7);
    const char* soundfont = findSoundFont();
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr || fluid_synth_sfload(synth, soundfont, 1) == FLUID_FAILED) {
        giveUp("FluidSynth could not load %s", soundfont);
    }
    *settingsOut = settings;
    return synth;
}

void deleteSynth(fluid_synth_t* synth, fluid_settings_t* settings) {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

fluid_settings_t* KeeperSettings = nullptr;
fluid_synth_t* Keeper = nullptr;

} // namespace

void openSoundFont() {
    if (Keeper == nullptr) {
        // FluidSynth's own log would report every unused generator of the
        // soundfont; our own messages say what matters.
        fluid_set_log_function(FLUID_WARN, quietFluidLog, nullptr);
        fluid_set_log_function(FLUID_INFO, quietFluidLog, nullptr);
        fluid_set_log_function(FLUID_DBG, quietFluidLog, nullptr);
        Keeper = newSynth(&KeeperSettings);
    }
}

void closeSoundFont() {
    if (Keeper != nullptr) {
        deleteSynth(Keeper, KeeperSettings);
        Keeper = nullptr;
        KeeperSettings = nullptr;
    }
}

std::vector<float> renderScore(const Score& s) {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = newSynth(&settings);
    for (const ChannelSetup& c : s.Channels) {
        if (c.Channel != 9) {
            fluid_synth_program_change(synth, c.Channel, c.Program);
        }
        fluid_synth_cc(synth, c.Channel, 7, c.Volume);
        fluid_synth_cc(synth, c.Channel, 10, c.Pan);
        fluid_synth_cc(synth, c.Channel, 91, c.Reverb);
        fluid_synth_cc(synth, c.Channel, 93, c.Chorus);
    }
    for (const ReleaseChange& r : s.Releases) {
        fluid_synth_set_gen(synth, r.Channel, GEN_VOLENVRELEASE, static_cast<float>(r.Timecents));
    }

    const double samplesPerBeat = SampleRate * 60.0 / s.Tempo;
    auto at = [&](double beat) { return std::lround(beat * samplesPerBeat); };
    std::vector<TimedEvent> events;
    events.reserve(s.Notes.size() * 2 + s.Bends.size());
    for (const BendEvent& b : s.Bends) {
        events.push_back({at(b.Beat), 0, b.Channel, 0, b.Value});
    }
    for (const NoteEvent& n : s.Notes) {
        events.push_back({at(n.Beat + n.Length), 1, n.Channel, n.Key, 0});
        events.push_back({at(n.Beat), 2, n.Channel, n.Key, n.Velocity});
    }
    std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
        return a.Sample != b.Sample ? a.Sample < b.Sample : a.Order < b.Order;
    });

    const bool looping = s.LoopBeats > 0;
    const long body = looping ? at(s.LoopBeats) : std::lround(s.Seconds * SampleRate);
    const long tail = looping ? std::lround(TailSeconds * SampleRate) : 0;
    const long total = body + tail;
    std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
    long done = 0;
    auto renderTo = [&](long until) {
        until = std::min(until, total);
        if (until > done) {
            fluid_synth_write_float(synth, static_cast<int>(until - done), left.data(),
                                    static_cast<int>(done), 1, right.data(), static_cast<int>(done),
                                    1);
            done = until;
        }
    };
    for (const TimedEvent& e : events) {
        if (e.Sample >= total) {
            break;
        }
        renderTo(e.Sample);
        switch (e.Order) {
        case 0:
            fluid_synth_pitch_bend(synth, e.Channel, e.Value);
            break;
        case 1:
            fluid_synth_noteoff(synth, e.Channel, e.Key);
            break;
        default:
            fluid_synth_noteon(synth, e.Channel, e.Key, e.Value);
            break;
        }
    }
    renderTo(total);
    deleteSynth(synth, settings);

    if (looping) {
        if (tail > body) {
            giveUp("score %s is shorter than its tail", s.Name.c_str());
        }
        const long fade = std::lround(TailFadeSeconds * SampleRate);
        for (long i = 0; i < tail; ++i) {
            const float g = i < tail - fade ? 1.0f : static_cast<float>(tail - i) / fade;
            left[i] += g * left[body + i];
            right[i] += g * right[body + i];
        }
    } else {
        const long fade = std::lround(EndFadeSeconds * SampleRate);
        for (long i = body - fade; i < body; ++i) {
            const float g = static_cast<float>(body - i) / fade;
            left[i] *= g;
            right[i] *= g;
        }
    }
    std::vector<float> audio(static_cast<size_t>(body) * 2);
    for (long i = 0; i < body; ++i) {
        audio[2 * i] = left[i];
        audio[2 * i + 1] = right[i];
    }
    return audio;
}

void normalise(std::vector<float>& audio, double rmsDb, double peakDb) {
    double sum = 0, peak = 0;
    for (const float v : audio) {
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    }
    if (peak <= 0) {
        return;
    }
    const double rms = std::sqrt(sum / static_cast<double>(audio.size()));
    const double gain =
        std::min(std::pow(10.0, rmsDb / 20.0) / rms, std::pow(10.0, peakDb / 20.0) / peak);
    for (float& v : audio) {
        v = static_cast<float>(v * gain);
    }
}
