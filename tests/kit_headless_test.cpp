// The headless kit: what the tests of every other module rely on when they
// script a player and read back the game's platform calls.
#include "kit/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The reset on both sides of a test drops its script, log, window, colours and flush budget, so no
// test sees what another left. The close handler is the exception: it outlives a reset, and a test
// that sets one has to take it away itself.
class HeadlessKit : public ::testing::Test {
protected:
    void SetUp() override { headlessReset(); }
    void TearDown() override { headlessReset(); }
};

TEST_F(HeadlessKit, MessagesComeInScriptOrderThenTheScriptEnds) {
    headlessPushMessage(MessageMouseMove, 305, 614);
    // No window exists here and the x of -5 still arrives as -5: coordinates pass through signed
    // and are not clamped to a picture.
    headlessPushMessage(MessageLeftDown, -5, 40000);
    headlessPushMessage(MessageOther, 0, 0);

    const InputMessage move = kitWaitMessage();
    EXPECT_EQ(move.Kind, MessageMouseMove);
    EXPECT_EQ(move.X, 305);
    EXPECT_EQ(move.Y, 614);
    const InputMessage press = kitWaitMessage();
    EXPECT_EQ(press.Kind, MessageLeftDown);
    EXPECT_EQ(press.X, -5);
    EXPECT_EQ(kitWaitMessage().Kind, MessageOther);
    // With the three scripted messages taken, a fourth wait throws instead of blocking, which is
    // what gets a test out of a loop that waits for input.
    EXPECT_THROW(kitWaitMessage(), KitScriptEnded);
}

TEST_F(HeadlessKit, AnswersAreLoggedWithTheQuestionAndRunOut) {
    headlessPushAnswer(true);
    headlessPushAnswer(false);

    EXPECT_TRUE(kitAsk("游戏提示", "是否存档", KitIcon::Question));
    EXPECT_FALSE(kitAsk("游戏提示", "调试方法:\n 只可更改键值", KitIcon::Information));
    // Caught by hand because the exception's text matters too: Where carries the call as "ask
    // title|question", so a script that runs short names the question it stopped at.
    try {
        kitAsk("游戏提示", "再来一局？", KitIcon::Question);
        FAIL() << "a question without a scripted answer must end the script";
    } catch (const KitScriptEnded& ended) {
        EXPECT_EQ(ended.Where, "ask 游戏提示|再来一局？");
    }
    // Two lines for three questions: the one that found no answer threw without being logged. The
    // icon is not part of the line.
    EXPECT_EQ(headlessLog(), (std::vector<std::string>{
                                 "ask 游戏提示|是否存档 -> yes",
                                 "ask 游戏提示|调试方法:\n 只可更改键值 -> no",
                             }));
}

TEST_F(HeadlessKit, KeyGapsHoldBackTheNextKeyForThatManyPolls) {
    headlessPushKey('j');
    // The gap counts polls, not time: of the polls after 'j' is read, the first two say no key is
    // waiting and the third finds 'D'.
    headlessPushKeyGap(2);
    headlessPushKey('D');

    ASSERT_TRUE(kitKeyWaiting());
    EXPECT_EQ(kitReadKey(), 'j');
    EXPECT_FALSE(kitKeyWaiting());
    EXPECT_FALSE(kitKeyWaiting());
    ASSERT_TRUE(kitKeyWaiting());
    ASSERT_TRUE(kitKeyWaiting()) << "polling must not consume the key";
    EXPECT_EQ(kitReadKey(), 'D');
    EXPECT_FALSE(kitKeyWaiting());
    EXPECT_THROW(kitReadKey(), KitScriptEnded);
}

TEST_F(HeadlessKit, ExitThrowsItsCodeAfterLoggingIt) {
    try {
        kitExit(3);
    } catch (const KitExited& exited) {
        EXPECT_EQ(exited.Code, 3);
    }
    EXPECT_EQ(headlessLog(), std::vector<std::string>{"exit 3"});
}

TEST_F(HeadlessKit, FlushBudgetStopsTheFlushAfterIt) {
    headlessSetFlushBudget(2);
    kitFlushBatch();
    kitFlushBatch();
    // With a budget of 2 the third flush throws before it is counted or logged, so both the count
    // and the log stay at 2.
    EXPECT_THROW(kitFlushBatch(), KitScriptEnded);
    EXPECT_EQ(headlessFlushCount(), 2);
    EXPECT_EQ(headlessLogLines("flush").size(), 2u);

    headlessReset();
    for (int i = 0; i < 1000; ++i) {
        kitFlushBatch();
    }
    EXPECT_EQ(headlessFlushCount(), 1000) << "the default budget never stops";
}

