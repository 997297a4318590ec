// The input queue both window backends share: what the screens and the game
// loop get of what the player did, and what a stalled reader loses.
#include "kit/common/common.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class InputQueue : public ::testing::Test {
protected:
    void SetUp() override {
        kit::dropInput();
        kit::setPointer(0, 0);
    }
    void TearDown() override { kit::dropInput(); }

    static std::vector<InputMessage> takeAll() {
        std::vector<InputMessage> all;
        InputMessage message;
        while (kit::takeMessage(message)) {
            all.push_back(message);
        }
        return all;
    }
};

TEST_F(InputQueue, MovesBetweenTwoReadsAreOneMoveToTheLastPlace) {
    kit::setPointer(10, 20);
    kit::queueMessage(MessageMouseMove);
    kit::setPointer(30, 40);
    kit::queueMessage(MessageMouseMove);
    kit::setPointer(50, 60);
    kit::queueMessage(MessageLeftDown);
    kit::setPointer(70, 80);
    kit::queueMessage(MessageMouseMove);
    const std::vector<InputMessage> all = takeAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Kind, MessageMouseMove);
    EXPECT_EQ(all[0].X, 30);
    EXPECT_EQ(all[0].Y, 40);
    EXPECT_EQ(all[1].Kind, MessageLeftDown);
    EXPECT_EQ(all[1].X, 50);
    EXPECT_EQ(all[2].X, 70) << "a move after a click is a move of its own";
}

TEST_F(InputQueue, PointerBeyondShortIsHeldAtItsEnds) {
    kit::setPointer(100000, -100000);
    const InputMessage idle = kit::pointerMessage();
    EXPECT_EQ(idle.Kind, MessageOther);
    EXPECT_EQ(idle.X, 32767);
    EXPECT_EQ(idle.Y, -32768);
}

// A press reaches whichever reader comes first, the other loses it: keys
// typed at a screen are not the game loop's, and a game loop's read drops
// the messages a screen would have taken as stale clicks.
TEST_F(InputQueue, APressGoesToTheFirstReaderOnly) {
    kit::queuePress('j');
    InputMessage message;
    ASSERT_TRUE(kit::takeMessage(message));
    EXPECT_EQ(message.Key, 'j');
    EXPECT_FALSE(kit::keyWaiting());

    kit::queuePress('q');
    kit::queuePress('e');
    int code = 0;
    ASSERT_TRUE(kit::takeKey(code));
    EXPECT_EQ(code, 'q');
    EXPECT_FALSE(kit::messageWaiting());
    ASSERT_TRUE(kit::takeKey(code));
    EXPECT_EQ(code, 'e');
    EXPECT_FALSE(kit::takeKey(code));
}

TEST_F(InputQueue, AStalledReaderLosesTheOldestMessagesAndTheNewestKeys) {
    for (int i = 0; i < 1000; ++i) {
        kit::queuePress(i);
    }
    int code = -1;
    ASSERT_TRUE(kit::takeKey(code));
    EXPECT_EQ(code, 0) << "the first keys stay";
    int keys = 1;
    while (kit::takeKey(code)) {
        ++keys;
    }
    EXPECT_EQ(code, keys - 1);
    EXPECT_LT(keys, 1000);

    for (int i = 0; i < 1000; ++i) {
        kit::queueMessage(MessageOther, i);
    }
    const std::vector<InputMessage> all = takeAll();
    ASSERT_FALSE(all.empty());
    EXPECT_LT(all.size(), 1000u);
    EXPECT_EQ(all.back().Key, 999) << "the last messages stay";
    EXPECT_EQ(all.front().Key, 1000 - static_cast<int>(all.size()));
}

} // namespace
