// Cherry bombs (throw, steps, blast, grant) and the upgrade cards.
#include "play_support.h"

#include <algorithm>

namespace {

using BombTest = PlayTest;
using CardTest = PlayTest;

TEST_F(BombTest, ThrowLandsAheadOfTheShooter) {
    throwCherryBomb(); // an empty stock throws nothing
    EXPECT_EQ(ThrownCherryBombs, 0);
    CherryBombCount = 2;
    throwCherryBomb();
    FacingRight = 0;
    ShooterX = 120;
    ShooterY = 250;
    throwCherryBomb();
    EXPECT_EQ(CherryBombCount, 0);
    EXPECT_EQ(ThrownCherryBombs, 2);
    const CherryBombRecord& right = CherryBombs[1];
    const CherryBombRecord& left = CherryBombs[2];
    EXPECT_EQ(right.X, 500);
    EXPECT_EQ(right.Y, 300);
    EXPECT_EQ(right.BlastY, 250);
    EXPECT_EQ(left.X, -80) << "not kept on the window";
    EXPECT_EQ(left.Y, 250);
    EXPECT_EQ(left.Active, 1);
    EXPECT_EQ(left.Frame, 0);
}

// Seven bomb pictures, the blast on the ninth frame with its sound, six
// explosion frames (step 9 passed over), done on the fourteenth frame. The
// explosion's y is moved once, at step 6, near the top and the bottom.
TEST_F(BombTest, StepsOfABomb) {
    for (int n = 0; n < CherryBombFrames; ++n) {
        paintSolid(ImgCherryBomb[n], 1, 1, 0x010000u * static_cast<uint32_t>(n + 1));
    }
    paintSolid(ImgCherryBombBoom, 1, 1, 0x00FF00);
    const struct {
        int32_t ShooterY, BlastY;
    } cases[] = {{300, 250}, {500, 420}, {540, 460}, {40, 40}, {41, -9}, {-100, -100}};
    for (const auto& c : cases) {
        resetWorld();
        freshKit();
        ShooterY = c.ShooterY;
        CherryBombCount = 1;
        throwCherryBomb();
        CherryBombRecord& bomb = CherryBombs[1];
        std::vector<int32_t> frames;
        for (int frame = 1; frame <= 16; ++frame) {
            kitClearWindow();
            const size_t waves = headlessLogLines("wave ").size();
            animateCherryBombs();
            frames.push_back(bomb.Frame);
            if (frame <= 7) {
                EXPECT_EQ(windowPixel(500, std::max(0, c.ShooterY)),
                          c.ShooterY >= 0 ? 0x010000u * static_cast<uint32_t>(frame) : 0u);
            }
            const bool boom = frame >= 8 && frame <= 13;
            if (c.BlastY >= 0) {
                EXPECT_EQ(windowPixel(450, c.BlastY) == 0x00FF00u, boom) << "frame " << frame;
            }
            EXPECT_EQ(headlessLogLines("wave ").size() - waves, frame == 9 ? 1u : 0u);
            EXPECT_EQ(bomb.Done, frame >= 14 ? 1 : 0) << "frame " << frame;
        }
        EXPECT_EQ(bomb.BlastY, c.BlastY) << "thrown at y " << c.ShooterY;
        EXPECT_EQ(frames,
                  (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 14, 14, 14}));
        EXPECT_EQ(headlessLogLines("wave RESOURCE/SND/CherryBomb.wav").size(), 1u);
    }
}

// The square: the point 20 px right of and 50 px below a zombie within 150
// px of the bomb on both axes, 150 included. Every kind ends, SC too, each
// paying its reward; zombies not alive are left alone.
TEST_F(BombTest, BlastSquare) {
    CherryBombRecord bomb{.X = 500, .Y = 300, .BlastY = 250, .Frame = 8, .Active = 1, .Done = 0};
    // Zombie x such that |500 - x - 20| is 150 or 151; likewise y with 50.
    ZombieRecord& inLeft = putZombie(Common, 1, 630, 300);       // dx 150
    ZombieRecord& outLeft = putZombie(Common, 2, 631, 300);      // dx 151
    ZombieRecord& inRight = putZombie(LuZhang, 1, 330, 300);     // dx -150
    ZombieRecord& outRight = putZombie(LuZhang, 2, 329.9f, 300); // cut to 329: dx -151
    ZombieRecord& inUp = putZombie(SC, 1, 480, 400);             // dy -150
    ZombieRecord& outUp = putZombie(SC, 2, 480, 401);            // dy -151
    ZombieRecord& inDown = putZombie(SC, 3, 480, 100);           // dy 150
    ZombieRecord& dying = putZombie(Common, 3, 480, 250);
    dying.Alive = 0;
    dying.Dying = 1;
    CommonAlive -= 1;
    blastCherryBomb(bomb);
    EXPECT_EQ(inLeft.Alive, 0);
    EXPECT_EQ(outLeft.Alive, 1);
    EXPECT_EQ(inRight.Alive, 0);
    EXPECT_EQ(outRight.Alive, 1);
    EXPECT_EQ(inUp.Alive, 0);
    EXPECT_EQ(outUp.Alive, 1);
    EXPECT_EQ(inDown.Alive, 0);
    EXPECT_EQ(inDown.Dying, 1);
    EXPECT_EQ(KillNumber, 4);
    EXPECT_EQ(Sun, 200 + 7 + 15 + 20 + 20);
    EXPECT_EQ(CommonAlive, 1);
    EXPECT_EQ(LuZhangAlive, 1);
    EXPECT_EQ(SCAlive, 1);
}

