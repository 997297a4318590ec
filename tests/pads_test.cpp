// Game pads and the arrows in a game: the stick's dead zone, held directions
// as one step a pass, the repeat on the screens, the buttons' actions, and
// the pad in use unplugged.
#include "play_support.h"

#include "kit/common/pads.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using PadStateTest = ::testing::Test;

TEST_F(PadStateTest, StickDeadZoneAndDirection) {
    struct Case {
        int X, Y;
        int Held;
    };
    const Case cases[] = {
        {0, 0, 0},
        {9999, 9999, 0},
        {-9999, 0, 0},
        {10000, 0, KitPadRight},
        {-32768, 0, KitPadLeft},
        {3000, -20000, KitPadUp},
        {-15000, 20000, KitPadDown},
        {-20000, 15000, KitPadLeft},
        {12000, 12000, KitPadRight}, // a tie reads as across
    };
    for (const Case& c : cases) {
        kit::pads::reset();
        kit::pads::plugged(1);
        const int press = kit::pads::stick(1, c.X, c.Y, 0);
        EXPECT_EQ(kit::pads::heldDirection(), c.Held) << c.X << "," << c.Y;
        EXPECT_EQ(press, c.Held) << c.X << "," << c.Y;
        // Moving within the same direction is no new press.
        EXPECT_EQ(kit::pads::stick(1, c.X, c.Y, 0), 0);
    }
}

// The D-pad wins over the stick while it is down, the newest D-pad direction
// over older ones; a held direction repeats after the delay, then steadily.
TEST_F(PadStateTest, HeldDirectionsAndTheirRepeat) {
    kit::pads::reset();
    kit::pads::plugged(1);
    EXPECT_EQ(kit::pads::stick(1, 0, 30000, 0), KitPadDown);
    EXPECT_EQ(kit::pads::button(1, KitPadLeft, true, 0), KitPadLeft);
    EXPECT_EQ(kit::pads::button(1, KitPadUp, true, 0), KitPadUp);
    EXPECT_EQ(kit::pads::heldDirection(), KitPadUp);
    EXPECT_EQ(kit::pads::button(1, KitPadUp, false, 0), 0);
    EXPECT_EQ(kit::pads::heldDirection(), KitPadLeft);
    EXPECT_EQ(kit::pads::button(1, KitPadLeft, false, 1000), 0);
    EXPECT_EQ(kit::pads::heldDirection(), KitPadDown);

    int wait = 250;
    EXPECT_EQ(kit::pads::repeatDue(1000 + KitRepeatDelayMs - 1, wait), 0);
    EXPECT_EQ(wait, 1);
    wait = 250;
    EXPECT_EQ(kit::pads::repeatDue(1000 + KitRepeatDelayMs, wait), KitPadDown);
    EXPECT_EQ(kit::pads::repeatDue(1000 + KitRepeatDelayMs + KitRepeatMs - 1, wait), 0);
    EXPECT_EQ(kit::pads::repeatDue(1000 + KitRepeatDelayMs + KitRepeatMs, wait), KitPadDown);
    kit::pads::stick(1, 0, 0, 2000);
    wait = 250;
    EXPECT_EQ(kit::pads::repeatDue(5000, wait), 0);
    EXPECT_EQ(wait, 250);
}

using GamePadTest = PlayTest;

