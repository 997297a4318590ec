// The music a scripted game leaves sounding, event by event, on the game's
// own tracks through the headless backend: which channels are open, playing,
// paused and looping after each event of a game's life.
#include "kit_media_support.h"

#include "audio/audio.h"
#include "play/play.h"
#include "world/world.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class GameSoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        linkGameResources();
    }
    void TearDown() override { headlessReset(); }

    // The results of the commands an action sent.
    static Lines resultsOf(const std::function<void()>& action) {
        const size_t before = headlessMediaResults().size();
        runUntilStopped([&] {
            action();
            throw KitScriptEnded{"done"};
        });
        return {headlessMediaResults().begin() + static_cast<long>(before),
                headlessMediaResults().end()};
    }
};

const Lines PauseCheckOnKsmusic = {"ok", "not open", "not open", "not open",
                                   "ok", "not open", "not open", "not open"};

TEST_F(GameSoundTest, EachEventOfAGameLeavesItsTracksSounding) {
    struct Event {
        const char* What;
        std::function<void()> Action;
        Lines Channels;
    };
    const auto pauseScreen = [] {
        PauseRequested = 1;
        checkPause(); // the script ends while the screen waits
    };
    const auto continueGame = [] {
        clickAt(400, 500);
        checkPause();
    };
    const auto backToMenu = [] {
        PauseRequested = 1;
        clickAt(600, 500);
        checkPause();
        MenuRequested = 0; // as the game loop takes it
    };
    const auto stageAt = [](int32_t kills) {
        return [kills] {
            KillNumber = kills;
            updateStage();
        };
    };
    const Event events[] = {
        {"title screen",
         [] {
             clickAt(500, 640);
             runTitleScreen();
         },
         {"ztq playing repeat"}},
        {"game start", startGame, {"ksmusic playing repeat"}},
        {"a pass", runPass, {"ksmusic playing repeat"}},
        {"the pause screen shows", pauseScreen, {"ksmusic paused repeat"}},
        {"continue", continueGame, {"ksmusic playing repeat"}},
        {"almanac from the game",
         [] {
             headlessPushAnswer(false);
             runAlmanac();
         },
         {"ksmusic playing repeat"}},
        {"400 kills", stageAt(400), {"ycmusic playing repeat"}},
        // The per-pass resume carries no repeat: from here the track runs out.
        {"the pause check after 400", checkPause, {"ycmusic playing"}},
        {"1000 kills", stageAt(1000), {"cgcmusic playing repeat"}},
        {"the pause check after 1000", checkPause, {"cgcmusic playing"}},
        {"1600 kills", stageAt(1600), {"ycmusic playing repeat"}},
        {"back to the menu", backToMenu, {"ztq playing repeat"}},
        // A game started again opens its first track whatever the stage, and
        // the climax joins it rather than replacing it.
        {"game start from the menu", startGame, {"ksmusic playing repeat"}},
        {"2000 kills", stageAt(2000), {"ksmusic playing repeat", "gcmusic playing repeat"}},
        {"a pass after 2000", checkPause, {"ksmusic playing repeat", "gcmusic playing repeat"}},
        {"game over", gameOver, {"lsmusic playing"}},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.What);
        resultsOf(e.Action);
        EXPECT_EQ(headlessMediaChannels(), e.Channels);
        EXPECT_TRUE(std::find(headlessMediaResults().begin(), headlessMediaResults().end(),
                              "cannot open file") == headlessMediaResults().end());
    }
}

TEST_F(GameSoundTest, APassPausesAndResumesTheOneTrackAndTheOthersFailQuietly) {
    resultsOf(startGame);
    EXPECT_EQ(resultsOf(checkPause), PauseCheckOnKsmusic);
    EXPECT_EQ(headlessMediaChannels(), Lines{"ksmusic playing repeat"});
}

TEST_F(GameSoundTest, ALoadedKillCountFiresEveryStepsMusicInOneCall) {
    resultsOf(startGame);
    KillNumber = 1600;
    EXPECT_EQ(resultsOf(updateStage), (Lines{
                                          // water: the open "close" commands find nothing
                                          "ok",
                                          "ok",
                                          "not open",
                                          "not open",
                                          "ok",
                                          // conveyor
                                          "ok",
                                          "not open",
                                          "ok",
                                          "ok",
                                          // water again
                                          "ok",
                                          "ok",
                                          "ok",
                                          "not open",
                                          "not open",
                                      }));
    EXPECT_EQ(headlessMediaChannels(), Lines{"ycmusic playing repeat"});
}

TEST_F(GameSoundTest, HitsAndBlastsStartTheirEffects) {
    playSplat();
    EXPECT_EQ(headlessEffect(), "RESOURCE/SND/splat.wav");
    playCherryBombBlast();
    EXPECT_EQ(headlessEffect(), "RESOURCE/SND/CherryBomb.wav");
}

} // namespace
