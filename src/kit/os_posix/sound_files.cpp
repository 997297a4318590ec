// sound_files.cpp -- the Linux decoders of the sound player: tracks by
// libmpg123, wave effects by libsndfile with their rate converted by
// libsamplerate.
#include "../common/media.h"

#include <mpg123.h>
#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit::media {

// Turns sound files into interleaved 16-bit stereo at Rate, by two routes. A track is streamed:
// openTrackDecoder fixes the output format, readTrackFrames pulls the next piece, rewindTrack goes
// back to the start, and closeTrackDecoder must end the use of each decoder. An effect is decoded
// whole into floats, passed through toStereoAtRate and rounded to 16 bits only at the end. A
// failed open or decode gives null or an empty vector, with the reason in why unless that is null.
struct TrackDecoder {
    mpg123_handle* Handle = nullptr;
};

} // namespace kit::media

namespace {

using kit::media::Rate;

constexpr size_t BytesPerFrame = 2 * sizeof(int16_t);

// Any rate and one or more channels in, stereo at Rate out.
std::vector<float> toStereoAtRate(const std::vector<float>& in, int channels, int rate,
                                  std::string* why) {
    // Divides by channels, so the caller has to rule out 0 first, as decodeEffectFile does.
    const size_t frames = in.size() / static_cast<size_t>(channels);
    std::vector<float> stereo(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = in[i * channels];
        // Mono is doubled onto both sides; of three or more channels only the first two are kept.
        stereo[2 * i + 1] = in[i * channels + (channels > 1 ? 1 : 0)];
    }
    if (rate == Rate || frames == 0) {
        return stereo;
    }
    const double ratio = static_cast<double>(Rate) / rate;
    // Rounded up, with one spare frame: 100 frames at a ratio of 2 get 402 floats, room for 201
    // frames.
    std::vector<float> out(static_cast<size_t>(std::ceil(static_cast<double>(frames) * ratio)) * 2 +
                           2);
    SRC_DATA data{};
    data.data_in = stereo.data();
    data.input_frames = static_cast<long>(frames);
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size() / 2);
    data.src_ratio = ratio;
    const int failed = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 2);
    if (failed != 0) {
        if (why != nullptr) {
            *why = std::string("cannot convert its rate: ") + src_strerror(failed);
        }
        return {};
    }
    // The converter may produce fewer frames than there was room for; the unused tail would be
    // heard as silence.
    out.resize(static_cast<size_t>(data.output_frames_gen) * 2);
    return out;
}

} // namespace

namespace kit::media {

TrackDecoder* openTrackDecoder(const std::string& path, std::string* why) {
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr) {
        if (why != nullptr) {
            *why = mpg123_plain_strerror(error);
        }
        return nullptr;
    }
    // Gapless: the encoder's delay and padding are trimmed, so a loop joins
    // the track's last frame to its first. Any rate and channel count comes
    // out as the mixer's.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    // Clears every format the handle would accept, so that the next call leaves just one.
    mpg123_format_none(handle);
    mpg123_format(handle, Rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(handle, path.c_str()) != MPG123_OK ||
        mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) {
        if (why != nullptr) {
            *why = std::string("not a playable MP3 file (") + mpg123_strerror(handle) + ")";
        }
        mpg123_delete(handle);
        return nullptr;
    }
    if (rate != Rate || channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
        if (why != nullptr) {
            *why = "not a playable MP3 file (format)";
        }
        mpg123_delete(handle);
        return nullptr;
    }
    return new TrackDecoder{handle};
}

// into needs room for 2 * frames samples. A decoding error sets ended just as the track's end
// does, and frames can still arrive together with ended, so the count matters even then.
size_t readTrackFrames(TrackDecoder* decoder, int16_t* into, size_t frames, bool* ended) {
    size_t bytes = 0;
    const int status = mpg123_read(decoder->Handle, into, frames * BytesPerFrame, &bytes);
    *ended = status != MPG123_OK && status != MPG123_NEW_FORMAT;
    return bytes / BytesPerFrame;
}

bool rewindTrack(TrackDecoder* decoder) {
    return mpg123_seek(decoder->Handle, 0, SEEK_SET) >= 0;
}

void closeTrackDecoder(TrackDecoder* decoder) {
    mpg123_delete(decoder->Handle);
    delete decoder;
}

std::vector<int16_t> decodeEffectFile(const std::string& path, std::string* why) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        if (why != nullptr) {
            *why = std::string("not a playable sound file (") + sf_strerror(nullptr) + ")";
        }
        return {};
    }
    std::vector<float> samples;
    bool ok = info.channels > 0 && info.samplerate > 0 && info.frames > 0;
    if (ok) {
        samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
        // Keeps only what was really read, as a cut-off file can hold less than its header says; a
        // negative count becomes 0.
        samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * info.channels);
        ok = read > 0;
    }
    sf_close(file);
    if (!ok) {
        if (why != nullptr) {
            *why = "not a playable sound file (no sound in it)";
        }
        return {};
    }
    const std::vector<float> stereo = toStereoAtRate(samples, info.channels, info.samplerate, why);
    std::vector<int16_t> out(stereo.size());
    for (size_t i = 0; i < stereo.size(); ++i) {
        // 0.5 becomes 16384, while 1.0 would give 32768, one more than int16_t holds, and is
        // clamped to 32767.
        out[i] =
            static_cast<int16_t>(std::lrint(std::clamp(stereo[i] * 32768.0f, -32768.0f, 32767.0f)));
    }
    return out;
}

} // namespace kit::media
