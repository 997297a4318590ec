// The game's own work per pass, at the start of a game and deep into a long
// one, against the 20 ms frame delay it shares each pass with; and the pea hit
// test against the plain scan of every pea and every released record.
//
// Late state: every kind has released all 10000 of its records, the caps of
// the last stage (60 each) are alive and spread over the lawn, and 500 peas
// are in flight. Each timed pass starts from the same state.
#include "kit/headless.h"
#include "play/play.h"
#include "reference_hits.h"
#include "render/render.h"
#include "shell/shell.h"
#include "world/tables.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr double FrameDelayMs = 20.0;

// A fresh world with the game folder's settings, a fresh window, and the
// game folder's pictures (loaded once).
void loadGame() {
    static bool loaded = false;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(TOLVANE_GAME_DIR);
    headlessReset();
    resetWorld();
    if (!loaded) {
        initGraphics();
        loaded = true;
    } else {
        kitCreateWindow(WindowWidth, WindowHeight);
    }
    std::filesystem::current_path(previous);
    headlessSetCalendarSeconds(1700000000);
    headlessClearLog();
}

void earlyState() {
    loadGame();
    startGame();
    for (int pass = 0; pass < 30; ++pass) {
        runPass();
    }
    FrameDelay = 0;
    headlessClearLog();
}

void lateState() {
    loadGame();
    placeZombies();
    InitialPlacementDone = 1;
    KillNumber = 30000;
    updateStage();
    std::mt19937 random(11);
    for (const ZombieKind& kind : ZombieKinds) {
        for (int32_t i = 1; i <= LastZombie; ++i) {
            ZombieRecord& z = stateOf(kind).Records[i];
            z.Dying = 1;
            z.DeathStarted = 1;
            z.Frame = -1;
        }
        stateOf(kind).Next = LastZombie + 1;
        // The cap alive, spread along the lawn, each with its own walk frame.
        for (int32_t n = 0; n < stateOf(kind).Cap; ++n) {
            const int32_t index = 1 + static_cast<int32_t>(random() % LastZombie);
            ZombieRecord& z = stateOf(kind).Records[index];
            if (z.Alive == 1) {
                continue;
            }
            z.Alive = 1;
            z.Dying = 0;
            z.DeathStarted = 0;
            z.HP = 1000000; // nobody dies while timed
            z.Frame = static_cast<int32_t>(random() % static_cast<uint32_t>(kind.WalkFrames));
            z.X = static_cast<float>(100 + random() % 800);
            stateOf(kind).Alive += 1;
        }
    }
    rebuildRosters();
    // 500 peas in flight, from records all over a table that has been used up.
    PeaCount = LastPea;
    for (int32_t n = 0; n < 500; ++n) {
        PeaRecord& pea = Peas[1 + random() % LastPea];
        pea.X = static_cast<int32_t>(20 + random() % 900);
        pea.Y = static_cast<int32_t>(100 + random() % 550);
        pea.Kind = static_cast<int32_t>(random() % 3);
        pea.Direction = static_cast<int32_t>(random() % 2);
        pea.Alive = 1;
    }
    rebuildRosters();
    ShooterX = 200;
    ShooterY = 350;
    PeaClass = 3;
    FrameDelay = 0;
    headlessClearLog();
}

// What a timed pass changes, put back between passes.
struct Snapshot {
    std::vector<ZombieRecord> Zombies[ZombieKindCount];
    std::vector<int32_t> Rosters[ZombieKindCount];
    int32_t Alive[ZombieKindCount];
    std::vector<PeaRecord> Peas;
    std::vector<int32_t> LivePeas;
    int32_t Sun, KillNumber, Life, PeaCount, ShooterFrame;

    void take() {
        for (int k = 0; k < ZombieKindCount; ++k) {
            const ZombieKind& kind = ZombieKinds[k];
            Zombies[k].assign(stateOf(kind).Records, stateOf(kind).Records + ZombieRecords);
            Rosters[k].assign(stateOf(kind).Roster.Index,
                              stateOf(kind).Roster.Index + stateOf(kind).Roster.Count);
            Alive[k] = stateOf(kind).Alive;
        }
        Peas.assign(::Peas, ::Peas + PeaRecords);
        LivePeas.assign(::LivePeas.Index, ::LivePeas.Index + ::LivePeas.Count);
        Sun = ::Sun;
        KillNumber = ::KillNumber;
        Life = ::Life;
        PeaCount = ::PeaCount;
        ShooterFrame = ::ShooterFrame;
    }
    void restore() const {
        for (int k = 0; k < ZombieKindCount; ++k) {
            const ZombieKind& kind = ZombieKinds[k];
            std::copy(Zombies[k].begin(), Zombies[k].end(), stateOf(kind).Records);
            std::copy(Rosters[k].begin(), Rosters[k].end(), stateOf(kind).Roster.Index);
            stateOf(kind).Roster.Count = static_cast<int32_t>(Rosters[k].size());
            stateOf(kind).Alive = Alive[k];
        }
        std::copy(Peas.begin(), Peas.end(), ::Peas);
        std::copy(LivePeas.begin(), LivePeas.end(), ::LivePeas.Index);
        ::LivePeas.Count = static_cast<int32_t>(LivePeas.size());
        ::Sun = Sun;
        ::KillNumber = KillNumber;
        ::Life = Life;
        ::PeaCount = PeaCount;
        ::ShooterFrame = ShooterFrame;
    }
};

template <void (*Prepare)(), void (*Work)()> void timeFromSnapshot(benchmark::State& state) {
    Prepare();
    Snapshot snapshot;
    snapshot.take();
    double seconds = 0;
    for (auto _ : state) {
        snapshot.restore();
        headlessClearLog();
        const auto start = std::chrono::steady_clock::now();
        Work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds += took.count();
    }
    state.counters["percent_of_20ms"] =
        100.0 * seconds / static_cast<double>(state.iterations()) / (FrameDelayMs / 1000.0);
}

// One whole pass: the rules, the frame (without its delay), the pause check
// and the edge. A key is waiting in the late pass: the class-3 volley.
void passWithVolley() {
    headlessPushKey('j');
    runPass();
}

void BM_PassEarly(benchmark::State& state) {
    timeFromSnapshot<earlyState, passWithVolley>(state);
}
void BM_PassLate(benchmark::State& state) {
    timeFromSnapshot<lateState, passWithVolley>(state);
}
void BM_FrameEarly(benchmark::State& state) {
    timeFromSnapshot<earlyState, drawFrame>(state);
}
void BM_FrameLate(benchmark::State& state) {
    timeFromSnapshot<lateState, drawFrame>(state);
}
void BM_HitTestLate(benchmark::State& state) {
    timeFromSnapshot<lateState, testPeaHits>(state);
}
void BM_HitTestLatePlainScan(benchmark::State& state) {
    timeFromSnapshot<lateState, referencePeaHits>(state);
}

BENCHMARK(BM_PassEarly)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_PassLate)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_FrameEarly)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_FrameLate)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_HitTestLate)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_HitTestLatePlainScan)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
