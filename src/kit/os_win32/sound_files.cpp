// sound_files.cpp -- the Windows decoders of the sound player: tracks and wave
// effects decoded by Media Foundation, the system's own codecs.
//
// Media Foundation decodes an MP3 file with the encoder's delay and padding
// still in it, and with the decoder's own delay in front, so a looping track
// would stutter at every turn. The LAME tag that the encoder writes into the
// file's first frame says how long each is: the track is handed to the
// decoder from its first frame of music on (without the tag's frame, which
// some decoders play as a frame of silence and others skip), and its output
// is trimmed to the music, exactly as long as the encoder was given.
#include "../common/media.h"
#include "os_win32.h"

#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

// In mfplat since Windows 7, but missing from mingw-w64's headers.
extern "C" HRESULT WINAPI MFCreateMFByteStreamOnStream(IStream* stream, IMFByteStream** byteStream);

namespace {

using kit::media::Rate;
using kit::win32::ComPointer;

// What every MPEG audio decoder puts in front of the music: the delay of the
// synthesis filter bank.
constexpr int64_t DecoderDelay = 529;

constexpr size_t LargestSoundFile = size_t{256} << 20;

// COM and Media Foundation on the calling thread (the game's, the decode
// thread, a test's), started at its first use there.
bool mediaFoundationReady() {
    if (!kit::win32::comOnThisThread()) {
        return false;
    }
    static std::once_flag started;
    static bool ready = false;
    std::call_once(started, [] { ready = SUCCEEDED(MFStartup(MF_VERSION, MFSTARTUP_NOSOCKET)); });
    return ready;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string* why) {
    HANDLE file = CreateFileW(kit::win32::wide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (why != nullptr) {
            *why = kit::win32::describeError(GetLastError());
        }
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
              static_cast<uint64_t>(size.QuadPart) <= LargestSoundFile;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
             got == bytes.size();
    }
    CloseHandle(file);
    if (!ok && why != nullptr) {
        *why = "cannot be read whole (empty, too large or unreadable)";
    }
    return ok;
}

// ---- the LAME tag

struct Gapless {
    size_t MusicStart = 0; // byte of the first frame after the tag's frame
    int64_t Delay = 0;     // frames of the encoder's delay at the start
    int64_t Length = 0;    // frames of music
};

uint32_t bigEndian(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// The tag, when the file's first frame is a Xing or Info frame with the LAME
// extension that gives the frame count, the delay and the padding.
std::optional<Gapless> findLameTag(const std::vector<uint8_t>& b) {
    size_t at = 0;
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        const size_t size =
            (size_t{b[6]} << 21) | (size_t{b[7]} << 14) | (size_t{b[8]} << 7) | b[9];
        at = 10 + size + ((b[5] & 0x10) != 0 ? 10 : 0);
    }
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
        return std::nullopt;
    }
    const int version = (b[at + 1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (b[at + 1] >> 1) & 3;   // 1: Layer III
    const bool crc = (b[at + 1] & 1) == 0;
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 3;
    const int padding = (b[at + 2] >> 1) & 1;
    const bool mono = (b[at + 3] >> 6) == 3;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    static constexpr int Mpeg1Rates[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                         112, 128, 160, 192, 224, 256, 320};
    static constexpr int Mpeg2Rates[] = {0,  8,  16, 24,  32,  40,  48, 56,
                                         64, 80, 96, 112, 128, 144, 160};
    static constexpr int SampleRates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? Mpeg1Rates : Mpeg2Rates)[bitrateIndex] * 1000;
    const int sampleRate = SampleRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const size_t frameBytes =
        static_cast<size_t>((mpeg1 ? 144 : 72) * bitrate / sampleRate + padding);
    const int64_t samplesPerFrame = mpeg1 ? 1152 : 576;
    const size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    size_t tag = at + 4 + (crc ? 2 : 0) + sideInfo;
    if (tag + 8 > b.size() || at + frameBytes > b.size() ||
        (std::memcmp(&b[tag], "Xing", 4) != 0 && std::memcmp(&b[tag], "Info", 4) != 0)) {
        return std::nullopt;
    }
    const uint32_t flags = bigEndian(&b[tag + 4]);
    if ((flags & 1) == 0) {
        return std::nullopt; // no frame count
    }
    const int64_t frames = bigEndian(&b[tag + 8]);
    size_t lame = tag + 12 + ((flags & 2) != 0 ? 4 : 0) + ((flags & 4) != 0 ? 100 : 0) +
                  ((flags & 8) != 0 ? 4 : 0);
    if (lame + 24 > at + frameBytes) {
        return std::nullopt;
    }
    const int64_t delay = (int64_t{b[lame + 21]} << 4) | (b[lame + 22] >> 4);
    const int64_t end = ((int64_t{b[lame + 22]} & 0x0F) << 8) | b[lame + 23];
    const int64_t length = frames * samplesPerFrame - delay - end;
    if (length <= 0) {
        return std::nullopt;
    }
    return Gapless{at + frameBytes, delay, length};
}

// ---- Media Foundation

// A source reader over bytes in memory, giving 16-bit PCM at Rate; channels
// tells how many it gives (1 or 2). Null with the reason in why.
IMFSourceReader* openReader(const uint8_t* bytes, size_t size, const wchar_t* contentType,
                            int* channels, std::string* why) {
    if (!mediaFoundationReady()) {
        if (why != nullptr) {
            *why = "Media Foundation is not available";
        }
        return nullptr;
    }
    ComPointer<IStream> memory;
    IStream* made = SHCreateMemStream(bytes, static_cast<UINT>(size));
    if (made == nullptr) {
        if (why != nullptr) {
            *why = "out of memory";
        }
        return nullptr;
    }
    *memory.put() = made;
    ComPointer<IMFByteStream> stream;
    ComPointer<IMFAttributes> streamAttributes;
    if (FAILED(MFCreateMFByteStreamOnStream(memory.get(), stream.put()))) {
        if (why != nullptr) {
            *why = "cannot read it";
        }
        return nullptr;
    }
    if (SUCCEEDED(stream->QueryInterface(IID_PPV_ARGS(streamAttributes.put())))) {
        streamAttributes->SetString(MF_BYTESTREAM_CONTENT_TYPE, contentType);
    }
    ComPointer<IMFSourceReader> reader;
    HRESULT result = MFCreateSourceReaderFromByteStream(stream.get(), nullptr, reader.put());
    if (FAILED(result)) {
        if (why != nullptr) {
            *why = "not a playable sound file (" + kit::win32::describeResult(result) + ")";
        }
        return nullptr;
    }
    reader->SetStreamSelection(static_cast<DWORD>(MF_SOURCE_READER_ALL_STREAMS), FALSE);
    reader->SetStreamSelection(static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM), TRUE);
    for (int wanted : {2, 1}) {
        ComPointer<IMFMediaType> type;
        if (FAILED(MFCreateMediaType(type.put()))) {
            break;
        }
        type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
        type->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
        type->SetUINT32(MF_MT_AUDIO_NUM_CHANNELS, static_cast<UINT32>(wanted));
        type->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, Rate);
        type->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
        type->SetUINT32(MF_MT_AUDIO_BLOCK_ALIGNMENT, static_cast<UINT32>(2 * wanted));
        type->SetUINT32(MF_MT_AUDIO_AVG_BYTES_PER_SECOND, static_cast<UINT32>(2 * wanted * Rate));
        type->SetUINT32(MF_MT_ALL_SAMPLES_INDEPENDENT, TRUE);
        if (FAILED(reader->SetCurrentMediaType(
                static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM), nullptr, type.get()))) {
            continue;
        }
        ComPointer<IMFMediaType> got;
        UINT32 rate = 0;
        UINT32 count = 0;
        UINT32 bits = 0;
        if (SUCCEEDED(reader->GetCurrentMediaType(
                static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM), got.put())) &&
            SUCCEEDED(got->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &rate)) &&
            SUCCEEDED(got->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &count)) &&
            SUCCEEDED(got->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits)) && rate == Rate &&
            bits == 16 && (count == 1 || count == 2)) {
            *channels = static_cast<int>(count);
            IMFSourceReader* kept = reader.get();
            kept->AddRef();
            return kept;
        }
    }
    if (why != nullptr) {
        *why = "not a playable sound file (this system cannot decode it to 16-bit sound at " +
               std::to_string(Rate) + " Hz)";
    }
    return nullptr;
}

