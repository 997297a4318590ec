// media_decode.cpp -- tracks streamed from their MP3 files by libmpg123 on
// the decode thread, and wave effects loaded whole by libsndfile.
#include "media.h"

#include <mpg123.h>
#include <samplerate.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

using kit::media::Rate;
using kit::media::RingFrames;
using kit::media::Stream;

// Frames the decode thread adds to a ring at a time (about 90 ms): a ring
// is topped up only once it has that much room, so a round over full rings
// costs nothing.
constexpr int ChunkFrames = 4096;
constexpr int BytesPerFrame = 2 * sizeof(int16_t);

// How often the decode thread looks at the rings when nothing wakes it:
// a small share of what a ring holds.
constexpr auto DecodePeriod = std::chrono::milliseconds(20);

// Opening a FIFO or a device would block the game, and a folder never
// decodes: only regular files are tried.
bool isRegularFile(const std::string& path, std::string* why) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (why != nullptr) {
            *why = std::strerror(errno);
        }
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        if (why != nullptr) {
            *why = "not a regular file";
        }
        return false;
    }
    return true;
}

// After the end of a pass: back to the first frame for the next pass.
void rewind(Stream& s) {
    s.DecodedInPass = 0;
    s.PadToEnd = false;
    if (mpg123_seek(s.Decoder, 0, SEEK_SET) < 0) {
        s.Dead = true;
    }
}

// Puts up to ChunkFrames frames into the ring, at most up to the ring's
// end, so one read fills one contiguous piece. False when nothing moved (a
// decoder that gives nothing is tried again in the next round, not at once).
bool decodeChunk(Stream& s) {
    const uint64_t written = s.Written.load(std::memory_order_relaxed);
    const uint64_t room = RingFrames - (written - s.Taken.load(std::memory_order_acquire));
    const size_t at = static_cast<size_t>(written % RingFrames);
    size_t want = std::min<size_t>({static_cast<size_t>(room), ChunkFrames, RingFrames - at});
    const int64_t length = s.Length.load(std::memory_order_relaxed);
    if (length >= 0) {
        want = std::min<size_t>(want, static_cast<size_t>(length - s.DecodedInPass));
    }
    int16_t* into = &s.Ring[2 * at];
    size_t frames = 0;
    bool ended = false;
    if (s.PadToEnd) {
        // A pass that came out shorter than the first: silence keeps the
        // ring and the mixer's count of the track in step.
        std::fill(into, into + 2 * want, int16_t{0});
        frames = want;
    } else if (want > 0) {
        size_t bytes = 0;
        const int status = mpg123_read(s.Decoder, into, want * BytesPerFrame, &bytes);
        frames = bytes / BytesPerFrame;
        ended = status != MPG123_OK && status != MPG123_NEW_FORMAT;
    }
    s.DecodedInPass += static_cast<int64_t>(frames);
    s.Written.store(written + frames, std::memory_order_release);

    if (length >= 0) {
        if (s.DecodedInPass >= length) {
            rewind(s);
            return true;
        }
        if (ended) {
            s.PadToEnd = true;
            return true;
        }
        return frames > 0;
    }
    if (ended) {
        if (s.DecodedInPass == 0) {
            s.Dead = true;
            return true;
        }
        // The mixer learns where the track ends before any frame of the next
        // pass reaches the ring.
        s.Length.store(s.DecodedInPass, std::memory_order_release);
        rewind(s);
        return true;
    }
    return frames > 0;
}

bool wantsFrames(const Stream& s) {
    if (s.Dead || s.Closed.load(std::memory_order_relaxed)) {
        return false;
    }
    const uint64_t filled =
        s.Written.load(std::memory_order_relaxed) - s.Taken.load(std::memory_order_acquire);
    return RingFrames - filled >= ChunkFrames;
}

// Any rate and one or more channels in, stereo at Rate out.
std::vector<float> toStereoAtRate(const std::vector<float>& in, int channels, int rate,
                                  std::string* why) {
    const size_t frames = in.size() / static_cast<size_t>(channels);
    std::vector<float> stereo(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = in[i * channels];
        stereo[2 * i + 1] = in[i * channels + (channels > 1 ? 1 : 0)];
    }
    if (rate == Rate || frames == 0) {
        return stereo;
    }
    const double ratio = static_cast<double>(Rate) / rate;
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
    out.resize(static_cast<size_t>(data.output_frames_gen) * 2);
    return out;
}

} // namespace

