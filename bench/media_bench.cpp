// Sound: what each of the pause check's eight commands costs the game thread,
// what a whole pause check and the open of a stage's track cost against
// composing a frame (BM_DrawFrame, same run), and what the device's and the
// decode thread's work costs against the time the sound lasts.
#include "kit/common/media.h"
#include "kit/kit.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using namespace kit::media;

// The game's own tracks, by the paths the game sends.
class InGameFolder {
public:
    InGameFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(TOLVANE_GAME_DIR);
    }
    ~InGameFolder() { std::filesystem::current_path(previous_); }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// The player as a game below 400 kills has it: the opening track playing,
// decoded ahead and heard.
struct Rig {
    InGameFolder Folder;
    Player Sound;
    Decoder Feed;
    Mixer Output;
    Rig() {
        Sound.Feed = &Feed;
        Sound.Output = &Output;
        sendCommand(Sound, "open RESOURCE/SND/开始.mp3 alias ksmusic");
        sendCommand(Sound, "play ksmusic repeat");
        publish(Sound);
        decodeAhead(Feed);
    }
    ~Rig() { resetPlayer(Sound); }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;
};

const char* const PauseCheck[] = {
    "pause ksmusic",       "pause gcmusic",       "pause cgcmusic", "pause ycmusic",
    "play ksmusic repeat", "play gcmusic repeat", "play cgcmusic",  "play ycmusic",
};

void BM_PauseCheckCommand(benchmark::State& state) {
    Rig rig;
    const char* command = PauseCheck[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(sendCommand(rig.Sound, command));
    }
    state.SetLabel(command);
}
BENCHMARK(BM_PauseCheckCommand)->DenseRange(0, 7);

// The eight commands and the hand-over at the frame's next yield point,
// which finds nothing changed.
void BM_PauseCheckWhole(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        for (const char* command : PauseCheck) {
            benchmark::DoNotOptimize(sendCommand(rig.Sound, command));
        }
        publish(rig.Sound);
    }
}
BENCHMARK(BM_PauseCheckWhole);

// A stage step's open on the game thread: the file checked, its first frame
// decoded, its ring made and handed to the decode thread. Closed again each
// time so the next open finds the alias free.
void BM_OpenStageTrack(benchmark::State& state) {
    Rig rig;
    rig.Sound.Output = nullptr; // nothing to fade: the close lets go at once
    for (auto _ : state) {
        sendCommand(rig.Sound, "open RESOURCE/SND/Water.mp3 alias ycmusic");
        sendCommand(rig.Sound, "close ycmusic");
        decodeAhead(rig.Feed); // lets the decode thread's list drop it
    }
}
BENCHMARK(BM_OpenStageTrack)->Unit(benchmark::kMicrosecond);

// A pea hit: the splat, loaded once and then started from memory.
void BM_PlaySplat(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        benchmark::DoNotOptimize(playEffect(rig.Sound, "RESOURCE/SND/splat.wav"));
    }
}
BENCHMARK(BM_PlaySplat);

// The decode thread filling a new track's ring (about 1.5 s of sound): work
// on the other core that a stage step sets off.
void BM_FillNewTrack(benchmark::State& state) {
    Rig rig;
    rig.Sound.Output = nullptr;
    for (auto _ : state) {
        sendCommand(rig.Sound, "open RESOURCE/SND/Water.mp3 alias ycmusic");
        decodeAhead(rig.Feed);
        sendCommand(rig.Sound, "close ycmusic");
    }
    state.SetItemsProcessed(state.iterations() * RingFrames);
}
BENCHMARK(BM_FillNewTrack)->Unit(benchmark::kMillisecond);

// One device callback's worth (1024 frames, 23 ms of sound) of everything
// the sound threads do with two tracks and an effect sounding: decoding
// ahead and mixing. Frames per second against the 44100 the device takes.
void BM_SoundPerCallback(benchmark::State& state) {
    Rig rig;
    sendCommand(rig.Sound, "open RESOURCE/SND/高潮.mp3 alias gcmusic");
    sendCommand(rig.Sound, "play gcmusic repeat");
    constexpr int Frames = 1024;
    int16_t out[2 * Frames];
    int64_t callbacks = 0;
    for (auto _ : state) {
        if (callbacks++ % 8 == 0) {
            playEffect(rig.Sound, "RESOURCE/SND/splat.wav");
            publish(rig.Sound);
        }
        decodeAhead(rig.Feed);
        mix(rig.Output, out, Frames);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(BM_SoundPerCallback)->Unit(benchmark::kMicrosecond);

// One second of sound mixed, two tracks and an effect sounding, with the
// player's levels applied: at full (the samples the mix gave before it had
// levels) and at levels between, whose gains the mixer multiplies in. The
// rings are filled outside the timing, so only the mix is measured.
void mixSeconds(benchmark::State& state, int music, int effects) {
    Rig rig;
    sendCommand(rig.Sound, "open RESOURCE/SND/高潮.mp3 alias gcmusic");
    sendCommand(rig.Sound, "play gcmusic repeat");
    kitSetSoundLevels(music, effects);
    constexpr int Frames = Rate;
    std::vector<int16_t> out(2 * Frames);
    for (auto _ : state) {
        state.PauseTiming();
        playEffect(rig.Sound, "RESOURCE/SND/CherryBomb.wav");
        publish(rig.Sound);
        decodeAhead(rig.Feed);
        state.ResumeTiming();
        mix(rig.Output, out.data(), Frames);
        benchmark::DoNotOptimize(out.data());
    }
    kitSetSoundLevels(FullSoundLevel, FullSoundLevel);
    state.SetItemsProcessed(state.iterations() * Frames);
}
void BM_MixSecondFull(benchmark::State& state) {
    mixSeconds(state, FullSoundLevel, FullSoundLevel);
}
BENCHMARK(BM_MixSecondFull)->Unit(benchmark::kMicrosecond);
void BM_MixSecondLevelled(benchmark::State& state) {
    mixSeconds(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_MixSecondLevelled)->Args({50, 70})->Args({0, 100})->Unit(benchmark::kMicrosecond);

} // namespace
