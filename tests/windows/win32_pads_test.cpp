// Pads on Windows: XInput's polled state turned into what the game reads,
// with a reader standing in for XInput, since Wine and the test machine have
// no pad to plug in.
#include "kit/common/pads.h"
#include "kit/win32/win32_internal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FakeSlot {
    bool Connected = false;
    XINPUT_STATE State{};
};

FakeSlot Fake[XUSER_MAX_COUNT];
int Asked[XUSER_MAX_COUNT];

DWORD WINAPI readFake(DWORD slot, XINPUT_STATE* state) {
    ++Asked[slot];
    if (!Fake[slot].Connected) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    *state = Fake[slot].State;
    return ERROR_SUCCESS;
}

// A change of the pad's state, as XInput reports it: a new packet number.
void set(int slot, WORD buttons, SHORT x = 0, SHORT y = 0) {
    XINPUT_STATE& state = Fake[slot].State;
    state.Gamepad.wButtons = buttons;
    state.Gamepad.sThumbLX = x;
    state.Gamepad.sThumbLY = y;
    ++state.dwPacketNumber;
}

class Win32Pads : public ::testing::Test {
protected:
    void SetUp() override {
        for (int slot = 0; slot < XUSER_MAX_COUNT; ++slot) {
            Fake[slot] = FakeSlot{};
            Asked[slot] = 0;
        }
        kit::win32::readPadsWith(readFake);
    }
    void TearDown() override { kit::win32::readPadsWith(nullptr); }
};

TEST_F(Win32Pads, ButtonsAndTheStickBecomeTheKeysOfThePad) {
    Fake[2].Connected = true;
    EXPECT_TRUE(kit::win32::pollPads().Presses.empty());
    EXPECT_TRUE(kit::win32::padsConnected());

    struct Case {
        WORD Buttons;
        SHORT X, Y;
        std::vector<int> Presses;
        bool Released;
    };
    // XInput's stick grows upwards: pushed up it must walk up, not down.
    const Case cases[] = {
        {XINPUT_GAMEPAD_A, 0, 0, {KitPadA}, false},
        {0, 0, 0, {}, true},
        {XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_START, 0, 0, {KitPadY, KitPadStart}, false},
        {0, 0, 0, {}, true},
        {0, 0, 30000, {KitPadUp}, false},
        {0, 0, -30000, {KitPadDown}, false},
        {0, -30000, 0, {KitPadLeft}, false},
        {0, 2000, -2000, {}, false}, // a stick at rest drifts a little
        {XINPUT_GAMEPAD_DPAD_RIGHT, 0, 0, {KitPadRight}, false},
    };
    for (const Case& c : cases) {
        set(2, c.Buttons, c.X, c.Y);
        const kit::win32::PadNews news = kit::win32::pollPads();
        EXPECT_EQ(news.Presses, c.Presses)
            << "buttons " << c.Buttons << " stick " << c.X << "," << c.Y;
        EXPECT_EQ(news.Released, c.Released) << "buttons " << c.Buttons;
    }
    EXPECT_EQ(kit::pads::heldDirection(), KitPadRight);
    // The same packet again is no news, however often it is read.
    EXPECT_TRUE(kit::win32::pollPads().Presses.empty());
}

TEST_F(Win32Pads, UnpluggingThePadInUseIsNewsAndAnotherIsNot) {
    Fake[0].Connected = Fake[1].Connected = true;
    kit::win32::pollPads();
    set(1, XINPUT_GAMEPAD_A);
    kit::win32::pollPads();

    Fake[0].Connected = false;
    EXPECT_FALSE(kit::win32::pollPads().LostInUse);
    Fake[1].Connected = false;
    EXPECT_TRUE(kit::win32::pollPads().LostInUse);
    EXPECT_FALSE(kit::win32::padsConnected());
}

TEST_F(Win32Pads, AnEmptySlotIsNotAskedAtEveryPass) {
    Fake[3].Connected = true;
    for (int pass = 0; pass < 5; ++pass) {
        kit::win32::pollPads();
    }
    EXPECT_EQ(Asked[3], 5);
    EXPECT_EQ(Asked[0], 1);
}

} // namespace
