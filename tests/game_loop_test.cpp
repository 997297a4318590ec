// The game's start (load prompt, one-time placement, music, first frame), the
// end test, and the game-over sequence.
#include "support.h"

#include "config/config.h"
#include "world/world.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

using GameLoopTest = GameTest;

TEST_F(GameLoopTest, EndTestLooksAtSunAndLife) {
    struct Case {
        int32_t Sun, Life;
        bool Over;
    };
    const Case cases[] = {
        {0, 1, false}, {-1, 1, true}, {0, 0, true}, {200, 5, false}, {-3, 0, true}};
    for (const Case& c : cases) {
        GameOver = 0;
        Sun = c.Sun;
        Life = c.Life;
        endTest();
        EXPECT_EQ(GameOver != 0, c.Over) << "sun " << c.Sun << " life " << c.Life;
    }
}

TEST_F(GameLoopTest, FirstStartPlacesSwitchesMusicAndDrawsAFrame) {
    headlessSetCalendarSeconds(1700000000);
    startGame();
    EXPECT_EQ(headlessLogLines("ask ").size(), 0u); // no save to offer
    EXPECT_EQ(InitialPlacementDone, 1);
    EXPECT_EQ(headlessLogLines("media "),
              (std::vector<std::string>{"media close ztq",
                                        "media open RESOURCE/SND/开始.mp3 alias ksmusic",
                                        "media play ksmusic repeat"}));
    EXPECT_EQ(headlessLogLines("flush").size(), 1u);
    EXPECT_EQ(headlessLogLines("sleep 20").size(), 1u);

    const int32_t lanes[] = {105, 200, 300, 400, 495};
    const struct {
        const ZombieRecord* Table;
        int32_t DY, HP;
        float Speed;
    } kinds[] = {{CommonZombies, 0, 100, 0.5f},
                 {LuZhangZombies, -20, 200, 0.4f},
                 {SCZombies, -5, 300, 0.6f}};
    for (const auto& kind : kinds) {
        for (int i : {1, 2, 5000, 10000}) {
            const ZombieRecord& z = kind.Table[i];
            EXPECT_FLOAT_EQ(z.X, 935.0f);
            EXPECT_TRUE(std::any_of(std::begin(lanes), std::end(lanes), [&](int32_t lane) {
                return z.Y == static_cast<float>(lane + kind.DY);
            })) << z.Y;
            EXPECT_EQ(z.HP, kind.HP);
            EXPECT_FLOAT_EQ(z.Speed, kind.Speed);
            EXPECT_FLOAT_EQ(z.BaseSpeed, kind.Speed);
            EXPECT_EQ(z.Alive, 0);
        }
        // Record 0 keeps its defaults.
        EXPECT_EQ(kind.Table[0].HP, -1);
        EXPECT_FLOAT_EQ(kind.Table[0].X, -1.0f);
    }
    // Within one second, the same index lands in the same lane in every kind.
    EXPECT_EQ(CommonZombies[7].Y, LuZhangZombies[7].Y + 20);
    EXPECT_EQ(CommonZombies[7].Y, SCZombies[7].Y + 5);
}

TEST_F(GameLoopTest, ASecondStartNeverPlacesAgain) {
    startGame();
    CommonZombies[3].X = 42.0f;
    Sun = 77;
    startGame();
    EXPECT_FLOAT_EQ(CommonZombies[3].X, 42.0f);
    EXPECT_EQ(Sun, 77);
}

TEST_F(GameLoopTest, LoadPromptRestoresTheSave) {
    struct Case {
        int32_t SavedClass;
        bool Accept;
        int32_t Sun, Kills, Class, Bombs, Life;
    };
    const Case cases[] = {
        {2, true, 123, 45, 2, 3, 4},
        {4, true, 123, 45, 0, 3, 4}, // only classes 1 to 3 are taken over
        {0, true, 123, 45, 0, 3, 4},
        {2, false, 200, 0, 0, 0, 5},
    };
    for (const Case& c : cases) {
        headlessReset();
        resetWorld();
        kitCreateWindow(1000, 700);
        ASSERT_TRUE(writeSavedSet({123, 45, c.SavedClass, 3, 4}));
        headlessPushAnswer(c.Accept);
        startGame();
        EXPECT_EQ(headlessLogLines("ask ").size(), 1u);
        EXPECT_EQ(Sun, c.Sun);
        EXPECT_EQ(KillNumber, c.Kills);
        EXPECT_EQ(PeaClass, c.Class);
        EXPECT_EQ(CherryBombCount, c.Bombs);
        EXPECT_EQ(Life, c.Life);
    }
}

