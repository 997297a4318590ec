// Zombies: release under the caps, walking, deaths, the left edge, drawing.
#include "play_support.h"

namespace {

using ZombieTest = PlayTest;

void placeAll() {
    headlessSetCalendarSeconds(1700000000);
    placeZombies();
}

// The first pass of a fresh process releases common zombie 1; the later kinds
// come only from 60 and 120 kills at the top of the pass, each under its cap.
TEST_F(ZombieTest, ReleaseThresholdsAndCaps) {
    struct Case {
        int32_t Kills;
        int32_t Common, LuZhang, SC; // released in one pass
    };
    const Case cases[] = {
        {0, 1, 0, 0}, {59, 1, 0, 0}, {60, 1, 1, 0}, {119, 1, 1, 0}, {120, 1, 1, 1}, {-5, 1, 0, 0},
    };
    for (const Case& c : cases) {
        resetWorld();
        placeAll();
        KillNumber = c.Kills;
        releaseZombies();
        EXPECT_EQ(CommonAlive, c.Common) << c.Kills;
        EXPECT_EQ(LuZhangAlive, c.LuZhang) << c.Kills;
        EXPECT_EQ(SCAlive, c.SC) << c.Kills;
        EXPECT_EQ(NextLuZhang, 1 + c.LuZhang);
        EXPECT_EQ(CommonZombies[1].Alive, 1);
    }
    // A cap of 5 with no kills: five passes release five, one a pass, their x
    // one speed apart; the sixth pass releases nothing. A cap lowered below the
    // live count releases nothing until enough have gone.
    resetWorld();
    placeAll();
    CommonCap = 5;
    for (int pass = 0; pass < 6; ++pass) {
        releaseZombies();
        walkZombies();
    }
    EXPECT_EQ(CommonAlive, 5);
    EXPECT_EQ(NextCommon, 6);
    for (int i = 1; i < 5; ++i) {
        EXPECT_FLOAT_EQ(CommonZombies[i + 1].X - CommonZombies[i].X, 0.5f) << i;
    }
    CommonCap = 3;
    releaseZombies();
    EXPECT_EQ(NextCommon, 6);
}

// Hit points below 1 end a zombie in the next walk with its kind's reward; it
// does not move in that pass. The others walk by their speed.
TEST_F(ZombieTest, WalkAndDeathAccounting) {
    ZombieRecord& walker = putZombie(Common, 1, 500, 200, 100, 0.5f);
    ZombieRecord& dead = putZombie(Common, 2, 500, 300, 0, 0.5f);
    ZombieRecord& lz = putZombie(LuZhang, 1, 600, 180, -40, 0.4f);
    ZombieRecord& sc = putZombie(SC, 1, 700, 195, 1, 0.6f);
    walkZombies();
    EXPECT_FLOAT_EQ(walker.X, 499.5f);
    EXPECT_FLOAT_EQ(dead.X, 500.0f);
    EXPECT_EQ(dead.Alive, 0);
    EXPECT_EQ(dead.Dying, 1);
    EXPECT_EQ(lz.Dying, 1);
    EXPECT_FLOAT_EQ(sc.X, 699.4f);
    EXPECT_EQ(Sun, 200 + 7 + 15);
    EXPECT_EQ(KillNumber, 2);
    EXPECT_EQ(CommonAlive, 1);
    EXPECT_EQ(LuZhangAlive, 0);
    EXPECT_EQ(Life, 5);
    // A record that is not alive is left alone, whatever its hit points.
    walkZombies();
    EXPECT_EQ(KillNumber, 2);
}

// The edge: x cut toward zero at 0 or below. It pays like a kill and costs a life.
TEST_F(ZombieTest, LeftEdge) {
    const struct {
        float X;
        bool AtEdge;
    } cases[] = {{0.99f, true}, {1.0f, false}, {-0.5f, true}, {1.5f, false}, {-30.0f, true}};
    for (const auto& c : cases) {
        resetWorld();
        ZombieRecord& z = putZombie(SC, 5, c.X, 200);
        checkZombieEdge();
        EXPECT_EQ(z.Alive == 0, c.AtEdge) << c.X;
        EXPECT_EQ(Life, c.AtEdge ? 4 : 5);
        EXPECT_EQ(Sun, c.AtEdge ? 220 : 200);
        EXPECT_EQ(KillNumber, c.AtEdge ? 1 : 0);
        EXPECT_EQ(SCAlive, c.AtEdge ? 0 : 1);
    }
}

// Ten death frames from the first, whatever walk frame the zombie died on,
// drawn 60 px left and 20 px (LuZhang 50 px) lower than the walker; then
// nothing, and the record leaves the roster.
TEST_F(ZombieTest, DeathAnimation) {
    for (int n = 0; n < DeathFrames; ++n) {
        paintSolid(ImgCzbDie[n], 1, 1, 0x000100u * static_cast<uint32_t>(n + 1));
    }
    for (const ZombieKind* kind : {&Common, &LuZhang}) {
        resetWorld();
        freshKit();
        ZombieRecord& z = putZombie(*kind, 7, 300.7f, 200.2f);
        z.Frame = 13;
        z.HP = 0;
        walkZombies();
        const int dy = kind == &LuZhang ? 50 : 20;
        for (int n = 0; n < DeathFrames; ++n) {
            drawZombies(*kind);
            EXPECT_EQ(windowPixel(240, 200 + dy), 0x000100u * static_cast<uint32_t>(n + 1))
                << kind->Name << " frame " << n;
        }
        EXPECT_EQ(z.Frame, -1);
        EXPECT_EQ(stateOf(*kind).Roster.Count, 0);
        kitClearWindow();
        drawZombies(*kind);
        EXPECT_EQ(windowPixel(240, 200 + dy), 0u);
    }
}

// Walking: one picture a frame at the position cut toward zero, back to the
// first after the last (22, 21 and 23 frames).
TEST_F(ZombieTest, WalkCycle) {
    for (int k = 0; k < ZombieKindCount; ++k) {
        const ZombieKind& kind = ZombieKinds[k];
        paintSolid(ImgZombieWalk[k][0], 1, 1, 0x0000AA);
        paintSolid(ImgZombieWalk[k][kind.WalkFrames - 1], 1, 1, 0x0000BB);
        ZombieRecord& z = putZombie(kind, 1, 100.9f, 150.9f + 100.0f * static_cast<float>(k));
        z.Frame = kind.WalkFrames - 1;
        drawZombies(kind);
        EXPECT_EQ(windowPixel(100, 150 + 100 * k), 0x0000BBu) << kind.Name;
        EXPECT_EQ(z.Frame, 0);
        drawZombies(kind);
        EXPECT_EQ(windowPixel(100, 150 + 100 * k), 0x0000AAu) << kind.Name;
        EXPECT_EQ(z.Frame, 1);
    }
}

// A zombie whose hit points ran out in this pass's hit test is still live
// at the edge test of the same pass: at x below 1 it reaches the edge and
// costs a life rather than dying a plain death in the next pass.
TEST_F(ZombieTest, HitAtTheEdgeCostsALife) {
    ZombieRecord& z = putZombie(Common, 1, 0.5f, 200, 20);
    putPea(6, 250, 0, 0);
    testPeaHits();
    EXPECT_EQ(z.HP, 0);
    EXPECT_EQ(z.Alive, 1);
    checkZombieEdge();
    EXPECT_EQ(Life, 4);
    EXPECT_EQ(KillNumber, 1);
    walkZombies();
    EXPECT_EQ(KillNumber, 1) << "counted once";
}

TEST_F(ZombieTest, PlacementLanes) {
    placeAll();
    // RowSpan 500: lanes 105, 200, 300, 400, 495.
    EXPECT_EQ(rowY(0), 105);
    EXPECT_EQ(rowY(4), 495);
    RowSpan = 333;
    EXPECT_EQ(rowY(1), 166); // 66.6 + 100 cut toward zero
}

} // namespace