TEST_F(HeadlessKit, EveryCallIsLoggedInOrder) {
    kitCreateWindow(4, 3);
    kitClearWindow();
    kitBeginBatch();
    // The text lies far outside the 4 by 3 window and is logged all the same. Setting a colour
    // writes no line of its own; it shows in the colours of the next text line, here from ffffff
    // 000000 to 000000 d3eb9c.
    kitDrawText(315, 70, " 剩余 0 个 ");
    kitSetTextColor(0x000000);
    kitSetBackColor(0xd3eb9c);
    kitDrawText(30, 75, " 200 ");
    kitSendMedia("play ztq repeat");
    kitPlayWave("RESOURCE/SND/splat.wav");
    kitNotice("设置文件", "第 3 行");
    kitSleep(20);
    kitSleep(0);
    kitRestart();
    kitOpenAddress("https://example.org/almanac");
    kitEditFile("Config.ini");
    kitFlushBatch();

    EXPECT_EQ(headlessLog(), (std::vector<std::string>{
                                 "create-window 4 3",
                                 "clear",
                                 "begin",
                                 "text 315 70 ffffff 000000| 剩余 0 个 ",
                                 "text 30 75 000000 d3eb9c| 200 ",
                                 "media play ztq repeat",
                                 "wave RESOURCE/SND/splat.wav",
                                 "notice 设置文件|第 3 行",
                                 "sleep 20",
                                 "sleep 0",
                                 "restart",
                                 "open-address https://example.org/almanac",
                                 "edit Config.ini",
                                 "flush",
                             }));
    EXPECT_EQ(headlessLogLines("sleep "), (std::vector<std::string>{"sleep 20", "sleep 0"}));
}

TEST_F(HeadlessKit, WindowIsClearedToTheBackColourAndForgottenOnReset) {
    EXPECT_FALSE(headlessWindowCreated());
    EXPECT_EQ(kitWindow().Width, 0);

    kitCreateWindow(5, 2);
    ASSERT_TRUE(headlessWindowCreated());
    ASSERT_EQ(kitWindow().Pixels.size(), 10u);
    EXPECT_EQ(kitWindow().Pixels[9], 0u) << "a new window is black";
    kitSetBackColor(0x8b4513);
    kitClearWindow();
    // Equality over the whole word also holds the unused top byte at zero.
    for (uint32_t word : kitWindow().Pixels) {
        ASSERT_EQ(word, 0x8b4513u);
    }

    headlessSetCalendarSeconds(1234567);
    EXPECT_EQ(kitCalendarSeconds(), 1234567);

    // The replays' lanes hang on these draws, so they must not be the C
    // library's (another system's would differ): the standard's example
    // generator, from a seed of 1, starts 16838, 5758, 10113.
    kitSeedRandom(1);
    // From seed 1 the state becomes 1103515245 + 12345 = 1103527590, and dividing by 65536 gives
    // 16838, already below 32768.
    EXPECT_EQ(kitNextRandom(), 16838);
    EXPECT_EQ(kitNextRandom(), 5758);
    EXPECT_EQ(kitNextRandom(), 10113);
    kitSeedRandom(UINT32_MAX);
    for (int i = 0; i < 1000; ++i) {
        const int32_t draw = kitNextRandom();
        ASSERT_TRUE(draw >= 0 && draw <= 32767) << draw;
    }
    kitSeedRandom(1);
    EXPECT_EQ(kitNextRandom(), 16838) << "a seed starts its draws again";
    headlessReset();
    EXPECT_FALSE(headlessWindowCreated());
    EXPECT_TRUE(kitWindow().Pixels.empty());
    EXPECT_TRUE(headlessLog().empty());
    kitDrawText(0, 0, "x");
    EXPECT_EQ(headlessLog().back(), "text 0 0 ffffff 000000|x") << "colours back to the start";
}

int Closings = 0;
void countClosing() {
    ++Closings;
}

TEST_F(HeadlessKit, ClosingTheWindowRunsTheHandlerOrExits) {
    // The reset in SetUp leaves a handler in place, so the case without one has to clear it
    // explicitly.
    kitSetCloseHandler(nullptr);
    try {
        headlessCloseWindow();
        FAIL() << "closing without a handler ends the process";
    } catch (const KitExited& exited) {
        EXPECT_EQ(exited.Code, 0);
    }
    kitSetCloseHandler(countClosing);
    headlessReset();
    // With a handler set the call returns normally; a KitExited thrown here would fail the test.
    headlessCloseWindow();
    EXPECT_EQ(Closings, 1) << "the handler survives a reset";
    kitSetCloseHandler(nullptr);
}

} // namespace
