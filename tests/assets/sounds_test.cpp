// Checks on the generated sound files: the folder holds exactly the sound
// catalogue; each file decodes, lasts as long as its use needs, sounds
// without clipping, the music loops without a gap, and the effects stand out
// over the music.
#include "world/tables.h"

#include <gtest/gtest.h>
#include <lame/lame.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// How long each file of the catalogue may last: long enough for its use,
// short enough that an effect never drowns the next one.
struct Length {
    const SoundFile* Sound;
    double MinSeconds, MaxSeconds;
};

const Length Lengths[] = {
    {&MainThemeSound, 30, 60}, {&OpeningSound, 30, 60},    {&WaterSound, 30, 60},
    {&ConveyorSound, 30, 60},  {&ClimaxSound, 30, 60},     {&LoseSound, 1, 6},
    {&SplatSound, 0.02, 0.3},  {&CherryBombSound, 0.5, 3},
};

std::string pathOf(const SoundFile& sound) {
    return std::string(SoundFolder) + "/" + sound.File;
}

// Decoded sound: the left channel is enough for every check below, both
// channels for the levels.
struct Decoded {
    bool Ok = false;
    int Rate = 0;
    std::vector<float> Left, Right;
    bool GaplessTag = false; // an MP3 info tag with the encoder delay
};

// The mpglib decoder inside LAME lags its input by this many samples; a
// gapless player trims it with the tag's delay and padding.
constexpr int DecoderDelay = 528 + 1;