// A save that cannot be read back is named before the question, and the
// file is left as it was for the player to look at.
TEST_F(GameLoopTest, BrokenSaveIsNamedBeforeThePrompt) {
    ASSERT_TRUE(writeSavedSet({123, 45, 2, 3, 4}));
    std::ofstream("User_Sun.ini") << "lots";
    headlessPushAnswer(true);
    startGame();
    const std::vector<std::string> log = headlessLog();
    const auto notice = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("notice ", 0) == 0;
    });
    const auto ask = std::find_if(
        log.begin(), log.end(), [](const std::string& line) { return line.rfind("ask ", 0) == 0; });
    ASSERT_NE(notice, log.end());
    ASSERT_NE(ask, log.end());
    EXPECT_LT(notice, ask);
    EXPECT_NE(notice->find("User_Sun.ini"), std::string::npos);
    EXPECT_EQ(Sun, 200) << "a broken file has no saved value: the live one stays";
    EXPECT_EQ(KillNumber, 45);
    std::ifstream in("User_Sun.ini");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "lots");
}

TEST_F(GameLoopTest, NoPromptWhenTheSavedKillCountIsZero) {
    ASSERT_TRUE(writeSavedSet({999, 0, 3, 9, 9}));
    startGame();
    EXPECT_EQ(headlessLogLines("ask ").size(), 0u);
    EXPECT_EQ(Sun, 200);
}

TEST_F(GameLoopTest, GameOverSequence) {
    for (bool again : {true, false}) {
        freshKit();
        headlessPushAnswer(again);
        EXPECT_EQ(runUntilStopped([] { gameOver(); }), 0);
        std::vector<std::string> expected = {
            "flush",
            "media close ksmusic",
            "media close gcmusic",
            "media close cgcmusic",
            "media close ycmusic",
            "media open RESOURCE/SND/Lose.mp3 alias lsmusic",
            "media play lsmusic",
            "sleep 5000",
        };
        std::vector<std::string> log;
        for (const std::string& line : headlessLog()) {
            if (line.rfind("ask ", 0) == 0) {
                EXPECT_NE(line.find("游戏结束，是否重新开始"), std::string::npos);
                log.push_back("ask");
            } else {
                log.push_back(line);
            }
        }
        expected.push_back("ask");
        if (again) {
            expected.push_back("restart");
        }
        expected.push_back("exit 0");
        EXPECT_EQ(log, expected);
    }
}

// A lost game ends after the pass in which Sun fell below 0: one first frame,
// one pass, then the game-over picture.
TEST_F(GameLoopTest, GameEndsAfterTheLosingPass) {
    Sun = -1;
    headlessPushAnswer(false);
    EXPECT_EQ(runUntilStopped([] { runGame(); }), 0);
    EXPECT_EQ(headlessLogLines("sleep 20").size(), 2u);
    EXPECT_EQ(headlessLogLines("media pause ksmusic").size(), 1u);
    EXPECT_EQ(headlessLogLines("media play lsmusic").size(), 1u);
}

// Back to the menu from the pause screen and into a game again, over and
// over: the menu and the game return to the loop at the top instead of
// calling each other, so the stack is as deep after ten thousand round trips
// as after one.
TEST_F(GameLoopTest, RoundTripsThroughTheMenuTakeNoMoreStack) {
    const auto deepestAfter = [](int trips) {
        resetWorld();
        freshKit();
        Life = 1000000000; // zombies reaching the edge must not end it
        for (int trip = 0; trip < trips; ++trip) {
            clickAt(MenuStartRegion.X0, MenuStartRegion.Y0);
            headlessPushKey('e');
            clickAt(PauseMenuRegion.X0, PauseMenuRegion.Y0);
        }
        headlessMarkStack();
        EXPECT_EQ(runUntilStopped([] { runMenusAndGames(); }), -1);
        EXPECT_EQ(headlessLogLines("media play ksmusic repeat").size(), static_cast<size_t>(trips));
        return headlessDeepestStack();
    };
    const size_t one = deepestAfter(1);
    const size_t many = deepestAfter(10000);
    std::printf("stack depth: %zu bytes after one round trip, %zu after 10000\n", one, many);
    EXPECT_GT(one, 0u);
    EXPECT_EQ(many, one);
}

} // namespace
