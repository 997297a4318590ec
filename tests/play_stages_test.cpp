// The wave stages: caps and music follow the kill count.
#include "play_support.h"

namespace {

using StageTest = PlayTest;

std::vector<std::string> media() {
    return headlessLogLines("media ");
}

const std::vector<std::string> WaterTrack = {"media open RESOURCE/SND/Water.mp3 alias ycmusic",
                                             "media play ycmusic repeat", "media close cgcmusic",
                                             "media close gcmusic", "media close ksmusic"};
const std::vector<std::string> ConveyorTrack = {
    "media close ycmusic", "media close gcmusic",
    "media open RESOURCE/SND/Conveyor.mp3 alias cgcmusic", "media play cgcmusic repeat"};
const std::vector<std::string> ClimaxTrack = {"media close cgcmusic", "media close ycmusic",
                                              "media open RESOURCE/SND/高潮.mp3 alias gcmusic",
                                              "media play gcmusic repeat"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// One step a call while the kills grow slowly; a kill count that jumps fires
// every step it passed in one call, each with its music, in order.
TEST_F(StageTest, StepsFollowTheKillCount) {
    struct Case {
        int32_t Kills;
        int32_t Stage;
        int32_t Caps[3];
        std::vector<std::string> Music;
    };
    const std::vector<Case> cases = {
        {9, 0, {3, 2, 1}, {}},
        {10, 1, {5, 2, 1}, {}},
        {70, 5, {20, 5, 1}, {}},
        {399, 9, {35, 20, 10}, {}},
        {400, 10, {3, 2, 1}, WaterTrack},
        {1600, 20, {2, 2, 2}, joined({WaterTrack, ConveyorTrack, WaterTrack})},
        {2000, 21, {60, 60, 60}, joined({WaterTrack, ConveyorTrack, WaterTrack, ClimaxTrack})},
        {1000000, 21, {60, 60, 60}, joined({WaterTrack, ConveyorTrack, WaterTrack, ClimaxTrack})},
    };
    for (const Case& c : cases) {
        resetWorld();
        headlessClearLog();
        KillNumber = c.Kills;
        updateStage();
        EXPECT_EQ(Stage, c.Stage) << c.Kills;
        EXPECT_EQ(CommonCap, c.Caps[0]) << c.Kills;
        EXPECT_EQ(LuZhangCap, c.Caps[1]) << c.Kills;
        EXPECT_EQ(SCCap, c.Caps[2]) << c.Kills;
        EXPECT_EQ(media(), c.Music) << c.Kills;
        // At the last stage, or short of the next threshold, nothing more fires.
        headlessClearLog();
        updateStage();
        EXPECT_EQ(Stage, c.Stage);
        EXPECT_TRUE(media().empty());
    }
    // Growing one kill a call, the 21 steps fire one at a time.
    resetWorld();
    int32_t fired = 0;
    for (KillNumber = 0; KillNumber <= 2000; ++KillNumber) {
        const int32_t before = Stage;
        updateStage();
        EXPECT_LE(Stage - before, 1);
        fired += Stage - before;
    }
    EXPECT_EQ(fired, 21);
}

// Caps lowered below the live count remove nobody; releases wait.
TEST_F(StageTest, LoweredCapsWaitForTheLawnToThin) {
    headlessSetCalendarSeconds(1700000000);
    placeZombies();
    CommonCap = 35;
    for (int pass = 0; pass < 10; ++pass) {
        releaseZombies();
    }
    ASSERT_EQ(CommonAlive, 10);
    Stage = 9;
    KillNumber = 400;
    updateStage();
    releaseZombies();
    EXPECT_EQ(CommonAlive, 10);
    EXPECT_EQ(NextCommon, 11);
}

} // namespace
