// The settings file: the start-up read, its fallbacks for unusable lines, the
// reload and the developer mode.
#include "config_scratch.h"

#include <map>

namespace {

using ConfigSettings = ConfigScratch;

struct Expected {
    int32_t Line;
    int32_t* Value;
    int32_t Shipped; // what the game's own Config.ini holds
    int32_t Custom;  // a player's different but valid choice
};

const Expected Lines[] = {
    {2, &WindowHeight, 700, 768},
    {3, &WindowWidth, 1000, 1024},
    {4, &RowSpan, 500, 480},
    {5, &FrameDelay, 20, 15},
    {6, &KillsPerCherryBomb, 30, 25},
    {7, &Life, 5, 3},
    {8, &Sun, 200, 150},
    {9, &CommonCap, 3, 4},
    {10, &LuZhangCap, 2, 3},
    {11, &SCCap, 1, 2},
    {21, &KillNumber, 0, 7},
    {22, &CommonSpeed, 5, 6},
    {23, &LuZhangSpeed, 4, 5},
    {24, &SCSpeed, 6, 7},
    {25, &ShooterStepSetting, 10, 12},
    {26, &PeaSpeed, 8, 9},
    {31, &CommonHP, 100, 120},
    {32, &LuZhangHP, 200, 220},
    {33, &SCHP, 300, 320},
};

// A Config.ini of 33 lines with the custom values, a note after each number,
// notes on the unread lines, and `changes` put in place of whole lines.
std::string settingsText(const std::map<int32_t, std::string>& changes = {},
                         const char* lineEnd = "\n", int32_t lines = 33) {
    std::map<int32_t, std::string> text;
    for (int32_t line = 1; line <= lines; ++line) {
        text[line] = "note " + std::to_string(line) + ": 999";
    }
    for (const Expected& e : Lines) {
        text[e.Line] = "  " + std::to_string(e.Custom) + "   a note after the number";
    }
    for (const auto& [line, replacement] : changes) {
        text[line] = replacement;
    }
    std::string file;
    for (int32_t line = 1; line <= lines; ++line) {
        file += text[line] + lineEnd;
    }
    return file;
}

TEST_F(ConfigSettings, ShippedFileGivesTheShippedValues) {
    std::filesystem::copy_file(TOLVANE_SOURCE_DIR "/game/Config.ini", "Config.ini");
    readSettings();
    for (const Expected& e : Lines) {
        EXPECT_EQ(*e.Value, e.Shipped) << "line " << e.Line;
    }
    EXPECT_EQ(ShooterStep, 0) << "the start-up read leaves ShooterStep to its caller";
    EXPECT_TRUE(takeSettingsProblems().empty());
}

TEST_F(ConfigSettings, ReadsEveryLineWithNotesAndEitherLineEnd) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
        writeFile("Config.ini", settingsText({}, lineEnd));
        readSettings();
        for (const Expected& e : Lines) {
            EXPECT_EQ(*e.Value, e.Custom) << "line " << e.Line;
        }
        EXPECT_TRUE(takeSettingsProblems().empty());
    }
}

// One unusable line takes its shipped value and is reported once, naming the
// file, the line, the setting and the value used; every other line still
// reads. Values on the bounds are accepted silently.
TEST_F(ConfigSettings, UnusableLineTakesItsShippedValue) {
    struct Case {
        int32_t Line;
        std::string Text;
        bool Usable;
        const char* Mentions; // part of the message besides the line and value
    };
    const Case cases[] = {
        {3, "abc", false, "“abc” 不是有效的整数"},
        {26, "99999999999", false, "不是有效的整数"},
        {31, "", false, "是空的"},
        {2, "672", false, "小于最小值 673"},
        {2, "4097", false, "大于最大值 4096"},
        {3, "957", false, "窗口宽度"},
        {6, "0", false, "小于最小值 1"},
        {5, "-1", false, "每帧间隔毫秒数"},
        {7, "0", false, "初始生命"},
        {8, "-1", false, "初始阳光"},
        {9, "-1", false, "普通僵尸上限"},
        {21, "-2", false, "初始击杀数"},
        {22, "-5", false, "普通僵尸速度"},
        {25, "-10", false, "射手步长"},
        {4, "-500", false, "僵尸行距"},
        {33, "-300", false, "SC 僵尸生命值"},
        {2, "673", true, ""},
        {3, "958", true, ""},
        {3, "4096", true, ""},
        {5, "0", true, ""},
        {6, "1", true, ""},
        {8, "0", true, ""},
        {31, "0", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.Line) + " \"" + c.Text + "\"");
        writeFile("Config.ini", settingsText({{c.Line, c.Text}}));
        readSettings();
        const std::vector<std::string> problems = takeSettingsProblems();
        for (const Expected& e : Lines) {
            if (e.Line != c.Line) {
                EXPECT_EQ(*e.Value, e.Custom) << "line " << e.Line;
            } else if (c.Usable) {
                EXPECT_EQ(*e.Value, std::stoi(c.Text));
            } else {
                EXPECT_EQ(*e.Value, e.Shipped);
                ASSERT_EQ(problems.size(), 1u);
                const std::string& message = problems[0];
                EXPECT_NE(message.find("Config.ini 第 " + std::to_string(c.Line) + " 行"),
                          std::string::npos)
                    << message;
                EXPECT_NE(message.find(c.Mentions), std::string::npos) << message;
                EXPECT_NE(message.find("已使用 " + std::to_string(e.Shipped) + "。"),
                          std::string::npos)
                    << message;
            }
        }
        if (c.Usable) {
            EXPECT_TRUE(problems.empty());
        }
    }
}

