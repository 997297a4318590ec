// A long game played by a bot, with the world's invariants checked after
// every pass: the live counts, the rosters, the kills, the table bounds.
#include "bot_game.h"
#include "play_support.h"

namespace {

using LongGameTest = PlayTest;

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
            stateOf(kind).Records[i].Dying = 1;
            stateOf(kind).Records[i].Frame = -1;
            stateOf(kind).Records[i].DeathStarted = 1;
        }
        stateOf(kind).Next = LastZombie - 5;
    }
    ThrownCherryBombs = LastCherryBomb - 3;
    for (int32_t i = 1; i <= ThrownCherryBombs; ++i) {
        CherryBombs[i].Active = CherryBombs[i].Done = 1;
    }

    // Volleys half the time, moves, kind changes and bombs: no screen but
    // the lawn.
    BotGame bot(7, BotMix{.Menu = 0,
                          .Fire = 5000,
                          .Move = 3500,
                          .Change = 700,
                          .Bomb = 500,
                          .Pause = 0,
                          .Almanac = 0});
    int32_t takenBack = 0;
    constexpr int Passes = 9000;
    for (int pass = 0; pass < Passes; ++pass) {
        const int32_t peaCount = PeaCount;
        std::vector<uint8_t> peasBefore(PeaRecords);
        for (int32_t i = 1; i <= peaCount; ++i) {
            peasBefore[i] = Peas[i].Alive;
        }
        ASSERT_EQ(bot.playPass(), "") << "pass " << pass;
        // Only a volley that takes records back brings a spent pea to life.
        for (int32_t i = 1; i <= peaCount; ++i) {
            if (peasBefore[i] == 0 && Peas[i].Alive == 1) {
                ++takenBack;
                break;
            }
        }
    }
    EXPECT_GT(KillNumber, 200) << "the bot should get somewhere";
    EXPECT_GT(PeaCount, LastPea - MostVolleyPeas) << "every pea record was used";
    EXPECT_GT(takenBack, 0) << "volleys took spent peas back";
    for (const ZombieKind& kind : ZombieKinds) {
        EXPECT_EQ(stateOf(kind).Next, LastZombie + 1) << kind.Name << " ran through its records";
    }
    // The end test alone ends the game.
    Life = 0;
    runPass();
    EXPECT_EQ(GameOver, 1);
}

} // namespace
