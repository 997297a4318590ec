// Tables that reach their last record take back spent ones, lowest index
// first; with none free the action is refused and costs nothing.
#include "play_support.h"

namespace {

using RecordTest = PlayTest;

TEST_F(RecordTest, VolleysTakeBackSpentPeas) {
    PeaClass = 3;
    // Eleven records left: a twelve-pea volley does not fit above PeaCount.
    PeaCount = LastPea - 11;
    for (int32_t i = 1; i <= PeaCount; ++i) {
        Peas[i].Alive = 1;
    }
    Peas[5].Alive = 0;
    Peas[5].Flicker = 1; // a spent fire pea's phase must not carry over
    Peas[9].Alive = 0;
    fireVolley();
    // Spent 5 and 9, then the never-used records from the top of the table.
    EXPECT_EQ(Peas[5].Alive, 1);
    EXPECT_EQ(Peas[5].Flicker, 0);
    EXPECT_EQ(Peas[5].X, 350);
    EXPECT_EQ(Peas[9].Alive, 1);
    EXPECT_EQ(Peas[LastPea - 1].Alive, 1);
    EXPECT_EQ(Peas[LastPea].Alive, 0);
    EXPECT_EQ(PeaCount, LastPea - 1);
    EXPECT_EQ(Sun, 199);

    // Every record live: refused, free of charge, nothing written anywhere.
    for (int32_t i = 1; i <= LastPea; ++i) {
        Peas[i].Alive = 1;
    }
    PeaCount = LastPea;
    const PeaRecord before = Peas[1];
    fireVolley();
    EXPECT_EQ(Sun, 199);
    EXPECT_EQ(Peas[1].X, before.X);
    EXPECT_EQ(PeaCount, LastPea);
}

TEST_F(RecordTest, ThrowsTakeBackFinishedBombs) {
    ThrownCherryBombs = LastCherryBomb;
    for (int32_t i = 1; i <= LastCherryBomb; ++i) {
        CherryBombs[i].Active = 1;
    }
    CherryBombCount = 3;
    throwCherryBomb();
    EXPECT_EQ(CherryBombCount, 3) << "no finished bomb: the throw is refused";
    CherryBombs[42].Done = 1;
    CherryBombs[42].Frame = 14;
    CherryBombs[77].Done = 1;
    throwCherryBomb();
    EXPECT_EQ(CherryBombCount, 2);
    EXPECT_EQ(ThrownCherryBombs, LastCherryBomb);
    const CherryBombRecord& bomb = CherryBombs[42];
    EXPECT_EQ(bomb.Active, 1);
    EXPECT_EQ(bomb.Done, 0);
    EXPECT_EQ(bomb.Frame, 0);
    EXPECT_EQ(bomb.X, 500);
    EXPECT_EQ(CherryBombs[77].Done, 1);
}

// A kind that has released all its records reuses those whose death has been
// shown, placed afresh.
TEST_F(RecordTest, ReleasesReuseFinishedZombies) {
    headlessSetCalendarSeconds(1700000000);
    placeZombies();
    NextLuZhang = LastZombie + 1;
    KillNumber = 60;
    releaseZombies();
    EXPECT_EQ(LuZhangAlive, 0) << "every record still waiting for its death to be shown";
    ZombieRecord& old = LuZhangZombies[123];
    old.Dying = 1;
    old.Frame = -1;
    old.DeathStarted = 1;
    old.X = -3.0f;
    old.HP = -40;
    old.Speed = 0.6f;
    LuZhangZombies[500].Dying = 1;
    LuZhangZombies[500].Frame = 4; // still dying: not free
    releaseZombies();
    EXPECT_EQ(LuZhangAlive, 1);
    EXPECT_EQ(NextLuZhang, LastZombie + 1);
    EXPECT_EQ(old.Alive, 1);
    EXPECT_EQ(old.Dying, 0);
    EXPECT_EQ(old.Frame, 0);
    EXPECT_EQ(old.DeathStarted, 0);
    EXPECT_FLOAT_EQ(old.X, 935.0f);
    EXPECT_FLOAT_EQ(old.Speed, 0.4f);
    EXPECT_EQ(old.HP, 200);
    EXPECT_EQ(LuZhangRoster.Count, 1);
    EXPECT_EQ(LuZhangRoster.Index[0], 123);
    // The hit test's scan never reads past the table. The other kinds'
    // zombies released beside old stand in lanes of the C library's random
    // generator (another on Windows), one of them maybe in old's: they
    // leave the lawn, so that the pea can meet old alone.
    for (const ZombieKind* other : {&Common, &SC}) {
        for (int32_t i = 1; i <= LastZombie; ++i) {
            stateOf(*other).Records[i].Alive = 0;
        }
    }
    putPea(935, static_cast<int32_t>(old.Y) + 20, 0, 0);
    testPeaHits();
    EXPECT_EQ(old.HP, 180);
}

} // namespace