TEST_F(ConfigSettings, ShortFileLacksOnlyItsLastSetting) {
    writeFile("Config.ini", settingsText({}, "\n", 32));
    readSettings();
    EXPECT_EQ(SCHP, 300);
    EXPECT_EQ(LuZhangHP, 220);
    const std::vector<std::string> problems = takeSettingsProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Config.ini 只有 32 行，缺少第 33 行（SC 僵尸生命值），已使用 300。");
}

TEST_F(ConfigSettings, MissingFileIsOneProblemAndAllShippedValues) {
    readSettings();
    for (const Expected& e : Lines) {
        EXPECT_EQ(*e.Value, e.Shipped) << "line " << e.Line;
    }
    EXPECT_EQ(takeSettingsProblems(),
              std::vector<std::string>{"找不到 Config.ini，已使用默认设置。"});
    EXPECT_TRUE(takeSettingsProblems().empty()) << "problems are handed out once";
}

// The file is opened for reading and writing, so a read-only one cannot be
// used; the player is told why rather than that it is missing.
TEST_F(ConfigSettings, ReadOnlyFileIsNamedAsSuch) {
    writeFile("Config.ini", settingsText());
    chmod("Config.ini", 0444);
    EXPECT_TRUE(runUnprivileged([] {
        readSettings();
        return WindowWidth == 1000 &&
               takeSettingsProblems() ==
                   std::vector<std::string>{
                       "Config.ini 无法以读写方式打开（是否为只读文件？），已使用默认设置。"};
    }));
}

TEST_F(ConfigSettings, ReloadKeepsKillNumberAndRefreshesShooterStep) {
    writeFile("Config.ini", settingsText());
    readSettings();
    KillNumber = 99;
    Sun = 3;
    Life = 1;
    ShooterStep = 12;
    writeFile("Config.ini", settingsText({{8, "300"}, {21, "0"}, {25, "20"}, {7, "-4"}}));
    reloadSettings();
    EXPECT_EQ(KillNumber, 99);
    EXPECT_EQ(Sun, 300);
    EXPECT_EQ(ShooterStepSetting, 20);
    EXPECT_EQ(ShooterStep, 20);
    EXPECT_EQ(Life, 5) << "a bad line on reload falls back like at start-up";
    EXPECT_EQ(takeSettingsProblems().size(), 1u);
}

TEST_F(ConfigSettings, DeveloperModeEditsThenReloads) {
    writeFile("Config.ini", settingsText());
    readSettings();
    KillNumber = 42;
    // The player's edit, already on disk when the editor returns.
    writeFile("Config.ini", settingsText({{25, "30"}, {8, "1000"}}));
    headlessPushAnswer(false); // the hint's answer does not matter
    runDeveloperMode();

    const std::vector<std::string>& log = headlessLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("调试方法:\n 只可更改键值，不能更改行数顺序！"), std::string::npos);
    EXPECT_NE(log[0].find("游戏提示"), std::string::npos);
    EXPECT_EQ(log[1], "edit Config.ini");
    EXPECT_EQ(ShooterStep, 30);
    EXPECT_EQ(Sun, 1000);
    EXPECT_EQ(KillNumber, 42);
}

TEST_F(ConfigSettings, DeveloperModeShowsWhatTheReloadFoundWrong) {
    writeFile("Config.ini", settingsText({{3, "wide"}, {6, "0"}}));
    headlessPushAnswer(true);
    runDeveloperMode();
    const std::vector<std::string> notices = headlessLogLines("notice ");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(
        notices[0].find("Config.ini 第 3 行（窗口宽度）：“wide” 不是有效的整数，已使用 1000。\n"
                        "Config.ini 第 6 行"),
        std::string::npos)
        << notices[0];
    EXPECT_EQ(WindowWidth, 1000);
    EXPECT_TRUE(takeSettingsProblems().empty());
}

} // namespace
