// sound_levels.cpp -- what a stretch of sound was like. SDL's disk audio
// driver writes the mixed output as raw 16-bit stereo at 44100 Hz; the
// end-to-end test reads pieces of it back through this, and measures the
// game's own tracks the same way to compare.
//
// usage: sound_levels RAW_FILE [FROM_BYTE [TO_BYTE]]
//        sound_levels --mp3 MP3_FILE
// prints: frames N rms_dbfs R peak_dbfs P longest_silence_ms S max_jump J
//         edges E edge_ratio Q
// where S is the longest run of frames that are exactly zero on both
// channels and J the largest step between neighbouring samples of one
// channel, in sample units; silence is -200 dBFS. E counts the places where
// the sound stops or starts (around a silence of 10 ms or more), and Q is,
// at the worst of them, the largest step within 2 ms of the edge over the
// largest step of the 100 ms of sound beside it: a sound cut dead steps
// from its level to nothing, far harder than the music around it, while a
// fade stays below 1.
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int Rate = 44100;

bool readRaw(const char* path, long from, long to, std::vector<int16_t>& samples) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    constexpr long FrameBytes = 4;
    to = std::min(to < 0 ? static_cast<long>(bytes.size()) : to, static_cast<long>(bytes.size()));
    from = std::clamp(from / FrameBytes * FrameBytes, 0L, to);
    for (long at = from; at + 1 < to; at += 2) {
        const auto* b = reinterpret_cast<const unsigned char*>(&bytes[at]);
        samples.push_back(static_cast<int16_t>(b[0] | (b[1] << 8)));
    }
    return true;
}

// Decoded as the game decodes it: gapless, stereo, 16 bits at 44100 Hz.
bool readMp3(const char* path, std::vector<int16_t>& samples) {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    mpg123_format_none(h);
    mpg123_format(h, Rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    const bool opened = mpg123_open(h, path) == MPG123_OK;
    int status = opened ? MPG123_OK : MPG123_ERR;
    while (status == MPG123_OK || status == MPG123_NEW_FORMAT) {
        int16_t buffer[8192];
        size_t bytes = 0;
        status = mpg123_read(h, buffer, sizeof buffer, &bytes);
        samples.insert(samples.end(), buffer, buffer + bytes / sizeof(int16_t));
    }
    mpg123_delete(h);
    return opened && status == MPG123_DONE;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int16_t> s;
    const bool mp3 = argc == 3 && std::strcmp(argv[1], "--mp3") == 0;
    const bool ok = mp3         ? readMp3(argv[2], s)
                    : argc >= 2 ? readRaw(argv[1], argc > 2 ? std::atol(argv[2]) : 0,
                                          argc > 3 ? std::atol(argv[3]) : -1, s)
                                : false;
    if (!ok) {
        std::fprintf(stderr, "usage: sound_levels RAW_FILE [FROM_BYTE [TO_BYTE]]\n"
                             "       sound_levels --mp3 MP3_FILE\n"
                             "(the file must exist and decode)\n");
        return 2;
    }
    const size_t frames = s.size() / 2;
    double sum = 0;
    int peak = 0, maxJump = 0;
    size_t silentRun = 0, longestSilence = 0;
    for (size_t f = 0; f < frames; ++f) {
        for (size_t c = 0; c < 2; ++c) {
            const int v = s[2 * f + c];
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::abs(v));
            if (f > 0) {
                maxJump = std::max(maxJump, std::abs(v - s[2 * (f - 1) + c]));
            }
        }
        silentRun = s[2 * f] == 0 && s[2 * f + 1] == 0 ? silentRun + 1 : 0;
        longestSilence = std::max(longestSilence, silentRun);
    }
    // Edges of the silences, and how hard the sound steps at each.
    constexpr size_t Near = Rate / 500, Beside = Rate / 10, LongSilence = Rate / 100;
    const auto stepsIn = [&](size_t from, size_t to) {
        int most = 0;
        for (size_t f = std::max<size_t>(from, 1); f < std::min(to, frames); ++f) {
            for (size_t c = 0; c < 2; ++c) {
                most = std::max(most, std::abs(s[2 * f + c] - s[2 * (f - 1) + c]));
            }
        }
        return most;
    };
    int edges = 0;
    double worst = 0;
    const auto edge = [&](size_t at, bool soundBefore) {
        const size_t from = soundBefore ? (at > Beside + Near ? at - Beside - Near : 0) : at + Near;
        const int beside = stepsIn(from, from + Beside);
        const int near = stepsIn(at > Near ? at - Near : 0, at + Near);
        if (beside > 0) {
            ++edges;
            worst = std::max(worst, static_cast<double>(near) / beside);
        }
    };
    for (size_t f = 0, run = 0; f <= frames; ++f) {
        const bool zero = f < frames && s[2 * f] == 0 && s[2 * f + 1] == 0;
        if (zero) {
            ++run;
            continue;
        }
        if (run >= LongSilence) {
            if (f - run > 0) {
                edge(f - run, true);
            }
            if (f < frames) {
                edge(f, false);
            }
        }
        run = 0;
    }

    const auto dbfs = [](double level) {
        return level > 0 ? 20 * std::log10(level / 32768.0) : -200.0;
    };
    const double rms = frames > 0 ? std::sqrt(sum / (2.0 * static_cast<double>(frames))) : 0;
    std::printf("frames %zu rms_dbfs %.1f peak_dbfs %.1f longest_silence_ms %.1f max_jump %d "
                "edges %d edge_ratio %.2f\n",
                frames, dbfs(rms), dbfs(peak), 1000.0 * static_cast<double>(longestSilence) / Rate,
                maxJump, edges, worst);
    return 0;
}
