// sound_files.cpp -- the encoders: MP3 through LAME, WAV through libsndfile.
#include "assetgen.h"
#include "music.h"

#include <lame/lame.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace {

// LAME encodes this many stereo frames per call; the output buffer follows
// LAME's own worst-case rule of 1.25 x samples + 7200 bytes.
constexpr int ChunkFrames = 8192;

} // namespace

void writeMp3(const std::vector<float>& audio, const std::string& path) {
    lame_t lame = lame_init();
    if (lame == nullptr) {
        cannotWrite(path, "LAME could not start");
    }
    lame_set_in_samplerate(lame, SampleRate);
    lame_set_out_samplerate(lame, SampleRate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    // VBR about 190 kbit/s: transparent for this music at about a third of
    // the size of CBR 320.
    lame_set_VBR(lame, vbr_mtrh);
    lame_set_VBR_quality(lame, 2.0f);
    lame_set_quality(lame, 5);
    // The info tag in the first frame carries the encoder delay and padding,
    // which gapless decoders trim so the loop point stays seamless.
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        cannotWrite(path, "LAME rejected the encoder settings");
    }
    // Read and written: lame_mp3_tags_fid goes back to fill in the info tag.
    FILE* file = std::fopen(path.c_str(), "w+b");
    if (file == nullptr) {
        lame_close(lame);
        cannotWrite(path, "the file cannot be created");
    }
    std::vector<unsigned char> out(static_cast<size_t>(ChunkFrames * 5 / 4 + 7200));
    const int frames = static_cast<int>(audio.size() / 2);
    bool ok = true;
    for (int first = 0; first < frames && ok; first += ChunkFrames) {
        const int n = std::min(ChunkFrames, frames - first);
        const int bytes = lame_encode_buffer_interleaved_ieee_float(
            lame, audio.data() + 2 * static_cast<size_t>(first), n, out.data(),
            static_cast<int>(out.size()));
        ok = bytes >= 0 && std::fwrite(out.data(), 1, static_cast<size_t>(bytes), file) ==
                               static_cast<size_t>(bytes);
    }
    if (ok) {
        const int bytes = lame_encode_flush(lame, out.data(), static_cast<int>(out.size()));
        ok = bytes >= 0 && std::fwrite(out.data(), 1, static_cast<size_t>(bytes), file) ==
                               static_cast<size_t>(bytes);
    }
    if (ok) {
        lame_mp3_tags_fid(lame, file);
    }
    lame_close(lame);
    if (std::fclose(file) != 0 || !ok) {
        cannotWrite(path, "encoding or writing failed");
    }
}

void writeWav(const std::vector<float>& audio, const std::string& path) {
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        cannotWrite(path, sf_strerror(nullptr));
    }
    // Plain rounding to 16 bits: no dither, so the same input gives the same
    // bytes, and the effects are loud enough that the rounding is inaudible.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t frames = static_cast<sf_count_t>(audio.size() / 2);
    const bool ok = sf_writef_float(file, audio.data(), frames) == frames;
    if (sf_close(file) != 0 || !ok) {
        cannotWrite(path, "writing failed");
    }
}
