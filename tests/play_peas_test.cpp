// Volleys, flight, the lawn's edges, hits and the drawing of peas.
#include "play_support.h"

#include <random>
#include <utility>

namespace {

using PeaTest = PlayTest;

std::vector<std::pair<int32_t, int32_t>> livePeas() {
    std::vector<std::pair<int32_t, int32_t>> at;
    for (int32_t i = 1; i <= PeaCount; ++i) {
        if (Peas[i].Alive == 1) {
            at.emplace_back(Peas[i].X, Peas[i].Y);
        }
    }
    return at;
}

// The volley of each class in both facings, in writing order, from a shooter
// at (300, 300); each costs one charge by its kind.
TEST_F(PeaTest, VolleyOfEachClass) {
    using P = std::pair<int32_t, int32_t>;
    struct Case {
        int32_t Class, Facing;
        std::vector<P> Peas;
    };
    const std::vector<Case> cases = {
        {0, 1, {{350, 300}}},
        {0, 0, {{300, 300}}},
        {1, 1, {{350, 300}, {375, 300}}},
        {1, 0, {{275, 300}, {300, 300}}},
        {2, 1, {{350, 310}, {375, 310}, {400, 310}, {425, 310}}},
        {2, 0, {{225, 310}, {250, 310}, {275, 310}, {300, 310}}},
        {3,
         1,
         {{350, 310},
          {375, 310},
          {400, 310},
          {425, 310},
          {350, 270},
          {375, 270},
          {400, 270},
          {425, 270},
          {350, 350},
          {375, 350},
          {400, 350},
          {425, 350}}},
        {3,
         0,
         {{225, 310},
          {250, 310},
          {275, 310},
          {300, 310},
          {225, 270},
          {250, 270},
          {275, 270},
          {300, 270},
          {225, 350},
          {250, 350},
          {275, 350},
          {300, 350}}},
    };
    for (const Case& c : cases) {
        for (int32_t kind : {0, 1, 2}) {
            resetWorld();
            PeaClass = c.Class;
            FacingRight = c.Facing;
            PeaKind = kind;
            fireVolley();
            EXPECT_EQ(livePeas(), c.Peas) << "class " << c.Class << " facing " << c.Facing;
            EXPECT_EQ(PeaCount, static_cast<int32_t>(c.Peas.size()));
            EXPECT_EQ(Sun, 200 - (kind + 1)) << "one charge a volley";
            for (int32_t i = 1; i <= PeaCount; ++i) {
                EXPECT_EQ(Peas[i].Kind, kind);
                EXPECT_EQ(Peas[i].Direction, c.Facing);
            }
        }
    }
    // No sun check: the charge may take Sun below 0. A class outside the
    // table fires nothing and costs nothing.
    resetWorld();
    Sun = 0;
    PeaKind = 2;
    fireVolley();
    EXPECT_EQ(Sun, -3);
    PeaClass = 4;
    fireVolley();
    EXPECT_EQ(Sun, -3);
    EXPECT_EQ(PeaCount, 1);
}

// With a 1000-pixel window a pea at 950 or 5 leaves, at 949 or 6 stays; a
// pea fired at or past an edge leaves in the same pass, never drawn.
TEST_F(PeaTest, PeasLeaveAtTheLawnsEdges) {
    const struct {
        int32_t X;
        uint8_t Stays;
    } cases[] = {{950, 0}, {949, 1}, {5, 0}, {6, 1}, {-40, 0}, {2000, 0}};
    for (const auto& c : cases) {
        PeaCount = LivePeas.Count = 0;
        PeaRecord& pea = putPea(c.X, 300);
        testPeaHits();
        EXPECT_EQ(pea.Alive, c.Stays) << c.X;
    }
    // Flight: PeaSpeed (8) a pass each way.
    PeaCount = LivePeas.Count = 0;
    PeaRecord& right = putPea(100, 300, 0, 1);
    PeaRecord& left = putPea(100, 300, 0, 0);
    advancePeas();
    EXPECT_EQ(right.X, 108);
    EXPECT_EQ(left.X, 92);
}

// The hit window: -10 <= dy < reach (100 common, 135 the others), |dx| < 8,
// the zombie's position cut toward zero.
TEST_F(PeaTest, HitWindows) {
    struct Case {
        const ZombieKind* Kind;
        float ZombieX, ZombieY;
        int32_t PeaX, PeaY;
        bool Hits;
    };
    const Case cases[] = {
        {&Common, 400, 200, 400, 190, true},    {&Common, 400, 200, 400, 189, false},
        {&Common, 400, 200, 400, 299, true},    {&Common, 400, 200, 400, 300, false},
        {&LuZhang, 400, 200, 400, 334, true},   {&LuZhang, 400, 200, 400, 335, false},
        {&SC, 400, 200, 400, 334, true},        {&SC, 400, 200, 400, 335, false},
        {&Common, 400, 200, 407, 250, true},    {&Common, 400, 200, 408, 250, false},
        {&Common, 400, 200, 393, 250, true},    {&Common, 400, 200, 392, 250, false},
        {&Common, 7.9f, 200, 14, 250, true},    {&Common, 7.9f, 200, 15, 250, false},
        {&Common, 400, 200.9f, 400, 190, true}, {&Common, 400, 200.9f, 400, 189, false},
    };
    for (const Case& c : cases) {
        resetWorld();
        ZombieRecord& z = putZombie(*c.Kind, 1, c.ZombieX, c.ZombieY);
        // Facing left, so the SC kind's shield does not decide.
        PeaRecord& pea = putPea(c.PeaX, c.PeaY, 0, 0);
        headlessClearLog();
        testPeaHits();
        EXPECT_EQ(pea.Alive == 0, c.Hits) << c.Kind->Name << " pea " << c.PeaX << "," << c.PeaY;
        EXPECT_EQ(z.HP, c.Hits ? 80 : 100);
        EXPECT_EQ(headlessLogLines("wave RESOURCE/SND/splat.wav").size(), c.Hits ? 1u : 0u);
    }
}

// What a hit does by kind, and the SC kind's shield against peas flying right.
TEST_F(PeaTest, EffectsOfAHit) {
    struct Case {
        const ZombieKind* Kind;
        int32_t PeaKind, Direction;
        int32_t HP;
        float Speed; // from 0.5 (0.4 slowed before the hit in the thaw case)
        bool Splat;
    };
    const Case cases[] = {
        {&Common, 0, 1, 80, 0.5f, true},  {&Common, 1, 1, 80, 0.6f, true},
        {&Common, 2, 1, 50, 0.5f, true},  {&LuZhang, 1, 0, 180, 0.6f, true},
        {&SC, 2, 1, 300, 0.5f, true},     {&SC, 2, 0, 250, 0.5f, true},
        {&SC, 0, 1, 300, 0.5f, true},     {&SC, 0, 2, 300, 0.5f, false},
        {&Common, 5, 1, 100, 0.5f, true}, // a kind outside the table only splats
    };
    for (const Case& c : cases) {
        resetWorld();
        const int32_t hp = c.Kind == &Common ? 100 : c.Kind == &LuZhang ? 200 : 300;
        ZombieRecord& z = putZombie(*c.Kind, 3, 400, 200, hp);
        PeaRecord& pea = putPea(400, 250, c.PeaKind, c.Direction);
        headlessClearLog();
        testPeaHits();
        EXPECT_EQ(z.HP, c.HP) << c.Kind->Name << " kind " << c.PeaKind << " dir " << c.Direction;
        EXPECT_FLOAT_EQ(z.Speed, c.Speed) << c.Kind->Name << " kind " << c.PeaKind;
        EXPECT_EQ(pea.Alive == 0, c.Splat);
        EXPECT_EQ(headlessLogLines("wave ").size(), c.Splat ? 1u : 0u);
    }
    // An ice hit then a fire hit in the same pass: back to the placement speed.
    resetWorld();
    ZombieRecord& z = putZombie(Common, 1, 400, 200);
    putPea(400, 250, 1, 0);
    putPea(401, 250, 2, 0);
    testPeaHits();
    EXPECT_EQ(z.HP, 30);
    EXPECT_FLOAT_EQ(z.Speed, 0.5f);
}

// Where a pea overlaps several zombies, the common kind is hit before the
// LuZhang kind before the SC kind, and within a kind the lowest index.
TEST_F(PeaTest, FirstZombieInOrderTakesTheHit) {
    ZombieRecord& sc = putZombie(SC, 1, 400, 200, 300);
    ZombieRecord& luHigh = putZombie(LuZhang, 9, 400, 200, 200);
    ZombieRecord& luLow = putZombie(LuZhang, 4, 401, 201, 200);
    putPea(400, 250, 0, 0);
    testPeaHits();
    EXPECT_EQ(luLow.HP, 180);
    EXPECT_EQ(luHigh.HP, 200);
    EXPECT_EQ(sc.HP, 300);
    ZombieRecord& common = putZombie(Common, 2, 400, 200);
    putPea(400, 250, 0, 0);
    putPea(400, 250, 0, 0);
    testPeaHits();
    EXPECT_EQ(common.HP, 60) << "two peas in one pass both hit";
    EXPECT_EQ(luLow.HP, 180);
}

// The fast test against the plain scan of every pea and every released
// record, on random lawns crowded enough for peas to overlap several
// zombies: the same records, the same splats.
TEST_F(PeaTest, SameResultsAsThePlainScan) {
    std::mt19937 random(20261217);
    auto between = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int trial = 0; trial < 200; ++trial) {
        resetWorld();
        for (const ZombieKind& kind : ZombieKinds) {
            const int32_t released = between(0, 60);
            stateOf(kind).Next = released + 1;
            for (int32_t i = 1; i <= released; ++i) {
                ZombieRecord& z = stateOf(kind).Records[i];
                z.X = static_cast<float>(between(-20, 1000)) +
                      0.25f * static_cast<float>(between(0, 3));
                z.Y = static_cast<float>(between(80, 600));
                z.Speed = z.BaseSpeed = 0.1f * static_cast<float>(between(0, 9));
                z.HP = between(-20, 300);
                z.Alive = between(0, 3) != 0;
                z.Dying = z.Alive == 0;
                z.Frame = z.Dying != 0 ? between(-1, 9) : between(0, 20);
                stateOf(kind).Alive += z.Alive;
            }
        }
        rebuildRosters();
        PeaCount = 0;
        for (int p = between(0, 400); p > 0; --p) {
            PeaRecord& pea =
                putPea(between(-10, 1010), between(70, 640), between(0, 3), between(0, 2));
            pea.Alive = between(0, 5) != 0;
        }
        rebuildRosters();

        const std::vector<PeaRecord> peas(Peas, Peas + PeaCount + 1);
        std::vector<ZombieRecord> zombies[ZombieKindCount];
        for (int k = 0; k < ZombieKindCount; ++k) {
            zombies[k].assign(ZombieStates[k].Records, ZombieStates[k].Records + ZombieRecords);
        }
        headlessClearLog();
        referencePeaHits();
        const std::vector<std::string> expectedLog = headlessLog();
        const std::vector<PeaRecord> expectedPeas(Peas, Peas + PeaCount + 1);
        std::vector<ZombieRecord> expectedZombies[ZombieKindCount];
        for (int k = 0; k < ZombieKindCount; ++k) {
            expectedZombies[k].assign(ZombieStates[k].Records,
                                      ZombieStates[k].Records + ZombieRecords);
            std::copy(zombies[k].begin(), zombies[k].end(), ZombieStates[k].Records);
        }
        std::copy(peas.begin(), peas.end(), Peas);

        headlessClearLog();
        testPeaHits();
        ASSERT_EQ(headlessLog(), expectedLog) << "trial " << trial;
        for (int32_t i = 0; i <= PeaCount; ++i) {
            ASSERT_EQ(Peas[i].Alive, expectedPeas[i].Alive) << "trial " << trial << " pea " << i;
        }
        for (int k = 0; k < ZombieKindCount; ++k) {
            for (int32_t j = 0; j < ZombieRecords; ++j) {
                const ZombieRecord& z = ZombieStates[k].Records[j];
                ASSERT_EQ(z.HP, expectedZombies[k][j].HP) << "trial " << trial << " kind " << k;
                ASSERT_EQ(z.Speed, expectedZombies[k][j].Speed) << "trial " << trial;
            }
        }
    }
}

