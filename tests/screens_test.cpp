// The title screen and the main menu: arming by a mouse move, firing on a
// press, and what each region leads to (their bounds: regions_test.cpp).
#include "support.h"

#include "config/config.h"
#include "world/world.h"

#include <algorithm>

namespace {

bool logHas(const std::string& prefix, const std::string& part) {
    const std::vector<std::string> lines = headlessLogLines(prefix);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

size_t countLines(const std::string& prefix) {
    return headlessLogLines(prefix).size();
}

// True when runTitleScreen returned (the start area was clicked) rather than
// running out of script while still waiting.
bool titleLeft() {
    return runUntilStopped([] {
               runTitleScreen();
               throw KitExited{100};
           }) == 100;
}

using TitleScreenTest = GameTest;

TEST_F(TitleScreenTest, StartsTheMainTheme) {
    headlessPushMessage(MessageMouseMove, 400, 640);
    headlessPushMessage(MessageLeftDown, 0, 0);
    ASSERT_TRUE(titleLeft());
    EXPECT_EQ(headlessLogLines("media "),
              (std::vector<std::string>{"media open RESOURCE/SND/MainTheme.mp3 alias ztq",
                                        "media play ztq repeat"}));
}

// A press needs a move inside first; keys and other messages only redraw, and
// a move out of the area disarms it.
TEST_F(TitleScreenTest, OnlyAnArmedPressLeaves) {
    headlessPushMessage(MessageLeftDown, 400, 640);
    headlessPushMessage(MessageOther, 0, 0);
    headlessPushMessage(MessageMouseMove, 400, 640);
    headlessPushMessage(MessageMouseMove, 10, 10);
    headlessPushMessage(MessageLeftDown, 400, 640);
    EXPECT_FALSE(titleLeft());
    // One redraw before the first wait and one after each of the five messages.
    EXPECT_EQ(countLines("flush"), 6u);
}

class MainMenuTest : public GameTest {
protected:
    // Runs the menu until the script or the process ends; returns the exit code
    // or -1.
    int runMenu() {
        return runUntilStopped([] { runMenusAndGames(); });
    }
};

TEST_F(MainMenuTest, StartRegionStartsTheGame) {
    headlessSetFlushBudget(3);
    clickAt(894, 236);
    EXPECT_EQ(runMenu(), -1);
    EXPECT_TRUE(logHas("media ", "close ztq"));
    EXPECT_EQ(InitialPlacementDone, 1);
}

TEST_F(MainMenuTest, SaveRegionAsksAndEnds) {
    clickAt(897, 570);
    headlessPushAnswer(false);
    EXPECT_EQ(runMenu(), 0);
    EXPECT_TRUE(logHas("ask ", "是否存档"));
    EXPECT_FALSE(std::filesystem::exists("User_Sun.ini"));
}

// Saving at the very first visit stores the values the world holds then: the
// settings' start values.
TEST_F(MainMenuTest, SavingBeforeAnyGameStoresTheStartValues) {
    clickAt(957, 626);
    headlessPushAnswer(true);
    headlessPushAnswer(true);
    EXPECT_EQ(runMenu(), 0);
    EXPECT_EQ(readLineInt("User_Sun.ini", 1), 200);
    EXPECT_EQ(readLineInt("User_Life.ini", 1), 5);
    EXPECT_EQ(readLineInt("User_KillNumber.ini", 1), 0);
}

TEST_F(MainMenuTest, AlmanacRegionOpensTheAlmanac) {
    clickAt(821, 586);
    headlessPushAnswer(false);
    EXPECT_EQ(runMenu(), -1);
    EXPECT_TRUE(logHas("ask ", "是否打开游戏说明书，以获取更多相关信息"));
}

// The developer region's flag stays set after the developer mode returns: a
// second press without a move opens it again.
TEST_F(MainMenuTest, DeveloperModeReopensWithoutAMove) {
    clickAt(700, 550);
    headlessPushAnswer(true);
    headlessPushMessage(MessageLeftDown, 0, 0);
    headlessPushAnswer(false);
    EXPECT_EQ(runMenu(), -1);
    EXPECT_EQ(countLines("edit Config.ini"), 2u);
}

TEST_F(MainMenuTest, PressWithoutAMoveAndKeysDoNothing) {
    headlessPushMessage(MessageLeftDown, 600, 150);
    headlessPushMessage(MessageOther, 0, 0);
    EXPECT_EQ(runMenu(), -1);
    EXPECT_EQ(countLines("ask "), 0u);
    EXPECT_EQ(InitialPlacementDone, 0);
    EXPECT_EQ(countLines("flush"), 2u);
}

} // namespace
