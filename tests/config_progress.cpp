// Saved progress: the save from the menu (which ends the process only when
// it worked), the load at every game start with its prompt, and the recovery
// of an interrupted save at start-up.
#include "config_scratch.h"

namespace {

using ConfigProgress = ConfigScratch;

const std::vector<std::string> ProgressFiles = {"User_CherryBomb.ini", "User_KillNumber.ini",
                                                "User_Life.ini", "User_PeaClass.ini",
                                                "User_Sun.ini"};

// Runs saveAndQuit: the exit code it ended with, or -1 when it returned.
int saveAndQuitExitCode() {
    try {
        saveAndQuit();
    } catch (const KitExited& exited) {
        return exited.Code;
    }
    return -1;
}

void setLiveProgress() {
    setLiveSet({123, 45, 2, 3, 4});
}

// The five files' contents, in the order of ProgressFiles; "-" for a missing
// file.
std::vector<std::string> progressContents() {
    std::vector<std::string> contents;
    for (const std::string& path : ProgressFiles) {
        contents.push_back(std::filesystem::exists(path) ? readFile(path) : "-");
    }
    return contents;
}

const std::vector<std::string> OldSet = {"1", "10", "5", "1", "50"};
const std::vector<std::string> NewSet = {"3", "45", "4", "2", "123"};

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

void writeOldSet() {
    ASSERT_TRUE(writeSavedSet({50, 10, 1, 1, 5}));
}

TEST_F(ConfigProgress, SaveOnYesWritesAllFiveAndLoadBringsThemBack) {
    setLiveProgress();
    headlessPushAnswer(true);
    headlessPushAnswer(false); // the confirmation's answer is not used
    EXPECT_EQ(saveAndQuitExitCode(), 0);

    EXPECT_EQ(progressContents(), NewSet);
    EXPECT_EQ(folderEntries(), ProgressFiles) << "no journal or temporary is left";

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

// A save that cannot be made is named, changes no file, and hands the game
// back: from the menu, or, after the window's close button, wherever the
// game was.
TEST_F(ConfigProgress, FailedSaveNamesTheFileAndKeepsTheGame) {
    writeOldSet();
    std::filesystem::remove("User_Life.ini");
    std::filesystem::create_directory("User_Life.ini"); // cannot be replaced by a file
    setLiveProgress();
    for (bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "menu");
        headlessClearLog();
        headlessPushAnswer(true);
        if (byCloseButton) {
            kitSetCloseHandler(saveAndQuit);
            headlessCloseWindow(); // returns: the game goes on
            kitSetCloseHandler(nullptr);
        } else {
            EXPECT_EQ(saveAndQuitExitCode(), -1);
        }
        const std::vector<std::string> notices = headlessLogLines("notice ");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("User_Life.ini（同名的文件夹挡住了它）"), std::string::npos)
            << notices[0];
        EXPECT_NE(notices[0].find("五个存档文件都保留了原来的内容"), std::string::npos);
        EXPECT_NE(notices[0].find("游戏继续"), std::string::npos);
        for (const std::string& line : headlessLog()) {
            EXPECT_EQ(line.find("存档成功"), std::string::npos) << line;
            EXPECT_EQ(line.find("exit"), std::string::npos) << line;
        }
        EXPECT_EQ(readFile("User_Sun.ini"), "50") << "the set stays whole: nothing is written";
        EXPECT_TRUE(std::filesystem::is_directory("User_Life.ini"));
        EXPECT_EQ(folderEntries(), ProgressFiles);
        EXPECT_EQ(Sun, 123);
        EXPECT_EQ(Life, 4);
    }
}

