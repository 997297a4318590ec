// A long game played by a bot, with the world's invariants checked after
// every pass: the live counts, the rosters, the kills, the table bounds.
#include "play_support.h"

#include <random>

namespace {

using LongGameTest = PlayTest;

// Every live count equals the records alive, every roster holds exactly the
// records on the lawn (or the live peas) in order, record 0 of every table keeps its defaults
// and no counter points past its table.
void expectWholeWorld(int pass) {
    for (const ZombieKind& kind : ZombieKinds) {
        int32_t alive = 0;
        std::vector<int32_t> onLawn;
        for (int32_t i = 1; i <= LastZombie; ++i) {
            const ZombieRecord& z = kind.Table[i];
            alive += z.Alive == 1;
            if (z.Alive == 1 || (z.Dying == 1 && z.Frame >= 0)) {
                onLawn.push_back(i);
            }
        }
        ASSERT_EQ(*kind.Alive, alive) << kind.Name << " pass " << pass;
        ASSERT_EQ(std::vector<int32_t>(kind.Roster->Index, kind.Roster->Index + kind.Roster->Count),
                  onLawn)
            << kind.Name << " pass " << pass;
        const ZombieRecord& zero = kind.Table[0];
        ASSERT_EQ(zero.Alive, 0);
        ASSERT_EQ(zero.HP, -1);
        ASSERT_FLOAT_EQ(zero.X, -1.0f);
        ASSERT_LE(*kind.Next, LastZombie + 1);
    }
    std::vector<int32_t> livePeas;
    for (int32_t i = 1; i <= PeaCount; ++i) {
        if (Peas[i].Alive == 1) {
            livePeas.push_back(i);
        }
    }
    ASSERT_EQ(std::vector<int32_t>(LivePeas.Index, LivePeas.Index + LivePeas.Count), livePeas)
        << "pass " << pass;
    ASSERT_EQ(Peas[0].Alive, 0);
    ASSERT_EQ(Peas[0].X, 0);
    ASSERT_EQ(CherryBombs[0].Active, 0);
    ASSERT_LE(PeaCount, LastPea);
    ASSERT_LE(ThrownCherryBombs, LastCherryBomb);
}

int32_t aliveRecords(const ZombieKind& kind, std::vector<uint8_t>& flags) {
    flags.assign(ZombieRecords, 0);
    int32_t alive = 0;
    for (int32_t i = 1; i <= LastZombie; ++i) {
        flags[i] = kind.Table[i].Alive;
        alive += flags[i];
    }
    return alive;
}

// Thousands of passes of a class-3 shooter that fires, moves, changes kind and
// throws bombs, on a lawn whose kinds have nearly used up their records, so
// that peas, bombs and zombies are all taken back. KillNumber must grow by
// exactly the zombies that ended in each pass, and the game may end only by
// the end test.
TEST_F(LongGameTest, BotGameKeepsTheWorldWhole) {
    headlessSetCalendarSeconds(1700000000);
    startGame();
    Life = 1000000;
    Sun = 1000000;
    PeaClass = 3;
    CherryBombCount = 40;
    KillsPerCherryBomb = 25;
    // A long game behind us: all but the last few records of each kind have
    // come and gone.
    for (const ZombieKind& kind : ZombieKinds) {
        for (int32_t i = 1; i < LastZombie - 5; ++i) {
            kind.Table[i].Dying = 1;
            kind.Table[i].Frame = -1;
            kind.Table[i].DeathStarted = 1;
        }
        *kind.Next = LastZombie - 5;
    }
    ThrownCherryBombs = LastCherryBomb - 3;
    for (int32_t i = 1; i <= ThrownCherryBombs; ++i) {
        CherryBombs[i].Active = CherryBombs[i].Done = 1;
    }

    std::mt19937 random(7);
    const char moves[] = {'w', 'a', 's', 'd'};
    std::vector<uint8_t> before[ZombieKindCount], after(ZombieRecords);
    int32_t takenBack = 0;
    constexpr int Passes = 6000;
    for (int pass = 0; pass < Passes; ++pass) {
        const int roll = static_cast<int>(random() % 100);
        if (roll < 50) {
            headlessPushKey('j');
        } else if (roll < 85) {
            headlessPushKey(moves[random() % 4]);
        } else if (roll < 92) {
            headlessPushKey('q');
        } else if (roll < 97) {
            headlessPushKey('p');
        }
        for (int k = 0; k < ZombieKindCount; ++k) {
            aliveRecords(ZombieKinds[k], before[k]);
        }
        const int32_t kills = KillNumber;
        const int32_t peaCount = PeaCount;
        std::vector<uint8_t> peasBefore(PeaRecords);
        for (int32_t i = 1; i <= peaCount; ++i) {
            peasBefore[i] = Peas[i].Alive;
        }
        runPass();
        headlessClearLog();

        int32_t ended = 0;
        for (int k = 0; k < ZombieKindCount; ++k) {
            aliveRecords(ZombieKinds[k], after);
            for (int32_t i = 1; i <= LastZombie; ++i) {
                ended += before[k][i] == 1 && after[i] == 0;
            }
        }
        ASSERT_EQ(KillNumber - kills, ended) << "pass " << pass;
        ASSERT_FALSE(GameOver) << "pass " << pass;
        // Only a volley that takes records back brings a spent pea to life.
        for (int32_t i = 1; i <= peaCount; ++i) {
            if (peasBefore[i] == 0 && Peas[i].Alive == 1) {
                ++takenBack;
                break;
            }
        }
        expectWholeWorld(pass);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(KillNumber, 200) << "the bot should get somewhere";
    EXPECT_GT(PeaCount, LastPea - MostVolleyPeas) << "every pea record was used";
    EXPECT_GT(takenBack, 0) << "volleys took spent peas back";
    for (const ZombieKind& kind : ZombieKinds) {
        EXPECT_EQ(*kind.Next, LastZombie + 1) << kind.Name << " ran through its records";
    }
    // The end test alone ends the game.
    Life = 0;
    runPass();
    EXPECT_EQ(GameOver, 1);
}

} // namespace
