// The player's preferences file: what a line may say, what a broken one
// leaves alone, and a choice that survives being written and read back.
#include "config_scratch.h"

namespace {

// Fixture for the tests below. They share one pattern: write a preferences file or set the Player
// globals, call readPreferences or writePreferences, then compare the globals, the queued problems
// and the file on disk.
class ConfigPreferences : public ConfigScratch {
protected:
    void SetUp() override {
        ConfigScratch::SetUp();
        // Problems queue up until taken, so this drops what earlier code left, and a test sees its
        // own alone.
        takePreferencesProblems();
    }
};

TEST_F(ConfigPreferences, ReadsEachLineAndNamesTheBrokenOnes) {
    struct Case {
        const char* Content;
        Language Expected;
        // Tells a chosen language from the default: "Language = zh" and the unusable "Language=fr"
        // both end in Chinese, but the first sets this to 1 and the second leaves it 0.
        uint8_t Chosen;
        std::vector<std::string> Problems;
    };
    const std::string Name = PreferencesPath;
    const Case cases[] = {
        {"Language=en\n", Language::English, 1, {}},
        {"# notes\n\n; more notes\r\n  Language = zh \r\n", Language::Chinese, 1, {}},
        {"Language=en", Language::English, 1, {}},
        // A broken line changes nothing, and the lines around it still count.
        {"Language=fr\n",
         Language::Chinese,
         0,
         {Name + " 第 1 行：“Language”的值“fr”不能用，保持默认。"}},
        {"Colour=blue\nLanguage=en\n",
         Language::English,
         1,
         {Name + " 第 1 行：不认识的名称“Colour”，已忽略。"}},
        {"Language en\nLanguage=en\n",
         Language::English,
         1,
         {Name + " 第 1 行：“Language en”不是“名称=值”的形式，已忽略。"}},
        // The first of two counts.
        {"Language=en\nLanguage=zh\n",
         Language::English,
         1,
         {Name + " 第 2 行：“Language”已在前面给出，这一行已忽略。"}},
        {"", Language::Chinese, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Content);
        // The globals outlive a row; without this, English from one row could pass for the result
        // of the next.
        clearWorld();
        writeFile(PreferencesPath, c.Content);
        readPreferences();
        EXPECT_EQ(PlayerLanguage, c.Expected);
        EXPECT_EQ(LanguageChosen, c.Chosen);
        // Told in the language in force when they are shown: here the
        // game's first one, whatever the file chose.
        PlayerLanguage = Language::Chinese;
        EXPECT_EQ(takePreferencesProblems(), c.Problems);
    }
}

TEST_F(ConfigPreferences, FullscreenIsOnOrOffAndWrittenOnlyWhenOn) {
    struct Case {
        const char* Content;
        uint8_t Expected;
        // Separates a valid "off" from a rejected value: both leave fullscreen at 0, but "yes",
        // "ON" and an empty value add one problem. Matching is case-sensitive.
        size_t Problems;
    };
    const Case cases[] = {
        {"Fullscreen=on\n", 1, 0}, {"Fullscreen = off\n", 0, 0}, {"Fullscreen=yes\n", 0, 1},
        {"Fullscreen=ON\n", 0, 1}, {"Fullscreen=\n", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Content);
        clearWorld();
        writeFile(PreferencesPath, c.Content);
        readPreferences();
        EXPECT_EQ(PlayerFullscreen, c.Expected);
        EXPECT_EQ(takePreferencesProblems().size(), c.Problems);
    }

    std::string failure;
    clearWorld();
    ASSERT_TRUE(writePreferences(&failure)) << failure;
    // The last row left "Fullscreen=" on disk, so the missing name also shows that the write
    // replaced the old content.
    EXPECT_EQ(readFile(PreferencesPath).find("Fullscreen"), std::string::npos);
    PlayerFullscreen = 1;
    ASSERT_TRUE(writePreferences(&failure)) << failure;
    // Clears the 1 set above, so that the 1 checked below can come from the file alone.
    clearWorld();
    readPreferences();
    EXPECT_EQ(PlayerFullscreen, 1);
}

// A level is 0 to 100 in steps of ten; anything else is named and the
// level stays full, the other lines still count, and a full level is left
// out of the file.
TEST_F(ConfigPreferences, VolumesAreStepsOfTenAndABrokenOneIsNamed) {
    struct Case {
        const char* Content;
        int32_t Music, Effects;
        std::vector<std::string> Problems;
    };
    const std::string Name = PreferencesPath;
    // The rejected values fail in different ways: 120 and -10 are out of range, 55 is off the
    // step, and the twenty-digit number exceeds even 64 bits, so it must be refused rather than
    // wrapped into range.
    const Case cases[] = {
        {"MusicVolume=0\nEffectsVolume=70\n", 0, 70, {}},
        {"MusicVolume = 100\n", 100, 100, {}},
        {"MusicVolume=120\nEffectsVolume=30\n",
         100,
         30,
         {Name + " 第 1 行：“MusicVolume”的值“120”不能用，保持默认。"}},
        {"EffectsVolume=-10\n",
         100,
         100,
         {Name + " 第 1 行：“EffectsVolume”的值“-10”不能用，保持默认。"}},
        {"MusicVolume=loud\n",
         100,
         100,
         {Name + " 第 1 行：“MusicVolume”的值“loud”不能用，保持默认。"}},
        {"MusicVolume=55\n",
         100,
         100,
         {Name + " 第 1 行：“MusicVolume”的值“55”不能用，保持默认。"}},
        {"MusicVolume=\n", 100, 100, {Name + " 第 1 行：“MusicVolume”的值“”不能用，保持默认。"}},
        {"MusicVolume=99999999999999999999\n",
         100,
         100,
         {Name + " 第 1 行：“MusicVolume”的值“99999999999999999999”不能用，保持默认。"}},
        {"Volume=50\nMusicVolume=50\n",
         50,
         100,
         {Name + " 第 1 行：不认识的名称“Volume”，已忽略。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Content);
        clearWorld();
        writeFile(PreferencesPath, c.Content);
        readPreferences();
        EXPECT_EQ(PlayerMusicVolume, c.Music);
        EXPECT_EQ(PlayerEffectsVolume, c.Effects);
        PlayerLanguage = Language::Chinese;
        EXPECT_EQ(takePreferencesProblems(), c.Problems);
    }

    std::string failure;
    clearWorld();
    // Music stays at its full 100, so one write shows both cases: EffectsVolume=40 is stored,
    // MusicVolume is omitted, and reading the omitted line back gives 100 again.
    PlayerEffectsVolume = 40;
    ASSERT_TRUE(writePreferences(&failure)) << failure;
    EXPECT_EQ(readFile(PreferencesPath).find("MusicVolume"), std::string::npos);
    EXPECT_NE(readFile(PreferencesPath).find("EffectsVolume=40\n"), std::string::npos);
    clearWorld();
    readPreferences();
    EXPECT_EQ(PlayerMusicVolume, 100);
    EXPECT_EQ(PlayerEffectsVolume, 40);
}

TEST_F(ConfigPreferences, AMissingFileIsNoProblemAndAFolderIsNamed) {
    readPreferences();
    EXPECT_TRUE(takePreferencesProblems().empty());
    EXPECT_EQ(PlayerLanguage, Language::Chinese);

    // A folder under the file's name exists but cannot be read as text, so unlike a missing file
    // it must be reported.
    std::filesystem::create_directory(PreferencesPath);
    readPreferences();
    const std::vector<std::string> problems = takePreferencesProblems();
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 tests for a prefix: the message must begin with the path, and its
    // remaining wording is left open.
    EXPECT_EQ(problems[0].rfind(PreferencesPath, 0), 0u) << problems[0];
    EXPECT_EQ(PlayerLanguage, Language::Chinese);
}

TEST_F(ConfigPreferences, AChoiceIsWrittenWholeAndReadBack) {
    std::string failure;
    // Nothing chosen: the file keeps no language, so the desktop's counts.
    ASSERT_TRUE(writePreferences(&failure)) << failure;
    EXPECT_EQ(readFile(PreferencesPath).find("Language"), std::string::npos);

    PlayerLanguage = Language::English;
    LanguageChosen = 1;
    ASSERT_TRUE(writePreferences(&failure)) << failure;
    // Listing the whole folder also catches a temporary file left behind by the write.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{PreferencesPath});
    clearWorld();
    readPreferences();
    EXPECT_EQ(PlayerLanguage, Language::English);
    EXPECT_EQ(LanguageChosen, 1);
    EXPECT_TRUE(takePreferencesProblems().empty());
}

TEST_F(ConfigPreferences, AFailedWriteKeepsTheOldFile) {
    writeFile(PreferencesPath, "Language=zh\n");
    PlayerLanguage = Language::English;
    LanguageChosen = 1;
    // Makes the first counted file step fail as if the disk were full. The live choice is English
    // while the file says zh, so the content check below can tell old from new.
    FileSteps = FileStepPlan{.FailAt = 1, .Error = ENOSPC};
    std::string failure;
    EXPECT_FALSE(writePreferences(&failure));
    // The plan is global, so it is reset before anything else touches files.
    FileSteps = FileStepPlan{};
    EXPECT_EQ(failure.rfind(PreferencesPath, 0), 0u) << failure;
    EXPECT_EQ(readFile(PreferencesPath), "Language=zh\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{PreferencesPath});
}

} // namespace