// Arrows and pad directions do what W, A, S and D do; each pad button its
// action.
TEST_F(GamePadTest, ArrowsAndPadButtonsInAGame) {
    struct Case {
        int Key;
        int32_t X, Y, Facing, Kind;
        uint8_t Pause, Almanac;
    };
    const Case cases[] = {
        {KitKeyLeft, 290, 300, 0, 0, 0, 0},   {KitKeyRight, 310, 300, 1, 0, 0, 0},
        {KitKeyUp, 300, 290, 1, 0, 0, 0},     {KitKeyDown, 300, 310, 1, 0, 0, 0},
        {KitPadLeft, 290, 300, 0, 0, 0, 0},   {KitPadUp, 300, 290, 1, 0, 0, 0},
        {KitPadX, 300, 300, 1, 1, 0, 0},      {KitPadStart, 300, 300, 1, 0, 1, 0},
        {KitPadBack, 300, 300, 1, 0, 0, 1},   {KitPadB, 300, 300, 1, 0, 0, 0},
        {KitKeyEscape, 300, 300, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        resetWorld();
        headlessReset();
        headlessPlugPad(1);
        if (c.Key >= KitPadA) {
            headlessPressPad(1, c.Key);
        } else {
            headlessPushKey(c.Key);
        }
        handleKey();
        EXPECT_EQ(ShooterX, c.X) << c.Key;
        EXPECT_EQ(ShooterY, c.Y) << c.Key;
        EXPECT_EQ(FacingRight, c.Facing) << c.Key;
        EXPECT_EQ(PeaKind, c.Kind) << c.Key;
        EXPECT_EQ(PauseRequested, c.Pause) << c.Key;
        EXPECT_EQ(AlmanacRequested, c.Almanac) << c.Key;
    }
}

TEST_F(GamePadTest, AFiresAndYThrows) {
    Sun = 1000;
    CherryBombCount = 1;
    headlessPressPad(1, KitPadA);
    handleKey();
    EXPECT_GT(LivePeas.Count, 0);
    headlessPressPad(1, KitPadY);
    handleKey();
    EXPECT_EQ(CherryBombCount, 0);
}

// A stick held moves one step every pass, as long as it is held, and keys
// pressed meanwhile come first.
TEST_F(GamePadTest, AHeldStickMovesOneStepAPass) {
    headlessPlugPad(1);
    headlessHoldPad(1, KitPadRight);
    for (int pass = 1; pass <= 3; ++pass) {
        handleKey();
        EXPECT_EQ(ShooterX, 300 + 10 * pass);
    }
    headlessPushKey('w');
    handleKey();
    EXPECT_EQ(ShooterY, 290);
    EXPECT_EQ(ShooterX, 330);
    headlessHoldPad(1, 0);
    handleKey();
    EXPECT_EQ(ShooterX, 330);
}

// Only the pad in use pauses when it goes: a second pad lying unused may be
// unplugged freely.
TEST_F(GamePadTest, UnpluggingThePadInUsePauses) {
    headlessPlugPad(1);
    headlessPlugPad(2);
    headlessPressPad(1, KitPadRight);
    handleKey();
    headlessUnplugPad(2);
    handleKey();
    EXPECT_EQ(PauseRequested, 0);
    headlessUnplugPad(1);
    handleKey();
    EXPECT_EQ(PauseRequested, 1);
    EXPECT_EQ(kit::pads::count(), 0);
}

} // namespace

namespace {

// The frame of every pass with this input placed before pass `at`: a key
// pushed, or a pad direction held. Frame hashes, one a pass.
std::vector<std::string> framesWith(int at, int key, bool pad) {
    resetWorld();
    freshKit();
    FrameDelay = 0;
    for (KitImage& frame : ImgShooter[0].Right) {
        paintSolid(frame, 40, 40, 0x00ff00);
    }
    for (KitImage& frame : ImgShooter[0].Left) {
        paintSolid(frame, 40, 40, 0x00ff00);
    }
    headlessSetFrameHashing(true);
    startGame();
    for (int pass = 0; pass < at + 3; ++pass) {
        if (pass == at && key != 0) {
            if (pad) {
                headlessPlugPad(1);
                headlessHoldPad(1, key);
            } else {
                headlessPushKey(key);
            }
        }
        runPass();
    }
    return headlessLogLines("flush");
}

// Latency in passes: the pass that reads a press draws the frame that shows
// it, for a key and for a pad alike.
TEST_F(GamePadTest, APressShowsInTheFrameOfThePassThatReadsIt) {
    constexpr int At = 4;
    const std::vector<std::string> still = framesWith(At, 0, false);
    for (const auto& [key, pad] : {std::pair{int{'d'}, false}, std::pair{KitPadRight, true}}) {
        const std::vector<std::string> moved = framesWith(At, key, pad);
        ASSERT_EQ(moved.size(), still.size());
        size_t first = 0;
        while (first < moved.size() && moved[first] == still[first]) {
            ++first;
        }
        // Flush 0 is the game's first frame, flush 1 + p the frame of pass p.
        EXPECT_EQ(first, static_cast<size_t>(1 + At)) << key;
    }
}

} // namespace
