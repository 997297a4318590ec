// The keys the kit keeps for itself, through the code both backends share:
// F9 switches the sound and says so, F12 saves the window picture as an
// opaque PNG that is never written over another file.
#include "files.h"
#include "platform.h"
#include "support.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

class DesktopKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screenshot names are local times: the tests read them in UTC.
        const char* zone = std::getenv("TZ");
        savedZone_ = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
        setTimeZone("UTC0");
        freshKit();
    }
    void TearDown() override {
        setTimeZone(savedZone_ ? savedZone_->c_str() : nullptr);
        headlessReset();
    }
    ScratchFolder folder_;
    std::optional<std::string> savedZone_;
};

// The overlay lines the keys logged, without their prefix.
std::vector<std::string> overlays() {
    std::vector<std::string> texts;
    for (const std::string& line : headlessLogLines("overlay ")) {
        texts.push_back(line.substr(8));
    }
    return texts;
}

// A picture with every colour channel busy and junk in the unused top byte,
// which the window never holds but a PNG must never take for alpha.
void paintWindow() {
    KitImage& window = kitWindow();
    for (int y = 0; y < window.Height; ++y) {
        for (int x = 0; x < window.Width; ++x) {
            const uint32_t word = static_cast<uint32_t>((x * 7 + y * 13) & 0xff) << 16 |
                                  static_cast<uint32_t>((x ^ y) & 0xff) << 8 |
                                  static_cast<uint32_t>((x + 3 * y) & 0xff);
            window.Pixels[static_cast<size_t>(y) * window.Width + x] =
                word | (x % 3 == 0 ? 0x7f000000u : 0u);
        }
    }
}

TEST_F(DesktopKeysTest, SoundKeySwitchesOffAndOnAgain) {
    EXPECT_TRUE(headlessSoundOn());
    headlessPressSoundKey();
    EXPECT_FALSE(headlessSoundOn());
    headlessPressSoundKey();
    EXPECT_TRUE(headlessSoundOn());
    EXPECT_EQ(headlessLogLines("sound "), (std::vector<std::string>{"sound off", "sound on"}));
    EXPECT_EQ(overlays(),
              (std::vector<std::string>{"声音：关（按 F9 打开）", "声音：开（按 F9 关闭）"}));
    // A new process starts with the sound on, whatever the last one left.
    headlessPressSoundKey();
    headlessReset();
    headlessPressSoundKey();
    EXPECT_EQ(headlessLogLines("sound "), (std::vector<std::string>{"sound off"}));
}

TEST_F(DesktopKeysTest, ScreenshotIsTheWindowPictureOpaque) {
    paintWindow();
    headlessSetCalendarSeconds(1714594507); // 2024-05-01 20:15:07 UTC
    headlessPressScreenshotKey();
    const std::string name = "Screenshots/Tolvane-Ultimate_2024-05-01_20-15-07.png";
    ASSERT_EQ(overlays(), std::vector<std::string>{"截图已保存：" + name});

    // 8-bit RGB: colour type 2 in the header, so no viewer sees alpha.
    const std::string bytes = readFile(name);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 2);

    KitImage shot;
    ASSERT_TRUE(kitLoadImage(shot, name.c_str(), 0, 0));
    const KitImage& window = kitWindow();
    ASSERT_EQ(shot.Width, window.Width);
    ASSERT_EQ(shot.Height, window.Height);
    size_t differ = 0;
    for (size_t i = 0; i < window.Pixels.size(); ++i) {
        differ += shot.Pixels[i] != ((window.Pixels[i] & 0xffffffu) | 0xff000000u) ? 1 : 0;
    }
    EXPECT_EQ(differ, 0u);
}

TEST_F(DesktopKeysTest, ScreenshotsNeverOverwrite) {
    paintWindow();
    headlessSetCalendarSeconds(1714594507);
    fs::create_directory("Screenshots");
    const std::string taken = "Screenshots/Tolvane-Ultimate_2024-05-01_20-15-07.png";
    std::ofstream(taken) << "the player's own file";
    for (int press = 0; press < 2; ++press) {
        headlessPressScreenshotKey();
    }
    EXPECT_EQ(readFile(taken), "the player's own file");
    EXPECT_EQ(overlays(),
              (std::vector<std::string>{
                  "截图已保存：Screenshots/Tolvane-Ultimate_2024-05-01_20-15-07_2.png",
                  "截图已保存：Screenshots/Tolvane-Ultimate_2024-05-01_20-15-07_3.png"}));
    // The next second starts its names again.
    headlessSetCalendarSeconds(1714594508);
    headlessPressScreenshotKey();
    EXPECT_TRUE(fs::exists("Screenshots/Tolvane-Ultimate_2024-05-01_20-15-08.png"));
}

TEST_F(DesktopKeysTest, ScreenshotFailuresAreSaidAndLeaveNothing) {
    // Where the folder should be, a file stands.
    std::ofstream("Screenshots") << "not a folder";
    headlessPressScreenshotKey();
    EXPECT_EQ(overlays(), std::vector<std::string>{"截图失败：Screenshots: not a folder"});
    EXPECT_EQ(readFile("Screenshots"), "not a folder");
    fs::remove("Screenshots");

    // No window yet: nothing to save, and no folder made for it.
    headlessReset();
    headlessPressScreenshotKey();
    EXPECT_EQ(overlays(),
              std::vector<std::string>{"截图失败：Screenshots: there is no picture to save"});
    EXPECT_FALSE(fs::exists("Screenshots"));
}

} // namespace