Decoded decodeMp3(const std::string& path) {
    Decoded d;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return d;
    }
    std::vector<unsigned char> mp3((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    // The whole file goes in at once; then each call gives one frame. A call
    // may give nothing for a frame without sound (the info tag) as well as
    // at the end, so only a run of empty calls means the stream is done.
    constexpr int EmptyCallsAtEnd = 8;
    hip_t hip = hip_decode_init();
    std::vector<short> left(8192), right(8192);
    mp3data_struct info{};
    int delay = -1, padding = -1;
    bool failed = false;
    int n = hip_decode1_headersB(hip, mp3.data(), mp3.size(), left.data(), right.data(), &info,
                                 &delay, &padding);
    for (int empty = 0; empty < EmptyCallsAtEnd && !failed;) {
        failed = n < 0;
        empty = n == 0 ? empty + 1 : 0;
        for (int i = 0; i < n; ++i) {
            d.Left.push_back(left[i] / 32768.0f);
            d.Right.push_back(right[i] / 32768.0f);
        }
        n = hip_decode1_headersB(hip, nullptr, 0, left.data(), right.data(), &info, &delay,
                                 &padding);
    }
    hip_decode_exit(hip);
    d.Rate = info.samplerate;
    d.Ok = !failed && info.header_parsed == 1 && !d.Left.empty() && info.stereo == 2;
    d.GaplessTag = delay >= 0 && padding >= 0;
    if (d.Ok && d.GaplessTag) {
        const size_t front = static_cast<size_t>(delay + DecoderDelay);
        const size_t back = static_cast<size_t>(std::max(0, padding - DecoderDelay));
        if (front + back < d.Left.size()) {
            d.Left.erase(d.Left.begin(), d.Left.begin() + static_cast<long>(front));
            d.Right.erase(d.Right.begin(), d.Right.begin() + static_cast<long>(front));
            d.Left.resize(d.Left.size() - back);
            d.Right.resize(d.Right.size() - back);
        }
    }
    return d;
}

Decoded decodeWav(const std::string& path) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return d;
    }
    std::vector<float> frames(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    d.Ok = read == info.frames && info.frames > 0 &&
           (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    d.Rate = info.samplerate;
    for (sf_count_t i = 0; i < read; ++i) {
        d.Left.push_back(frames[static_cast<size_t>(i * info.channels)]);
        d.Right.push_back(frames[static_cast<size_t>(i * info.channels + info.channels - 1)]);
    }
    return d;
}

Decoded decode(const SoundFile& f) {
    const std::string path = pathOf(f);
    return path.ends_with(".mp3") ? decodeMp3(path) : decodeWav(path);
}

float peakOf(const Decoded& d) {
    float peak = 0;
    for (const auto* channel : {&d.Left, &d.Right}) {
        for (const float v : *channel) {
            peak = std::max(peak, std::fabs(v));
        }
    }
    return peak;
}

double rmsOf(const std::vector<float>& samples, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

double dbfs(double level) {
    return 20 * std::log10(level);
}

} // namespace

// The generator and the game name their sounds from the same catalogue; a
// file only one side knows is a drift between them, whichever side it is on.
TEST(Sounds, TheFolderHoldsExactlyTheCatalogue) {
    std::set<std::string> catalogued;
    for (const SoundFile* sound : SoundFiles) {
        catalogued.insert(pathOf(*sound));
    }
    EXPECT_EQ(catalogued.size(), static_cast<size_t>(SoundFileCount)) << "a file named twice";
    std::set<std::string> written;
    for (const auto& item : std::filesystem::recursive_directory_iterator(SoundFolder)) {
        written.insert(item.path().generic_string());
    }
    for (const std::string& path : catalogued) {
        EXPECT_TRUE(written.contains(path)) << path << " is catalogued but was not generated";
    }
    for (const std::string& path : written) {
        EXPECT_TRUE(catalogued.contains(path)) << path << " was generated but is not catalogued";
    }
}

TEST(Sounds, EveryFileDecodesAtItsLengthWithoutClippingOrSilence) {
    ASSERT_EQ(std::size(Lengths), static_cast<size_t>(SoundFileCount));
    for (const Length& length : Lengths) {
        const SoundFile& f = *length.Sound;
        SCOPED_TRACE(f.File);
        const Decoded d = decode(f);
        ASSERT_TRUE(d.Ok) << "missing or undecodable";
        EXPECT_EQ(d.Rate, 44100);
        const double seconds = static_cast<double>(d.Left.size()) / d.Rate;
        EXPECT_GE(seconds, length.MinSeconds);
        EXPECT_LE(seconds, length.MaxSeconds);
        // A clipped file would reach full scale; 0.97 leaves room for nothing
        // but a file normalised below it.
        EXPECT_LT(peakOf(d), 0.97f);
        EXPECT_GT(dbfs(rmsOf(d.Left, 0, d.Left.size())), -30.0) << "next to silent";
    }
}

TEST(Sounds, MusicLoopsWithoutAGapOrAClick) {
    for (const SoundFile* sound : SoundFiles) {
        const SoundFile& f = *sound;
        if (f.Kind != SoundKind::Music) {
            continue;
        }
        SCOPED_TRACE(f.File);
        const Decoded d = decode(f);
        ASSERT_TRUE(d.Ok);
        ASSERT_TRUE(d.GaplessTag) << "no info tag: a player cannot trim the encoder's delay";
        const std::vector<float>& x = d.Left;
        const size_t n = x.size();
        const size_t window = static_cast<size_t>(d.Rate / 20); // 50 ms
        ASSERT_GT(n, 4 * window);
        // No gap: the track still sounds in its last 50 ms and its first.
        const double level = rmsOf(x, 0, n);
        EXPECT_GT(rmsOf(x, n - window, window), 0.1 * level);
        EXPECT_GT(rmsOf(x, 0, window), 0.1 * level);
        // No click: the step from the last sample to the first is no bigger
        // than the steps the music itself makes around it.
        float around = 0;
        for (size_t i = n - window; i + 1 < n; ++i) {
            around = std::max(around, std::fabs(x[i + 1] - x[i]));
        }
        for (size_t i = 0; i + 1 < window; ++i) {
            around = std::max(around, std::fabs(x[i + 1] - x[i]));
        }
        EXPECT_LE(std::fabs(x[0] - x[n - 1]), 2 * around + 0.01f);
    }
}

TEST(Sounds, EffectsPeakAboveTheMusic) {
    float loudestMusic = 0, quietestEffect = 1;
    for (const SoundFile* sound : SoundFiles) {
        const Decoded d = decode(*sound);
        ASSERT_TRUE(d.Ok) << sound->File;
        if (sound->Kind == SoundKind::Effect) {
            quietestEffect = std::min(quietestEffect, peakOf(d));
        } else {
            loudestMusic = std::max(loudestMusic, peakOf(d));
        }
    }
    EXPECT_GT(quietestEffect, loudestMusic);
    EXPECT_GT(dbfs(quietestEffect), -3.0);
}