// One bomb for each multiple that KillNumber stands on when the grant runs;
// jumping over a multiple grants nothing; 0 never grants.
TEST_F(BombTest, GrantLatch) {
    struct Step {
        int32_t Kills;
        int32_t Bombs; // after the grant
    };
    const std::vector<Step> every30 = {{0, 0},  {29, 0}, {30, 1}, {30, 1}, {31, 1},
                                       {59, 1}, {61, 1}, {90, 2}, {90, 2}};
    for (const Step& s : every30) {
        KillNumber = s.Kills;
        grantCherryBombs();
        EXPECT_EQ(CherryBombCount, s.Bombs) << s.Kills;
    }
    // Every value is a multiple of 1: the latch never opens again.
    resetWorld();
    KillsPerCherryBomb = 1;
    for (int32_t kills : {0, 1, 2, 3, 50}) {
        KillNumber = kills;
        grantCherryBombs();
    }
    EXPECT_EQ(CherryBombCount, 1);
}

// Cards: shown from their thresholds while the class is theirs, collected
// within 30 px of their corner, each with the class the ones before it left.
TEST_F(CardTest, ShowAndCollect) {
    paintSolid(ImgCard[0], 1, 1, 0x0000F0);
    KillNumber = 79;
    updateCards();
    EXPECT_EQ(SfssCardShown, 0);
    KillNumber = 80;
    updateCards();
    EXPECT_EQ(SfssCardShown, 1);
    EXPECT_EQ(windowPixel(400, 400), 0x0000F0u);
    EXPECT_EQ(SfssCardX, 400);

    ShooterX = 431;
    ShooterY = 400;
    updateCards();
    EXPECT_EQ(PeaClass, 0);
    ShooterX = 430;
    ShooterY = 370;
    updateCards();
    EXPECT_EQ(PeaClass, 1);
    EXPECT_EQ(SfssCardTaken, 1);
    EXPECT_EQ(SfssCardShown, 0);
    EXPECT_EQ(JqwdCardShown, 0) << "the next card shows at the next frame at the earliest";

    // Already past 160: the jqwd card shows on the next frame; a shooter
    // standing on its point collects it in the frame it first shows.
    KillNumber = 200;
    ShooterX = 500;
    ShooterY = 500;
    updateCards();
    EXPECT_EQ(PeaClass, 2);
    EXPECT_EQ(JqwdCardTaken, 1);

    // The sun milestone latches whatever the class, and stays.
    Sun = 4999;
    updateCards();
    EXPECT_EQ(SunMilestone, 0);
    Sun = 5000;
    updateCards();
    EXPECT_EQ(SunMilestone, 1);
    EXPECT_EQ(SxssCardShown, 1);
    Sun = 0;
    ShooterX = 300;
    ShooterY = 300;
    updateCards();
    EXPECT_EQ(PeaClass, 3);
}

// A game loaded at class 2 over an earlier game's uncollected cards: the sfss
// card is no longer drawn but still collected (back to class 1); a jqwd card
// needs class 1 to be collected.
TEST_F(CardTest, CardsLeftLyingByAnEarlierGame) {
    paintSolid(ImgCard[0], 1, 1, 0x0000F0);
    KillNumber = 100;
    updateCards();
    ASSERT_EQ(SfssCardShown, 1);
    PeaClass = 2;
    JqwdCardShown = 1;
    JqwdCardX = JqwdCardY = 500;
    kitClearWindow();
    ShooterX = ShooterY = 500;
    updateCards();
    EXPECT_EQ(JqwdCardTaken, 0);
    EXPECT_EQ(windowPixel(400, 400), 0u);
    ShooterX = ShooterY = 410;
    updateCards();
    EXPECT_EQ(SfssCardTaken, 1);
    EXPECT_EQ(PeaClass, 1);
}

} // namespace