// Drawn at their positions after the shooter; a fire pea alternates its two
// pictures every frame, starting with the first, by its direction.
TEST_F(PeaTest, DrawingAndTheFirePeasFlicker) {
    paintSolid(*const_cast<KitImage*>(peaPicture(2, 1, 0)), 2, 2, 0x110000);
    paintSolid(*const_cast<KitImage*>(peaPicture(2, 1, 1)), 2, 2, 0x220000);
    paintSolid(*const_cast<KitImage*>(peaPicture(2, 0, 0)), 2, 2, 0x330000);
    paintSolid(*const_cast<KitImage*>(peaPicture(2, 0, 1)), 2, 2, 0x440000);
    paintSolid(*const_cast<KitImage*>(peaPicture(1, 1, 0)), 2, 2, 0x005500);
    PeaRecord& right = putPea(100, 200, 2, 1);
    PeaRecord& left = putPea(200, 200, 2, 0);
    PeaRecord& ice = putPea(300, 200, 1, 1);
    PeaRecord& gone = putPea(400, 200, 1, 1);
    gone.Alive = 0;
    const uint32_t expected[][2] = {
        {0x110000, 0x330000}, {0x220000, 0x440000}, {0x110000, 0x330000}};
    for (const auto& frame : expected) {
        drawPeas();
        EXPECT_EQ(windowPixel(100, 200), frame[0]);
        EXPECT_EQ(windowPixel(200, 200), frame[1]);
        EXPECT_EQ(windowPixel(300, 200), 0x005500u);
        EXPECT_EQ(windowPixel(400, 200), 0x000000u);
    }
    EXPECT_EQ(right.Flicker, 1);
    EXPECT_EQ(left.Flicker, 1);
    EXPECT_EQ(ice.Flicker, 0);
}

} // namespace