// Appends the next decoded piece to out as stereo frames; false at the end
// of the stream or on an error.
bool readPiece(IMFSourceReader* reader, int channels, std::vector<int16_t>& out) {
    for (;;) {
        DWORD flags = 0;
        ComPointer<IMFSample> sample;
        if (FAILED(reader->ReadSample(static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM), 0,
                                      nullptr, &flags, nullptr, sample.put()))) {
            return false;
        }
        if ((flags & (MF_SOURCE_READERF_ENDOFSTREAM | MF_SOURCE_READERF_ERROR)) != 0) {
            return false;
        }
        if (sample.get() == nullptr) {
            continue; // a gap or a change of stream: nothing to take
        }
        ComPointer<IMFMediaBuffer> buffer;
        BYTE* data = nullptr;
        DWORD bytes = 0;
        if (FAILED(sample->ConvertToContiguousBuffer(buffer.put())) ||
            FAILED(buffer->Lock(&data, nullptr, &bytes))) {
            return false;
        }
        const size_t samples = bytes / sizeof(int16_t);
        const auto* words = reinterpret_cast<const int16_t*>(data);
        if (channels == 2) {
            out.insert(out.end(), words, words + samples - samples % 2);
        } else {
            for (size_t i = 0; i < samples; ++i) {
                out.push_back(words[i]);
                out.push_back(words[i]);
            }
        }
        buffer->Unlock();
        return true;
    }
}

} // namespace

