// stage_trace.cpp -- the time of every pass around the stage step that
// changes the music at 400 kills, in the real game on the SDL backend, so a
// track opened in the middle of a game is seen not to stall it.
//
// Run in a copy of the game folder under Xvfb (bench/stage_trace.sh): the
// game starts as from the menu, plays PASSES passes, and one pass in the
// middle crosses 400 kills, so that the next pass's stage step opens the
// water track. Prints every pass's time in microseconds, then the median,
// the stage pass and their ratio; with FrameDelay 0 (a second argument
// "nodelay") the times are the game's own work alone.
//
// usage: stage_trace [PASSES] [nodelay]
#include "audio/audio.h"
#include "kit/kit.h"
#include "play/play.h"
#include "render/render.h"
#include "shell/shell.h"
#include "world/tables.h"
#include "world/world.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

static const bool WorldStarted = (resetWorld(), true);

int main(int argc, char** argv) {
    (void)WorldStarted;
    const int passes = argc > 1 ? std::atoi(argv[1]) : 400;
    if (argc > 2 && std::strcmp(argv[2], "nodelay") == 0) {
        FrameDelay = 0;
    }
    initGraphics();
    startMainTheme();
    startGame();
    // Just short of the step: the caps and stage of 399 kills, a game with
    // lives and sun to spare.
    KillNumber = 399;
    updateStage();
    Life = 1000;
    Sun = 100000;

    std::vector<double> micros;
    int stagePass = -1;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass == passes / 2) {
            // A live zombie out of hit points: this pass's walk kills it,
            // and the next pass's stage step starts the water track.
            for (const ZombieKind& kind : ZombieKinds) {
                for (int32_t r = 0; r < stateOf(kind).Roster.Count; ++r) {
                    ZombieRecord& z = stateOf(kind).Records[stateOf(kind).Roster.Index[r]];
                    if (z.Alive == 1) {
                        z.HP = 0;
                        r = stateOf(kind).Roster.Count;
                    }
                }
            }
        }
        const int32_t stage = Stage;
        const auto start = std::chrono::steady_clock::now();
        runPass();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        micros.push_back(took.count());
        if (stage == 9 && Stage == 10) {
            stagePass = pass;
        }
        if (GameOver) {
            std::fprintf(stderr, "stage_trace: the game ended at pass %d\n", pass);
            return 1;
        }
    }
    for (size_t i = 0; i < micros.size(); ++i) {
        std::printf("%zu %.0f\n", i, micros[i]);
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    if (stagePass < 0) {
        std::fprintf(stderr, "stage_trace: no pass crossed into stage 10\n");
        return 1;
    }
    std::printf("median %.0f us, stage pass %d %.0f us, ratio %.3f, slowest %.0f us\n", median,
                stagePass, micros[stagePass], micros[stagePass] / median, sorted.back());
    kitExit(0);
}
