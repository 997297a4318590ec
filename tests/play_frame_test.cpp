// A game's frame as a whole: its stacking order, the almanac by M, and the
// course of a kill through the passes.
#include "play_support.h"

namespace {

using GameFrameTest = PlayTest;

// Everything at one spot: later steps cover earlier ones. A blast lies under
// the cards, the shooter, the peas and every zombie; SC over LuZhang over
// common; within a kind a higher index over a lower.
TEST_F(GameFrameTest, StackingOrder) {
    struct Layer {
        const char* Name;
        uint32_t Colour;
    };
    paintSolid(ImgCherryBombBoom, 4, 4, 0x000001);
    paintSolid(ImgCard[0], 4, 4, 0x000002);
    paintSolid(ImgShooter[0].Right[0], 40, 40, 0x000003);
    paintSolid(*const_cast<KitImage*>(peaPicture(0, 1, 0)), 4, 4, 0x000004);
    paintSolid(ImgZombieWalk[0][0], 4, 4, 0x000005);
    paintSolid(ImgZombieWalk[1][0], 4, 4, 0x000006);
    paintSolid(ImgZombieWalk[2][0], 4, 4, 0x000007);
    // The explosion at (X - 50, BlastY) = (400, 400), the sfss card at (400,
    // 400), a pea and zombies at (400, 400); the shooter's wide picture from
    // (365, 365), just too far to pick the card up.
    CherryBombs[1] = {.X = 450, .Y = 999, .BlastY = 400, .Frame = 7, .Active = 1, .Done = 0};
    ThrownCherryBombs = 1;
    KillNumber = 80;
    ShooterX = ShooterY = 365;
    const uint32_t expected[] = {0x000001, 0x000002, 0x000003, 0x000004,
                                 0x000005, 0x000006, 0x000007};
    for (int layers = 1; layers <= 7; ++layers) {
        freshKit();
        CherryBombs[1].Frame = 7;
        SfssCardTaken = layers >= 2 ? 0 : 1;
        FacingRight = layers >= 3 ? 1 : 0; // its left-facing picture is empty
        ShooterFrame = 0;
        PeaCount = LivePeas.Count = 0;
        if (layers >= 4) {
            putPea(400, 400, 0, 1);
        }
        for (int k = 0; k < ZombieKindCount; ++k) {
            ZombieStates[k].Roster.Count = 0;
            if (layers >= 5 + k) {
                ZombieRecord& z = putZombie(ZombieKinds[k], 1, 400, 400);
                z.Frame = 0;
            }
        }
        drawFrame();
        EXPECT_EQ(windowPixel(401, 401), expected[layers - 1]) << layers << " layers";
    }
    // Within a kind the higher index is drawn last.
    paintSolid(ImgZombieWalk[0][1], 4, 4, 0x000008);
    freshKit();
    PeaCount = LivePeas.Count = 0;
    SCRoster.Count = LuZhangRoster.Count = CommonRoster.Count = 0;
    putZombie(Common, 2, 400, 400).Frame = 0;
    putZombie(Common, 1, 400, 400).Frame = 1;
    drawFrame();
    EXPECT_EQ(windowPixel(401, 401), 0x000005u);
}

// M opens the almanac after the zombies are drawn and before the delay: the
// frame shown when it closes is the one composed before it opened.
TEST_F(GameFrameTest, AlmanacByM) {
    headlessPushKey('m');
    handleKey();
    ASSERT_EQ(AlmanacRequested, 1);
    headlessPushAnswer(false); // no web page
    for (int page = 0; page < 5; ++page) {
        clickAt(700, 520);
    }
    headlessPushMessage(MessageOther, 0, 0);
    drawFrame();
    EXPECT_EQ(AlmanacRequested, 0);
    const std::vector<std::string>& log = headlessLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "sleep 20");
    EXPECT_EQ(log.back(), "flush");
    EXPECT_TRUE(headlessLogLines("media ").empty()) << "the music goes on";
}

// A pea fired in pass n is tested at once and drawn at its start; the next
// passes move it; the hit lowers the zombie's hit points; the following pass
// ends it with its reward; its death then plays for ten frames.
TEST_F(GameFrameTest, CourseOfAKill) {
    headlessSetCalendarSeconds(1700000000);
    startGame();
    CommonCap = 0; // only the zombie put here by hand
    putZombie(Common, 1, 500, 300, 20, 0.0f);
    headlessPushKey('j');
    runPass();
    EXPECT_EQ(Peas[1].Alive, 1);
    EXPECT_EQ(Peas[1].X, 350);
    EXPECT_EQ(Sun, 199);
    int passes = 0;
    while (CommonZombies[1].HP > 0 && passes < 100) {
        runPass();
        ++passes;
    }
    // 350 + 8n within 8 of 500: n = 18 brings it to 494.
    EXPECT_EQ(passes, 18);
    EXPECT_EQ(Peas[1].Alive, 0);
    EXPECT_EQ(CommonZombies[1].Alive, 1) << "still alive until the next walk";
    EXPECT_EQ(KillNumber, 0);
    runPass();
    EXPECT_EQ(CommonZombies[1].Alive, 0);
    EXPECT_EQ(KillNumber, 1);
    EXPECT_EQ(Sun, 206);
    EXPECT_EQ(CommonZombies[1].Frame, 1) << "the first death frame was drawn in that pass";
    for (int frame = 0; frame < 9; ++frame) {
        runPass();
    }
    EXPECT_EQ(CommonZombies[1].Frame, -1);
    EXPECT_EQ(CommonRoster.Count, 0);
}

} // namespace