namespace kit::media {

// The file's bytes stay in memory (a track is a few megabytes): the reader is
// made anew on them for every pass, on the thread that decodes.
struct TrackDecoder {
    std::vector<uint8_t> Bytes;
    size_t MusicStart = 0;
    int64_t Delay = 0;   // frames to drop at the start of a pass
    int64_t Length = -1; // frames of a pass, -1 when the file does not say

    IMFSourceReader* Reader = nullptr;
    int Channels = 2;
    int64_t Dropped = 0;   // frames dropped so far in this pass
    int64_t HandedOut = 0; // frames handed out so far in this pass
    std::vector<int16_t> Pending;
    size_t PendingAt = 0; // samples of Pending already handed out
    bool Ended = false;

    ~TrackDecoder() {
        if (Reader != nullptr) {
            Reader->Release();
        }
    }
};

TrackDecoder* openTrackDecoder(const std::string& path, std::string* why) {
    auto decoder = std::make_unique<TrackDecoder>();
    if (!readWholeFile(path, decoder->Bytes, why)) {
        return nullptr;
    }
    if (const std::optional<Gapless> tag = findLameTag(decoder->Bytes)) {
        decoder->MusicStart = tag->MusicStart;
        decoder->Delay = tag->Delay + DecoderDelay;
        decoder->Length = tag->Length;
    }
    // The first frame must decode here, on the game's thread, so that the
    // open's result is known at once; the decode thread starts over.
    int channels = 2;
    IMFSourceReader* probe =
        openReader(decoder->Bytes.data() + decoder->MusicStart,
                   decoder->Bytes.size() - decoder->MusicStart, L"audio/mpeg", &channels, why);
    if (probe == nullptr) {
        return nullptr;
    }
    std::vector<int16_t> first;
    const bool decodes = readPiece(probe, channels, first);
    probe->Release();
    if (!decodes || first.empty()) {
        if (why != nullptr) {
            *why = "not a playable MP3 file (no sound in it)";
        }
        return nullptr;
    }
    return decoder.release();
}

size_t readTrackFrames(TrackDecoder* d, int16_t* into, size_t frames, bool* ended) {
    *ended = false;
    if (d->Reader == nullptr && !d->Ended) {
        d->Reader = openReader(d->Bytes.data() + d->MusicStart, d->Bytes.size() - d->MusicStart,
                               L"audio/mpeg", &d->Channels, nullptr);
        d->Ended = d->Reader == nullptr;
    }
    size_t given = 0;
    while (given < frames) {
        if (d->Length >= 0 && d->HandedOut >= d->Length) {
            d->Ended = true;
        }
        if (d->Ended) {
            *ended = true;
            break;
        }
        if (d->PendingAt >= d->Pending.size()) {
            d->Pending.clear();
            d->PendingAt = 0;
            if (!readPiece(d->Reader, d->Channels, d->Pending)) {
                d->Ended = true;
                continue;
            }
        }
        size_t available = (d->Pending.size() - d->PendingAt) / 2;
        if (d->Dropped < d->Delay) {
            const size_t drop =
                std::min<size_t>(available, static_cast<size_t>(d->Delay - d->Dropped));
            d->Dropped += static_cast<int64_t>(drop);
            d->PendingAt += 2 * drop;
            continue;
        }
        size_t take = std::min(available, frames - given);
        if (d->Length >= 0) {
            take = std::min<size_t>(take, static_cast<size_t>(d->Length - d->HandedOut));
        }
        std::memcpy(into + 2 * given, d->Pending.data() + d->PendingAt, take * 2 * sizeof(int16_t));
        d->PendingAt += 2 * take;
        d->HandedOut += static_cast<int64_t>(take);
        given += take;
    }
    return given;
}

bool rewindTrack(TrackDecoder* d) {
    if (d->Reader != nullptr) {
        d->Reader->Release();
        d->Reader = nullptr;
    }
    d->Dropped = 0;
    d->HandedOut = 0;
    d->Pending.clear();
    d->PendingAt = 0;
    d->Ended = false;
    return true;
}

void closeTrackDecoder(TrackDecoder* decoder) {
    delete decoder;
}

std::vector<int16_t> decodeEffectFile(const std::string& path, std::string* why) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, why)) {
        return {};
    }
    int channels = 2;
    IMFSourceReader* reader = openReader(bytes.data(), bytes.size(), L"audio/wav", &channels, why);
    if (reader == nullptr) {
        return {};
    }
    std::vector<int16_t> out;
    while (readPiece(reader, channels, out)) {
    }
    reader->Release();
    if (out.empty() && why != nullptr) {
        *why = "not a playable sound file (no sound in it)";
    }
    return out;
}

} // namespace kit::media
