// sounds.cpp -- the game's music and effects, written under SND/.
#include "assetgen.h"
#include "music.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Music sits well under the effects so hits and blasts cut through it, and
// keeps headroom below full scale for the encoder's overshoot.
constexpr double MusicRmsDb = -18.0;
constexpr double MusicPeakDb = -1.5;

struct Piece {
    std::string Path;
    Score Music;
};

} // namespace

void makeSounds(const std::string& root) {
    // Longest to render first, so the two workers finish close together.
    std::vector<Piece> pieces = {
        {soundPath(root, "Water.mp3"), waterScore()},
        {soundPath(root, "高潮.mp3"), climaxScore()},
        {soundPath(root, "MainTheme.mp3"), mainThemeScore()},
        {soundPath(root, "开始.mp3"), openingScore()},
        {soundPath(root, "Conveyor.mp3"), conveyorScore()},
        {soundPath(root, "Lose.mp3"), loseScore()},
    };
    openSoundFont();
    // Rendering is most of the work and each score has its own synthesiser,
    // so two run at once; LAME's shared tables are set up on every encoder
    // start, so one encoder runs at a time.
    std::atomic<size_t> next{0};
    std::mutex encoder;
    auto work = [&] {
        for (size_t i = next++; i < pieces.size(); i = next++) {
            std::vector<float> audio = renderScore(pieces[i].Music);
            normalise(audio, MusicRmsDb, MusicPeakDb);
            const std::lock_guard<std::mutex> lock(encoder);
            writeMp3(audio, pieces[i].Path);
        }
    };
    std::thread helper(work);
    work();
    helper.join();
    closeSoundFont();

    writeWav(splatEffect(), soundPath(root, "splat.wav"));
    writeWav(cherryBombEffect(), soundPath(root, "CherryBomb.wav"));
}
