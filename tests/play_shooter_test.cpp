// The keys of a game in progress and the shooter's sprite.
#include "play_support.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <utility>

namespace {

using ShooterTest = PlayTest;

void press(int code) {
    headlessPushKey(code);
    handleKey();
}

// Every command letter in both cases, with its effect from the start values.
TEST_F(ShooterTest, EachLetterInEitherCase) {
    struct Case {
        char Key;
        int32_t X, Y, Facing, Kind;
        uint8_t Pause, Almanac;
    };
    const Case cases[] = {
        {'a', 290, 300, 0, 0, 0, 0}, {'d', 310, 300, 1, 0, 0, 0}, {'w', 300, 290, 1, 0, 0, 0},
        {'s', 300, 310, 1, 0, 0, 0}, {'q', 300, 300, 1, 1, 0, 0}, {'e', 300, 300, 1, 0, 1, 0},
        {'m', 300, 300, 1, 0, 0, 1}, {'x', 300, 300, 1, 0, 0, 0}, {'1', 300, 300, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (int code : {static_cast<int>(c.Key), std::toupper(c.Key)}) {
            resetWorld();
            press(code);
            EXPECT_EQ(ShooterX, c.X) << code;
            EXPECT_EQ(ShooterY, c.Y) << code;
            EXPECT_EQ(FacingRight, c.Facing) << code;
            EXPECT_EQ(PeaKind, c.Kind) << code;
            EXPECT_EQ(PauseRequested, c.Pause) << code;
            EXPECT_EQ(AlmanacRequested, c.Almanac) << code;
        }
    }
}

// Bounds are strict and tested before the step: a move may end up to one
// step past a bound, and A and D turn the shooter even when it cannot move.
TEST_F(ShooterTest, MovesStopAtTheirBounds) {
    struct Case {
        char Key;
        int32_t X, Y;     // before
        int32_t ToX, ToY; // after
        int32_t Facing;   // before and after: A and D turn, W and S keep it
    };
    // Window 1000 x 700: left bound 6, right 910, top 105, bottom 595.
    const Case cases[] = {
        {'a', 7, 300, -3, 300, 0},    {'a', 6, 300, 6, 300, 0},     {'d', 909, 300, 919, 300, 1},
        {'d', 910, 300, 910, 300, 1}, {'w', 300, 106, 300, 96, 0},  {'w', 300, 105, 300, 105, 0},
        {'s', 300, 594, 300, 604, 0}, {'s', 300, 595, 300, 595, 0},
    };
    for (const Case& c : cases) {
        ShooterX = c.X;
        ShooterY = c.Y;
        FacingRight = c.Key == 'a' ? 1 : c.Key == 'd' ? 0 : c.Facing;
        press(c.Key);
        EXPECT_EQ(ShooterX, c.ToX) << c.Key << " from " << c.X << "," << c.Y;
        EXPECT_EQ(ShooterY, c.ToY) << c.Key << " from " << c.X << "," << c.Y;
        EXPECT_EQ(FacingRight, c.Facing) << c.Key;
    }
}

TEST_F(ShooterTest, OneKeyAPassAndNoWaiting) {
    handleKey(); // nothing waiting: returns at once
    EXPECT_EQ(ShooterX, 300);
    headlessPushKey('d');
    headlessPushKey('d');
    handleKey();
    EXPECT_EQ(ShooterX, 310);
    handleKey();
    EXPECT_EQ(ShooterX, 320);
    // Q three times comes back to the start.
    for (int i = 0; i < 3; ++i) {
        press('q');
    }
    EXPECT_EQ(PeaKind, 0);
    PeaKind = 7;
    press('q');
    EXPECT_EQ(PeaKind, 0);
}

// A focus lost during play pauses the game at the next pass as E would:
// the same pause screen, the same music commands, the same frames, and the
// same game after Continue.
TEST_F(ShooterTest, FocusLossPausesExactlyAsE) {
    const auto pausedPass = [](bool byFocus) {
        installShippedConfig();
        resetWorld();
        freshKit();
        headlessSetCalendarSeconds(1700000000);
        startGame();
        headlessClearLog();
        headlessSetFrameHashing(true);
        if (byFocus) {
            headlessLoseFocus();
        } else {
            headlessPushKey('e');
        }
        clickAt(PauseContinueRegion.X0, PauseContinueRegion.Y0);
        runPass();
        EXPECT_EQ(PauseRequested, 0);
        return std::make_pair(headlessLog(), std::make_tuple(ShooterX, ShooterY, Sun, PeaCount,
                                                             CommonAlive, NextCommon));
    };
    const auto byKey = pausedPass(false);
    const auto byFocus = pausedPass(true);
    EXPECT_EQ(byFocus, byKey);
    // The pause screen was shown: its wait took both messages.
    EXPECT_EQ(std::count(byKey.first.begin(), byKey.first.end(), "sleep 30"), 2);
}

TEST_F(ShooterTest, FocusLossWithAKeyAndAfterAWait) {
    // The key of the same pass is still handled.
    headlessLoseFocus();
    press('d');
    EXPECT_EQ(ShooterX, 310);
    EXPECT_EQ(PauseRequested, 1);
    // Reported once.
    PauseRequested = 0;
    handleKey();
    EXPECT_EQ(PauseRequested, 0);
    // A loss while a screen waited for the player is not a reason to pause
    // the game that follows.
    headlessLoseFocus();
    headlessPushMessage(MessageOther, 0, 0);
    kitWaitMessage();
    handleKey();
    EXPECT_EQ(PauseRequested, 0);
}

// Frames per class 13, 15, 13, 16: the cycle wraps after the last, and a
// class with fewer frames than the counter restarts at its first.
TEST_F(ShooterTest, SpriteCycleAndFacing) {
    paintSolid(ImgShooter[1].Right[14], 2, 2, 0x00FF00);
    paintSolid(ImgShooter[1].Right[0], 2, 2, 0x0000FF);
    paintSolid(ImgShooter[1].Left[0], 2, 2, 0xFF0000);
    paintSolid(ImgShooter[2].Right[0], 2, 2, 0xFFFF00);
    PeaClass = 1;
    ShooterFrame = 14;
    drawShooter();
    EXPECT_EQ(windowPixel(300, 300), 0x00FF00u);
    EXPECT_EQ(ShooterFrame, 0);
    FacingRight = 0;
    drawShooter();
    EXPECT_EQ(windowPixel(300, 300), 0xFF0000u);
    EXPECT_EQ(ShooterFrame, 1);

    // A card or a load to class 2 while the counter stands at 14.
    FacingRight = 1;
    ShooterFrame = 14;
    PeaClass = 2;
    drawShooter();
    EXPECT_EQ(windowPixel(300, 300), 0xFFFF00u);
    EXPECT_EQ(ShooterFrame, 1);
}

} // namespace
