// media_stream.cpp -- tracks streamed from their files on the decode thread
// through the operating system's decoder, and wave effects loaded whole.
#include "common.h"
#include "media.h"
#include "single_thread.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using kit::media::RingFrames;
using kit::media::Stream;

// Frames the decode thread adds to a ring at a time (about 90 ms): a ring
// is topped up only once it has that much room, so a round over full rings
// costs nothing.
constexpr int ChunkFrames = 4096;

#if !KIT_SINGLE_THREAD
// How often the decode thread looks at the rings when nothing wakes it:
// a small share of what a ring holds.
constexpr auto DecodePeriod = std::chrono::milliseconds(20);
#endif

// Opening a FIFO or a device would block the game, and a folder never
// decodes: only regular files are tried.
bool isRegularFile(const std::string& path, std::string* why) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(kit::utf8Path(path), error);
    if (error) {
        if (why != nullptr) {
            *why = error.message();
        }
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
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
    if (!kit::media::rewindTrack(s.Decoder)) {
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
        frames = kit::media::readTrackFrames(s.Decoder, into, want, &ended);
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

} // namespace

namespace kit::media {

Stream::~Stream() {
    if (Decoder != nullptr) {
        closeTrackDecoder(Decoder);
    }
}

std::shared_ptr<Stream> openStream(const std::string& path, std::string* why) {
    if (!isRegularFile(path, why)) {
        return nullptr;
    }
    TrackDecoder* decoder = openTrackDecoder(path, why);
    if (decoder == nullptr) {
        return nullptr;
    }
    auto stream = std::make_shared<Stream>();
    stream->Path = path;
    stream->Decoder = decoder;
    return stream;
}

std::shared_ptr<const Effect> loadEffect(const std::string& path, std::string* why) {
    if (!isRegularFile(path, why)) {
        return nullptr;
    }
    std::vector<int16_t> samples = decodeEffectFile(path, why);
    if (samples.empty()) {
        return nullptr;
    }
    auto effect = std::make_shared<Effect>();
    effect->Path = path;
    effect->Samples = std::move(samples);
    return effect;
}

void addStream(Decoder& decoder, const std::shared_ptr<Stream>& stream) {
    // Left uninitialised, as the decoder writes every frame before the mixer
    // reads it (make_unique_for_overwrite, which the browser's libc++ lacks).
    stream->Ring.reset(new int16_t[2 * static_cast<size_t>(RingFrames)]);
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

// Without threads (single_thread.h) there is no decode thread to start or
// run: a call is an error the link finds.
#if !KIT_SINGLE_THREAD
std::thread startDecodeThread(Decoder& decoder, void (*prepare)()) {
    return std::thread([&decoder, prepare] {
        prepare();
        runDecoder(decoder);
    });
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

#endif

void stopDecoder(Decoder& decoder) {
    {
        const std::lock_guard lock(decoder.Lock);
        decoder.Stopping = true;
    }
    decoder.Wake.notify_one();
}

} // namespace kit::media
