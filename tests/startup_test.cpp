// Start-up with broken input: the game comes up, and the player is told once
// which files were wrong.
#include "files.h"
#include "support.h"

#include "config/config.h"
#include "render/render.h"
#include "world/world.h"

#include <fstream>

namespace {

using StartUpTest = GameTest;

// No pictures at all and a settings line that is not a number: one notice
// names both, the window still opens at the right size, and the title screen
// still runs on the placeholders.
TEST_F(StartUpTest, MissingPicturesAndBadSettingsAreNamedOnce) {
    std::string config;
    {
        std::ifstream in("Config.ini");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            config += (number == 5 ? std::string("fast") : line) + "\n";
        }
    }
    std::ofstream("Config.ini") << config;
    resetWorld();
    EXPECT_EQ(FrameDelay, 20);

    freshKit();
    initGraphics();
    EXPECT_EQ(kitWindow().Width, 1000);
    EXPECT_EQ(kitWindow().Height, 700);
    EXPECT_EQ(missingPictures().size(), 229u);
    EXPECT_EQ(ImgStart.Width, 1000);          // a visible placeholder of the load size
    EXPECT_EQ(peaPicture(0, 1, 0)->Width, 0); // natural-size pictures stay empty

    showStartUpProblems();
    const std::vector<std::string> notices = headlessLogLines("notice ");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("第 5 行"), std::string::npos);
    // The cause first, then how many pictures are missing with the first
    // few of them, not the whole list, which would run off the window.
    EXPECT_EQ(notices[0].find("找不到 RESOURCE 文件夹"), notices[0].find('|') + 1) << notices[0];
    EXPECT_NE(notices[0].find("请从游戏文件夹启动游戏"), std::string::npos);
    EXPECT_NE(notices[0].find("缺少 229 张图片"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("RESOURCE/IMG/IMG_BACKGROUND/background1.jpg"), std::string::npos);
    EXPECT_EQ(notices[0].find("RESOURCE/IMG/IMG_CARD/CherryBombGray.png"), std::string::npos);

    // Told once: a second call has nothing new to say about the settings.
    headlessClearLog();
    EXPECT_TRUE(takeSettingsProblems().empty());

    clickAt(400, 640);
    EXPECT_EQ(runUntilStopped([] {
                  runTitleScreen();
                  throw KitExited{100};
              }),
              100);
}

// With the generated pictures and the shipped settings there is nothing to say.
TEST_F(StartUpTest, NothingToTellWhenAllIsWell) {
    if (!linkGameResources()) {
        GTEST_SKIP() << "built without the generated pictures";
    }
    initGraphics();
    EXPECT_TRUE(missingPictures().empty());
    showStartUpProblems();
    EXPECT_TRUE(headlessLogLines("notice ").empty());
}

} // namespace

namespace {

// The title's picture is ready when the window is; the rest loads behind the
// title and is named, when missing, in the catalogue's order all the same.
TEST_F(StartUpTest, TitleFirstTheRestBehindIt) {
    const std::filesystem::path resource = std::filesystem::path(TOLVANE_GAME_DIR) / "RESOURCE";
    if (!std::filesystem::exists(resource)) {
        GTEST_SKIP() << "built without the generated pictures";
    }
    // A copy of the tree without the lawn, the menu, the title and the first
    // zombie frame.
    std::filesystem::copy(resource, "RESOURCE", std::filesystem::copy_options::recursive);
    const std::vector<std::string> gone = {
        "RESOURCE/IMG/IMG_BACKGROUND/background1.jpg", "RESOURCE/IMG/IMG_BACKGROUND/MainPage.png",
        "RESOURCE/IMG/IMG_BACKGROUND/Start.png", "RESOURCE/IMG/IMG_COMMENZOMBIE/czb0.png"};
    for (const std::string& path : gone) {
        std::filesystem::remove(path);
    }
    freshKit();
    startGraphics();
    EXPECT_TRUE(headlessWindowCreated());
    EXPECT_EQ(ImgStart.Width, 1000) << "the title's placeholder, at once";
    finishGraphics();
    EXPECT_EQ(missingPictures(), gone);
    EXPECT_EQ(ImgZombieWalk[0][1].Width, 90) << "the rest is loaded once finished";
    finishGraphics(); // a second call has nothing left to wait for
    EXPECT_EQ(missingPictures(), gone);
}

// F11 is kept for the next start, which opens fullscreen before the window
// shows; a file that cannot take it is named over the picture, and the
// switch holds all the same.
TEST_F(StartUpTest, FullscreenIsKeptForTheNextStart) {
    writeFile(PreferencesPath, "Fullscreen=on\n");
    resetWorld();
    freshKit();
    keepFullscreenChoice();
    EXPECT_EQ(headlessLogLines("fullscreen"), std::vector<std::string>{"fullscreen on"});

    headlessPressFullscreenKey();
    EXPECT_EQ(PlayerFullscreen, 0);
    EXPECT_EQ(readFile(PreferencesPath).find("Fullscreen"), std::string::npos);
    resetWorld();
    freshKit();
    keepFullscreenChoice();
    EXPECT_TRUE(headlessLogLines("fullscreen").empty());

    headlessPressFullscreenKey();
    EXPECT_NE(readFile(PreferencesPath).find("\nFullscreen=on\n"), std::string::npos);
    EXPECT_TRUE(headlessLogLines("overlay").empty());

    std::filesystem::remove(PreferencesPath);
    std::filesystem::create_directory(PreferencesPath);
    headlessPressFullscreenKey();
    EXPECT_EQ(PlayerFullscreen, 0);
    const std::vector<std::string> overlays = headlessLogLines("overlay ");
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].rfind(std::string("overlay ") + PreferencesPath, 0), 0u) << overlays[0];
}

} // namespace
