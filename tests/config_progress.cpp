// Saved progress: the save from the menu, which ends the process, and the
// load at every game start.
#include "config_scratch.h"

namespace {

using ConfigProgress = ConfigScratch;

const char* const ProgressFiles[] = {"User_CherryBomb.ini", "User_KillNumber.ini", "User_Life.ini",
                                     "User_PeaClass.ini", "User_Sun.ini"};

// Runs saveAndQuit and gives the exit code it ended with.
int saveAndQuitExitCode() {
    try {
        saveAndQuit();
    } catch (const KitExited& exited) {
        return exited.Code;
    }
    return -1;
}

void setLiveProgress() {
    Sun = 123;
    KillNumber = 45;
    PeaClass = 2;
    CherryBombCount = 3;
    Life = 4;
}

TEST_F(ConfigProgress, SaveOnYesWritesAllFiveAndLoadBringsThemBack) {
    setLiveProgress();
    headlessPushAnswer(true);
    headlessPushAnswer(false); // the confirmation's answer is not used
    EXPECT_EQ(saveAndQuitExitCode(), 0);

    EXPECT_EQ(readFile("User_Sun.ini"), "123");
    EXPECT_EQ(readFile("User_KillNumber.ini"), "45");
    EXPECT_EQ(readFile("User_PeaClass.ini"), "2");
    EXPECT_EQ(readFile("User_CherryBomb.ini"), "3");
    EXPECT_EQ(readFile("User_Life.ini"), "4");
    EXPECT_EQ(folderEntries(),
              std::vector<std::string>(std::begin(ProgressFiles), std::end(ProgressFiles)));

    const std::vector<std::string>& log = headlessLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("是否存档"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("存档成功！"), std::string::npos) << log[1];
    EXPECT_EQ(log[2], "exit 0");

    loadProgress();
    EXPECT_EQ(SavedSun, 123);
    EXPECT_EQ(SavedKillNumber, 45);
    EXPECT_EQ(SavedPeaClass, 2);
    EXPECT_EQ(SavedCherryBombCount, 3);
    EXPECT_EQ(SavedLife, 4);
    EXPECT_TRUE(takeProgressProblems().empty());
}

TEST_F(ConfigProgress, SaveOnNoWritesNothing) {
    setLiveProgress();
    writeFile("User_Sun.ini", "9");
    headlessPushAnswer(false);
    EXPECT_EQ(saveAndQuitExitCode(), 0);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"User_Sun.ini"});
    EXPECT_EQ(readFile("User_Sun.ini"), "9");
    EXPECT_EQ(headlessLog().back(), "exit 0");
    EXPECT_EQ(headlessLog().size(), 2u);
}

TEST_F(ConfigProgress, FailedSaveNamesTheFileInsteadOfClaimingSuccess) {
    setLiveProgress();
    std::filesystem::create_directory("User_Life.ini"); // cannot be replaced by a file
    headlessPushAnswer(true);
    EXPECT_EQ(saveAndQuitExitCode(), 0);

    EXPECT_EQ(readFile("User_Sun.ini"), "123");
    EXPECT_TRUE(std::filesystem::is_directory("User_Life.ini"));
    const std::vector<std::string> notices = headlessLogLines("notice ");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("User_Life.ini"), std::string::npos) << notices[0];
    EXPECT_EQ(notices[0].find("User_Sun.ini"), std::string::npos) << notices[0];
    for (const std::string& line : headlessLog()) {
        EXPECT_EQ(line.find("存档成功"), std::string::npos) << line;
    }
    EXPECT_EQ(headlessLog().back(), "exit 0");
}

TEST_F(ConfigProgress, FirstRunLoadsZerosQuietly) {
    SavedSun = SavedKillNumber = SavedPeaClass = SavedCherryBombCount = SavedLife = 8;
    loadProgress();
    EXPECT_EQ(SavedSun, 0);
    EXPECT_EQ(SavedKillNumber, 0);
    EXPECT_EQ(SavedPeaClass, 0);
    EXPECT_EQ(SavedCherryBombCount, 0);
    EXPECT_EQ(SavedLife, 0);
    EXPECT_TRUE(takeProgressProblems().empty());
    EXPECT_TRUE(folderEntries().empty()) << "a load never creates a file";
}

// A save that cannot be read back is the player's to see, and stays exactly as
// it is on disk.
TEST_F(ConfigProgress, BrokenFilesAreReportedAndLeftAlone) {
    writeFile("User_KillNumber.ini", "45");
    writeFile("User_Sun.ini", "sunny");
    writeFile("User_PeaClass.ini", "");
    writeFile("User_CherryBomb.ini", "3\r\n");
    // User_Life.ini is missing from an otherwise present save.
    loadProgress();
    EXPECT_EQ(SavedKillNumber, 45);
    EXPECT_EQ(SavedSun, 0);
    EXPECT_EQ(SavedPeaClass, 0);
    EXPECT_EQ(SavedCherryBombCount, 3);
    EXPECT_EQ(SavedLife, 0);

    const std::vector<std::string> problems = takeProgressProblems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("User_Sun.ini 已损坏（“sunny”"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("User_PeaClass.ini 是空的"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("User_Life.ini 不存在"), std::string::npos) << problems[2];

    EXPECT_EQ(readFile("User_Sun.ini"), "sunny");
    EXPECT_EQ(readFile("User_PeaClass.ini"), "");
    EXPECT_FALSE(std::filesystem::exists("User_Life.ini"));
}

} // namespace
