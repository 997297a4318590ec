// sounds.cpp -- the game's music and effects, written under SND/: one file
// for every row of the sound catalogue, and nothing else.
#include "assetgen.h"
#include "music.h"

#include "world/tables.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Music sits well under the effects so hits and blasts cut through it, and
// keeps headroom below full scale for the encoder's overshoot.
constexpr double MusicRmsDb = -18.0;
constexpr double MusicPeakDb = -1.5;

// What composes each file of the catalogue. The music is written as MP3, the
// effects as WAV, as their file names say.
struct Composer {
    const SoundFile* Sound;
    Score (*Music)();               // music and jingles
    std::vector<float> (*Effect)(); // effects
};

// The longest music first, so the two workers finish close together.
const Composer Composers[] = {
    {.Sound = &WaterSound, .Music = waterScore, .Effect = nullptr},
    {.Sound = &ClimaxSound, .Music = climaxScore, .Effect = nullptr},
    {.Sound = &MainThemeSound, .Music = mainThemeScore, .Effect = nullptr},
    {.Sound = &OpeningSound, .Music = openingScore, .Effect = nullptr},
    {.Sound = &ConveyorSound, .Music = conveyorScore, .Effect = nullptr},
    {.Sound = &LoseSound, .Music = loseScore, .Effect = nullptr},
    {.Sound = &SplatSound, .Music = nullptr, .Effect = splatEffect},
    {.Sound = &CherryBombSound, .Music = nullptr, .Effect = cherryBombEffect},
};

// A catalogue row with no composer, or with two, is a generator that has
// fallen behind the game: the tree would lack a file the game opens, or
// write one twice.
void checkEveryRowOnce() {
    for (const SoundFile* sound : SoundFiles) {
        int composers = 0;
        for (const Composer& c : Composers) {
            composers += c.Sound == sound ? 1 : 0;
        }
        if (composers != 1) {
            giveUp("the sound %s has %d composers, not one", sound->File, composers);
        }
    }
    for (const Composer& c : Composers) {
        if ((c.Music == nullptr) != (c.Sound->Kind == SoundKind::Effect)) {
            giveUp("the sound %s is composed as the wrong kind", c.Sound->File);
        }
    }
}

} // namespace

void makeSounds(const std::string& root) {
    checkEveryRowOnce();
    struct Piece {
        std::string Path;
        Score Music;
    };
    std::vector<Piece> pieces;
    for (const Composer& c : Composers) {
        if (c.Music != nullptr) {
            pieces.push_back({soundPath(root, c.Sound->File), c.Music()});
        }
    }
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

    for (const Composer& c : Composers) {
        if (c.Effect != nullptr) {
            writeWav(c.Effect(), soundPath(root, c.Sound->File));
        }
    }
}