namespace kit::media {

Stream::~Stream() {
    if (Decoder != nullptr) {
        mpg123_delete(Decoder);
    }
}

std::shared_ptr<Stream> openStream(const std::string& path, std::string* why) {
    if (!isRegularFile(path, why)) {
        return nullptr;
    }
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr) {
        if (why != nullptr) {
            *why = mpg123_plain_strerror(error);
        }
        return nullptr;
    }
    auto stream = std::make_shared<Stream>();
    stream->Path = path;
    stream->Decoder = decoder;
    // Gapless: the encoder's delay and padding are trimmed, so a loop joins
    // the track's last frame to its first. Any rate and channel count comes
    // out as the mixer's.
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    mpg123_format_none(decoder);
    mpg123_format(decoder, Rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(decoder, path.c_str()) != MPG123_OK ||
        mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK) {
        if (why != nullptr) {
            *why = std::string("not a playable MP3 file (") + mpg123_strerror(decoder) + ")";
        }
        return nullptr;
    }
    if (rate != Rate || channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
        if (why != nullptr) {
            *why = "not a playable MP3 file (format)";
        }
        return nullptr;
    }
    return stream;
}

std::shared_ptr<const Effect> loadEffect(const std::string& path, std::string* why) {
    if (!isRegularFile(path, why)) {
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        if (why != nullptr) {
            *why = std::string("not a playable sound file (") + sf_strerror(nullptr) + ")";
        }
        return nullptr;
    }
    std::vector<float> samples;
    bool ok = info.channels > 0 && info.samplerate > 0 && info.frames > 0;
    if (ok) {
        samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
        samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * info.channels);
        ok = read > 0;
    }
    sf_close(file);
    if (!ok) {
        if (why != nullptr) {
            *why = "not a playable sound file (no sound in it)";
        }
        return nullptr;
    }
    const std::vector<float> stereo = toStereoAtRate(samples, info.channels, info.samplerate, why);
    if (stereo.empty()) {
        return nullptr;
    }
    auto effect = std::make_shared<Effect>();
    effect->Path = path;
    effect->Samples.resize(stereo.size());
    for (size_t i = 0; i < stereo.size(); ++i) {
        effect->Samples[i] =
            static_cast<int16_t>(std::lrint(std::clamp(stereo[i] * 32768.0f, -32768.0f, 32767.0f)));
    }
    return effect;
}

void addStream(Decoder& decoder, const std::shared_ptr<Stream>& stream) {
    stream->Ring = std::make_unique_for_overwrite<int16_t[]>(2 * static_cast<size_t>(RingFrames));
    {
        const std::lock_guard lock(decoder.Lock);
        decoder.Streams.push_back(stream);
        decoder.Pending = true;
    }
    decoder.Wake.notify_one();
}

void decodeAhead(Decoder& decoder) {
    {
        const std::lock_guard lock(decoder.Lock);
        std::erase_if(decoder.Streams, [](const std::shared_ptr<Stream>& s) {
            return s->Dead || s->Closed.load(std::memory_order_relaxed);
        });
        decoder.Round = decoder.Streams;
    }
    // A chunk for each stream in turn, so a new track gets its first frames
    // without waiting for the others' rings to fill.
    for (bool busy = true; busy;) {
        busy = false;
        for (const std::shared_ptr<Stream>& s : decoder.Round) {
            if (wantsFrames(*s) && decodeChunk(*s)) {
                busy = true;
            }
        }
    }
    decoder.Round.clear();
}

void runDecoder(Decoder& decoder) {
    std::unique_lock lock(decoder.Lock);
    while (!decoder.Stopping) {
        decoder.Pending = false;
        lock.unlock();
        decodeAhead(decoder);
        lock.lock();
        decoder.Wake.wait_for(lock, DecodePeriod,
                              [&] { return decoder.Stopping || decoder.Pending; });
    }
}

void stopDecoder(Decoder& decoder) {
    {
        const std::lock_guard lock(decoder.Lock);
        decoder.Stopping = true;
    }
    decoder.Wake.notify_one();
}

} // namespace kit::media
