// sound_effects.cpp -- the two effects, synthesised sample by sample: the wet
// splat of a pea hit and the cherry bomb's explosion.
#include "music.h"
#include "xorshift.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Tau = 2 * std::numbers::pi;

// A resonant low-pass or band-pass (the audio cookbook's biquad) whose
// cutoff may move every sample.
struct Biquad {
    double B0 = 0, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;

    void lowPass(double hz, double q) {
        const double w = Tau * hz / SampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        const double a0 = 1 + alpha;
        B0 = (1 - c) / 2 / a0;
        B1 = (1 - c) / a0;
        B2 = B0;
        A1 = -2 * c / a0;
        A2 = (1 - alpha) / a0;
    }
    void bandPass(double hz, double q) {
        const double w = Tau * hz / SampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        const double a0 = 1 + alpha;
        B0 = alpha / a0;
        B1 = 0;
        B2 = -alpha / a0;
        A1 = -2 * c / a0;
        A2 = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = B0 * x + B1 * X1 + B2 * X2 - A1 * Y1 - A2 * Y2;
        X2 = X1;
        X1 = x;
        Y2 = Y1;
        Y1 = y;
        return y;
    }
};

// Attack then exponential decay: the shape of every struck sound here.
double strike(double t, double attack, double decay) {
    if (t < 0) {
        return 0;
    }
    return std::min(1.0, t / attack) * std::exp(-t / decay);
}

// Ends the sound at exactly zero so the last sample leaves no click.
void fadeOut(std::vector<float>& audio, double seconds) {
    const size_t frames = audio.size() / 2;
    const size_t fade = std::min(frames, static_cast<size_t>(seconds * SampleRate));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        audio[2 * (frames - 1 - i)] *= g;
        audio[2 * (frames - 1 - i) + 1] *= g;
    }
}

// Effects sound over the music: they peak just under full scale.
constexpr double EffectPeakDb = -1.0;

} // namespace

std::vector<float> splatEffect() {
    constexpr double Seconds = 0.2;
    const size_t frames = static_cast<size_t>(Seconds * SampleRate);
    std::vector<float> audio(frames * 2);
    XorShift noise{0x5eed5u};
    Biquad wetL, wetR;
    double bodyPhase = 0;
    // Droplets thrown off by the hit: short rising chirps, (start s, Hz, pan).
    struct Drop {
        double Start, Hz, Pan;
    };
    const Drop drops[] = {{0.028, 900, 0.3}, {0.055, 1250, 0.7}, {0.09, 1050, 0.45}};
    double dropPhase[3] = {0, 0, 0};
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The squelch: noise through a resonant filter closing from bright to
        // dull, so the hit sounds soft and wet rather than like a click.
        const double cutoff = 500 + 3500 * std::exp(-t / 0.025);
        wetL.lowPass(cutoff, 2.5);
        wetR.lowPass(cutoff * 1.07, 2.5);
        const double squelch = strike(t, 0.002, 0.035);
        double l = wetL.run(noise.bipolar()) * squelch;
        double r = wetR.run(noise.bipolar()) * squelch;
        // The thump of the pea: a body whose pitch falls fast.
        const double bodyHz = 70 + 190 * std::exp(-t / 0.02);
        bodyPhase += Tau * bodyHz / SampleRate;
        const double body = std::sin(bodyPhase) * strike(t, 0.001, 0.045) * 0.9;
        l += body;
        r += body;
        for (int d = 0; d < 3; ++d) {
            const double dt = t - drops[d].Start;
            if (dt < 0 || dt > 0.03) {
                continue;
            }
            dropPhase[d] += Tau * drops[d].Hz * (1 + 12 * dt) / SampleRate;
            const double v = std::sin(dropPhase[d]) * strike(dt, 0.001, 0.008) * 0.22;
            l += v * (1 - drops[d].Pan) * 2;
            r += v * drops[d].Pan * 2;
        }
        audio[2 * i] = static_cast<float>(l);
        audio[2 * i + 1] = static_cast<float>(r);
    }
    fadeOut(audio, 0.02);
    normalise(audio, 0, EffectPeakDb);
    return audio;
}

std::vector<float> cherryBombEffect() {
    constexpr double Seconds = 1.4;
    const size_t frames = static_cast<size_t>(Seconds * SampleRate);
    std::vector<float> audio(frames * 2);
    XorShift noise{0xc4e77u};
    Biquad blastL, blastR, rumbleL, rumbleR, crackle;
    double boomPhase = 0;
    double brownL = 0, brownR = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The crack of the blast: a bright burst of a few milliseconds.
        const double crack = noise.bipolar() * strike(t, 0.0005, 0.006) * 0.8;
        // The blast itself: noise whose brightness drains away as it decays.
        const double cutoff = 180 + 5500 * std::exp(-t / 0.08);
        blastL.lowPass(cutoff, 0.9);
        blastR.lowPass(cutoff * 0.93, 0.9);
        const double blastEnv = strike(t, 0.003, 0.22);
        double l = blastL.run(noise.bipolar()) * blastEnv * 1.3;
        double r = blastR.run(noise.bipolar()) * blastEnv * 1.3;
        // The boom: a low body falling from 95 Hz to 32 Hz.
        const double boomHz = 32 + 63 * std::exp(-t / 0.12);
        boomPhase += Tau * boomHz / SampleRate;
        const double boom = std::sin(boomPhase) * strike(t, 0.004, 0.35);
        // The rumble that hangs on: brown noise kept under 120 Hz.
        brownL = 0.995 * brownL + 0.05 * noise.bipolar();
        brownR = 0.995 * brownR + 0.05 * noise.bipolar();
        rumbleL.lowPass(120, 0.7);
        rumbleR.lowPass(120, 0.7);
        const double rumbleEnv = strike(t, 0.05, 0.45);
        l += rumbleL.run(brownL) * rumbleEnv * 2.5;
        r += rumbleR.run(brownR) * rumbleEnv * 2.5;
        // Debris: sparse crackles falling back after the blast.
        crackle.bandPass(2200, 1.5);
        const double spark = noise.bipolar() > 0.996 && t > 0.08 ? noise.bipolar() : 0.0;
        const double debris = crackle.run(spark) * strike(t - 0.08, 0.05, 0.3) * 3;
        l += crack + boom + debris;
        r += crack + boom - debris;
        // A touch of saturation thickens the boom like an overloaded blast.
        audio[2 * i] = static_cast<float>(std::tanh(l * 1.4));
        audio[2 * i + 1] = static_cast<float>(std::tanh(r * 1.4));
    }
    fadeOut(audio, 0.15);
    normalise(audio, 0, EffectPeakDb);
    return audio;
}