// Read-only folders and file size limits are POSIX ways to make a save fail.
// A folder the player may not write to, or a disk that takes no more: the
// old set stays whole, nothing is left behind, and the game goes on.
TEST_F(ConfigProgress, ReadOnlyOrFullFolderKeepsTheOldSetAndTheGame) {
    if (!childrenFork() || !readOnlyFoldersHold()) {
        GTEST_SKIP() << "no forked children or read-only folders here";
    }
    struct Case {
        const char* Name;
        bool ReadOnlyFolder;
        std::function<void()> Limit; // in the child, before the save
        const char* Reason;
    };
    const Case cases[] = {
        {"read-only folder", true, [] {}, "没有写入权限"},
        {"file size limit", false, [] { limitFileSize(1); }, "超出了允许的文件大小"},
        {"full disk", false,
         [] {
             FileSteps = FileStepPlan{};
             FileSteps.FailAt = 6; // the second file's write
             FileSteps.Error = ENOSPC;
         },
         "磁盘空间不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        writeOldSet();
        setLiveProgress();
        if (c.ReadOnlyFolder) {
            lockFolder(".");
        }
        EXPECT_TRUE(runInChild(
            [&c] {
                c.Limit();
                headlessPushAnswer(true);
                const bool returned = saveAndQuitExitCode() == -1;
                const std::vector<std::string> notices = headlessLogLines("notice ");
                return returned && notices.size() == 1 &&
                       notices[0].find(c.Reason) != std::string::npos && Sun == 123;
            },
            c.ReadOnlyFolder));
        unlockFolder(".");
        EXPECT_EQ(progressContents(), OldSet);
        EXPECT_EQ(folderEntries(), ProgressFiles);
    }
}

// From the menu: a save into a read-only folder is named, the menu goes on
// (it waits for the next click), and a second try once the folder can be
// written to saves and ends the game.
class MenuSave : public GameTest {};

TEST_F(MenuSave, FailedSaveReturnsToTheMenuAndCanBeTriedAgain) {
    if (!childrenFork() || !readOnlyFoldersHold()) {
        GTEST_SKIP() << "no forked children or read-only folders here";
    }
    writeOldSet();
    Sun = 777;
    lockFolder(".");
    EXPECT_TRUE(runInChild(
        [] {
            clickAt(MenuSaveRegion.X0, MenuSaveRegion.Y0);
            headlessPushAnswer(true);
            const int code = runUntilStopped([] { runMainMenu(); });
            const std::vector<std::string> log = headlessLog();
            const bool named =
                headlessLogLines("notice ").size() == 1 &&
                headlessLogLines("notice ")[0].find("没有写入权限") != std::string::npos;
            return code == -1 && named && log.back() == "flush" && Sun == 777;
        },
        true));
    unlockFolder(".");
    EXPECT_EQ(progressContents(), OldSet);

    clickAt(MenuSaveRegion.X0, MenuSaveRegion.Y0);
    headlessPushAnswer(true);
    headlessPushAnswer(true);
    EXPECT_EQ(runUntilStopped([] { runMainMenu(); }), 0);
    EXPECT_EQ(readFile("User_Sun.ini"), "777");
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
    writeFile("User_CherryBomb.ini", "99999999999");
    writeFile("User_Life.ini", LineBeyondEndErrorText); // reads like "empty", but is not
    loadProgress();
    EXPECT_EQ(SavedKillNumber, 45);
    EXPECT_EQ(SavedSun, 0);
    EXPECT_EQ(SavedPeaClass, 0);
    EXPECT_EQ(SavedCherryBombCount, 0);
    EXPECT_EQ(SavedLife, 0);

    EXPECT_EQ(takeProgressProblems(),
              (std::vector<std::string>{
                  "存档文件 User_Sun.ini 已损坏（“sunny” 不是有效的整数），读取存档时保留当前的"
                  "阳光；文件未作改动。",
                  "存档文件 User_PeaClass.ini 是空的，读取存档时保留当前的射手等级；文件未作改动。",
                  "存档文件 User_CherryBomb.ini 已损坏（“99999999999” "
                  "超出了整数的范围），读取存档时保留当前的樱桃炸弹数；文件未作改动。",
                  "存档文件 User_Life.ini 已损坏（“Error 3: 行数超出文件长度。” "
                  "不是有效的整数），读取存档时保留当前的生命；文件未作改动。"}));

    EXPECT_EQ(readFile("User_Sun.ini"), "sunny");
    EXPECT_EQ(readFile("User_PeaClass.ini"), "");
}

// The load table: each progress file in each shape a player's folder may
// hold, with the other four saved well, answered Yes and No. What the world
// holds afterwards, whether the game asked at all, and whether the notice
// before the question named the file.
class ProgressLoadTable : public GameTest {};

TEST_F(ProgressLoadTable, EachFileInEachShape) {
    watchdog(60); // a pipe or an endless file must not stall the start
    struct Shape {
        const char* Name;
        std::function<void(const char*)> Make;
        bool Broken; // has no saved value: every file then acts as in Broken below
    };
    std::vector<Shape> shapes = {
        {"missing", [](const char* path) { std::filesystem::remove(path); }, true},
        {"empty", [](const char* path) { writeFile(path, ""); }, true},
        {"text", [](const char* path) { writeFile(path, "lots"); }, true},
        {"beyond 32 bits", [](const char* path) { writeFile(path, "4294967296"); }, true},
        {"folder",
         [](const char* path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         true},
        {"negative", [](const char* path) { writeFile(path, "-7"); }, false},
        {"zero", [](const char* path) { writeFile(path, "0"); }, false},
    };
    if (oddFilesCanBeMade()) {
        shapes.push_back({"named pipe",
                          [](const char* path) {
                              std::filesystem::remove(path);
                              ASSERT_TRUE(makeNamedPipe(path));
                          },
                          true});
        shapes.push_back({"link to /dev/zero",
                          [](const char* path) {
                              std::filesystem::remove(path);
                              ASSERT_TRUE(makeSymbolicLink("/dev/zero", path));
                          },
                          true});
    }
    // The world before the load: the shipped settings' start values.
    struct World {
        int32_t Sun, Kills, Class, Bombs, Life;
        bool operator==(const World&) const = default;
    };
    const World before{200, 0, 0, 0, 5};
    struct Row {
        const char* File;
        // Broken: the game asks (unless it is the kill count) and Yes takes
        // the four other values.
        bool AskedWhenBroken;
        World YesWhenBroken;
        // A number that is read: negative (-7) and zero.
        bool NamedNegative, AskedNegative;
        World YesNegative;
        bool NamedZero, AskedZero;
        World YesZero;
    };
    const Row rows[] = {
        {"User_Sun.ini",
         true,
         {200, 45, 2, 3, 4},
         true,
         true,
         {200, 45, 2, 3, 4},
         false,
         true,
         {0, 45, 2, 3, 4}},
        {"User_KillNumber.ini",
         false,
         before,
         false,
         true,
         {123, -7, 2, 3, 4},
         false,
         false,
         before},
        {"User_PeaClass.ini",
         true,
         {123, 45, 0, 3, 4},
         false,
         true,
         {123, 45, 0, 3, 4},
         false,
         true,
         {123, 45, 0, 3, 4}},
        {"User_CherryBomb.ini",
         true,
         {123, 45, 2, 0, 4},
         false,
         true,
         {123, 45, 2, -7, 4},
         false,
         true,
         {123, 45, 2, 0, 4}},
        {"User_Life.ini",
         true,
         {123, 45, 2, 3, 5},
         true,
         true,
         {123, 45, 2, 3, 5},
         true,
         true,
         {123, 45, 2, 3, 5}},
    };
    for (const Row& row : rows) {
        for (const Shape& shape : shapes) {
            for (bool yes : {true, false}) {
                SCOPED_TRACE(std::string(row.File) + " " + shape.Name + (yes ? " Yes" : " No"));
                resetWorld();
                freshKit();
                for (const std::string& path : ProgressFiles) {
                    std::filesystem::remove(path);
                }
                setLiveProgress();
                std::string failure;
                ASSERT_TRUE(saveProgress(&failure)) << failure;
                resetWorld();
                shape.Make(row.File);

                const bool negative = std::string(shape.Name) == "negative";
                const bool asked = shape.Broken ? row.AskedWhenBroken
                                   : negative   ? row.AskedNegative
                                                : row.AskedZero;
                const bool named = shape.Broken || (negative ? row.NamedNegative : row.NamedZero);
                const World afterYes = shape.Broken ? row.YesWhenBroken
                                       : negative   ? row.YesNegative
                                                    : row.YesZero;
                if (asked) {
                    headlessPushAnswer(yes);
                }
                startGame();

                EXPECT_EQ(headlessLogLines("ask ").size(), asked ? 1u : 0u);
                const World now{Sun, KillNumber, PeaClass, CherryBombCount, Life};
                EXPECT_EQ(now, yes && asked ? afterYes : before)
                    << now.Sun << " " << now.Kills << " " << now.Class << " " << now.Bombs << " "
                    << now.Life;
                const std::vector<std::string> notices = headlessLogLines("notice ");
                EXPECT_EQ(notices.size(), named ? 1u : 0u);
                if (named && !notices.empty()) {
                    EXPECT_NE(notices[0].find(row.File), std::string::npos) << notices[0];
                    for (const std::string& path : ProgressFiles) {
                        if (path != row.File) {
                            EXPECT_EQ(notices[0].find(path), std::string::npos) << notices[0];
                        }
                    }
                }
                std::filesystem::remove_all(row.File);
            }
        }
    }
    watchdog(0);
}

// A save interrupted after its journal was in place is completed at the next
// start, and whatever an interrupted save left behind goes; nothing else in
// the folder is touched.
TEST_F(ConfigProgress, RecoveryCompletesTheJournalAndSweepsTemporaries) {
    writeOldSet();
    const std::string journal = "Tolvane-Ultimate progress\n"
                                "User_Sun.ini 123\n"
                                "User_KillNumber.ini 45\n"
                                "User_PeaClass.ini 2\n"
                                "User_CherryBomb.ini 3\n"
                                "User_Life.ini 4\n"
                                "end\n";
    writeFile("User_Progress.journal", journal);
    writeFile(".User_Sun.ini.a1B2c3", "123");
    writeFile(".User_Progress.journal.Zz9Yy8", "Tolvane");
    const std::vector<std::string> kept = {".User_Sun.ini.toolong1", ".User_Sun.ini.ab-cd!",
                                           ".Config.ini.a1B2c3", "notes.txt"};
    for (const std::string& name : kept) {
        writeFile(name, "mine");
    }
    recoverProgressSave();
    EXPECT_EQ(progressContents(), NewSet);
    std::vector<std::string> expected = ProgressFiles;
    expected.insert(expected.end(), kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(), expected);
    EXPECT_TRUE(takeProgressProblems().empty());

    // A journal cut short or changed describes no save: it goes, and the
    // files stay as they are.
    for (const std::string& broken : {journal.substr(0, journal.size() - 4), journal + "extra\n",
                                      std::string("Tolvane-Ultimate progress\nUser_Sun.ini 9\n"),
                                      replaceFirst(journal, "Sun.ini 123", "Sun.ini 0123"),
                                      replaceFirst(journal, "Life.ini 4", "Life.ini 4 ")}) {
        writeOldSet();
        writeFile("User_Progress.journal", broken);
        recoverProgressSave();
        EXPECT_EQ(progressContents(), OldSet);
        EXPECT_FALSE(std::filesystem::exists("User_Progress.journal"));
        const std::vector<std::string> problems = takeProgressProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("User_Progress.journal 已损坏"), std::string::npos);
    }
}

// A journal that cannot be completed (the folder became read-only) stays, is
// named, and is what the load reads, so no game ever sees a mixed set.
TEST_F(ConfigProgress, UncompletedJournalIsWhatTheLoadReads) {
    if (!readOnlyFoldersHold()) {
        GTEST_SKIP() << "a read-only folder does not stop writing here";
    }
    // The first step whose failure leaves a journal: the first replacement.
    std::string failure;
    for (int32_t step = 1; failure.find("下次启动游戏时会补完") == std::string::npos; ++step) {
        ASSERT_LT(step, 100);
        writeOldSet();
        setLiveProgress();
        FileSteps = FileStepPlan{};
        FileSteps.FailAt = step;
        failure.clear();
        saveProgress(&failure);
    }
    FileSteps = FileStepPlan{};
    EXPECT_TRUE(std::filesystem::exists("User_Progress.journal"));

    lockFolder(".");
    EXPECT_TRUE(runUnprivileged([] {
        recoverProgressSave();
        loadProgress();
        const std::vector<std::string> problems = takeProgressProblems();
        return problems.size() == 1 && problems[0].find("还没有补完") != std::string::npos &&
               SavedSun == 123 && SavedKillNumber == 45 && SavedPeaClass == 2 &&
               SavedCherryBombCount == 3 && SavedLife == 4;
    }));
    unlockFolder(".");
    recoverProgressSave();
    EXPECT_EQ(progressContents(), NewSet);
    EXPECT_EQ(folderEntries(), ProgressFiles);
}

} // namespace
