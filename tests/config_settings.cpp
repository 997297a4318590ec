// The settings file: the start-up read, its fallbacks for unusable lines, the
// reload and the developer mode.
#include "config_expected_settings.h"
#include "config_scratch.h"

#include "world/tables.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

using ConfigSettings = ConfigScratch;

// A Config.ini of 33 lines with the custom values, a note after each number,
// notes on the unread lines, and `changes` put in place of whole lines.
std::string settingsText(const std::map<int32_t, std::string>& changes = {},
                         const char* lineEnd = "\n", int32_t lines = 33) {
    std::map<int32_t, std::string> text;
    for (int32_t line = 1; line <= lines; ++line) {
        text[line] = "note " + std::to_string(line) + ": 999";
    }
    for (const ExpectedSetting& e : ExpectedSettings) {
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
    for (const ExpectedSetting& e : ExpectedSettings) {
        EXPECT_EQ(*e.Value, e.Shipped) << "line " << e.Line;
    }
    EXPECT_EQ(ShooterStep, 0) << "the start-up read leaves ShooterStep to its caller";
    EXPECT_TRUE(takeSettingsProblems().empty());
}

TEST_F(ConfigSettings, ReadsEveryLineWithNotesAndEitherLineEnd) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
        writeFile("Config.ini", settingsText({}, lineEnd));
        readSettings();
        for (const ExpectedSetting& e : ExpectedSettings) {
            EXPECT_EQ(*e.Value, e.Custom) << "line " << e.Line;
        }
        EXPECT_TRUE(takeSettingsProblems().empty());
    }
}

// The settings matrix: every line the game reads, each spoilt in each way a
// player's file can be. An unusable line takes its shipped value and is named
// once (file, line, setting, value used); a usable one is taken silently; the
// other lines read as written.
TEST_F(ConfigSettings, EveryLineInEveryShape) {
    const int32_t NotANumber = INT32_MIN; // marks a variant that never reads as a number
    struct Variant {
        const char* Name;
        std::function<std::string(const ExpectedSetting&)> Text; // the line's new text
        int32_t Number;                                          // what it reads as, if anything
        bool CutsTheFile;                                        // the file ends before the line
    };
    const Variant variants[] = {
        {"missing", nullptr, NotANumber, true},
        {"empty", [](const ExpectedSetting&) { return std::string(); }, NotANumber, false},
        {"text", [](const ExpectedSetting&) { return std::string("many"); }, NotANumber, false},
        {"12abc", [](const ExpectedSetting&) { return std::string("12abc"); }, 12, false},
        {"negative", [](const ExpectedSetting&) { return std::string("-5"); }, -5, false},
        {"zero", [](const ExpectedSetting&) { return std::string("0"); }, 0, false},
        {"2147483648", [](const ExpectedSetting&) { return std::string("2147483648"); }, NotANumber,
         false},
        {"huge", [](const ExpectedSetting&) { return std::string(40, '9'); }, NotANumber, false},
        {"leading spaces",
         [](const ExpectedSetting& e) { return "   \t " + std::to_string(e.Custom) + " note"; }, 0,
         false},
        {"CR LF", [](const ExpectedSetting& e) { return std::to_string(e.Custom) + "\r"; }, 0,
         false},
    };
    for (const ExpectedSetting& e : ExpectedSettings) {
        for (const Variant& v : variants) {
            SCOPED_TRACE("line " + std::to_string(e.Line) + " " + v.Name);
            const bool custom =
                std::string(v.Name) == "leading spaces" || std::string(v.Name) == "CR LF";
            writeFile("Config.ini", v.CutsTheFile ? settingsText({}, "\n", e.Line - 1)
                                                  : settingsText({{e.Line, v.Text(e)}}));
            readSettings();
            const std::vector<std::string> problems = takeSettingsProblems();
            const int32_t number = custom ? e.Custom : v.Number;
            const bool usable = number != NotANumber && number >= e.Least && number <= e.Most;
            EXPECT_EQ(*e.Value, usable ? number : e.Shipped);

            const std::string line = std::to_string(e.Line);
            const auto named = std::find_if(problems.begin(), problems.end(), [&](const auto& p) {
                return p.find("第 " + line + " 行") != std::string::npos;
            });
            if (usable) {
                EXPECT_TRUE(problems.empty()) << problems[0];
            } else {
                ASSERT_NE(named, problems.end());
                EXPECT_NE(named->find("Config.ini"), std::string::npos) << *named;
                EXPECT_NE(named->find("已使用 " + std::to_string(e.Shipped) + "。"),
                          std::string::npos)
                    << *named;
                if (!v.CutsTheFile) {
                    EXPECT_EQ(problems.size(), 1u);
                }
            }
            // Every other line reads as written (the lines a cut removed aside).
            for (const ExpectedSetting& other : ExpectedSettings) {
                if (other.Line < e.Line || (other.Line > e.Line && !v.CutsTheFile)) {
                    EXPECT_EQ(*other.Value, other.Custom) << "line " << other.Line;
                }
            }
        }
    }
}

// The ranges are inclusive, and an out-of-range notice says the range.
TEST_F(ConfigSettings, RangesAreInclusiveAndNamedInTheNotice) {
    for (const ExpectedSetting& e : ExpectedSettings) {
        struct Probe {
            int64_t Value;
            bool Usable;
        };
        const Probe probes[] = {{int64_t{e.Least} - 1, false},
                                {e.Least, true},
                                {e.Most, true},
                                {int64_t{e.Most} + 1, false}};
        for (const Probe& probe : probes) {
            if (probe.Value > INT32_MAX) {
                continue; // beyond 32 bits: covered by the matrix
            }
            SCOPED_TRACE("line " + std::to_string(e.Line) + " " + std::to_string(probe.Value));
            writeFile("Config.ini", settingsText({{e.Line, std::to_string(probe.Value)}}));
            readSettings();
            const std::vector<std::string> problems = takeSettingsProblems();
            EXPECT_EQ(*e.Value, probe.Usable ? probe.Value : e.Shipped);
            if (probe.Usable) {
                EXPECT_TRUE(problems.empty());
                continue;
            }
            ASSERT_EQ(problems.size(), 1u);
            const std::string range =
                e.Most == NoMost
                    ? "至少为 " + std::to_string(e.Least)
                    : "应在 " + std::to_string(e.Least) + " 到 " + std::to_string(e.Most) + " 之间";
            EXPECT_NE(problems[0].find(std::to_string(probe.Value) + " 超出范围，" + range),
                      std::string::npos)
                << problems[0];
        }
    }
}

// The shipped file tells the player each range, on the setting's own line.
TEST_F(ConfigSettings, ShippedNotesStateEachRange) {
    std::ifstream shipped(TOLVANE_SOURCE_DIR "/game/Config.ini");
    std::vector<std::string> text(1);
    for (std::string line; std::getline(shipped, line);) {
        text.push_back(line);
    }
    ASSERT_EQ(text.size(), 34u) << "33 lines";
    for (const ExpectedSetting& e : ExpectedSettings) {
        const std::string range =
            e.Most == NoMost ? "(" + std::to_string(e.Least) + " or more"
                             : "(" + std::to_string(e.Least) + " to " + std::to_string(e.Most);
        EXPECT_NE(text[e.Line].find(range), std::string::npos) << text[e.Line];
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
    for (const ExpectedSetting& e : ExpectedSettings) {
        EXPECT_EQ(*e.Value, e.Shipped) << "line " << e.Line;
    }
    EXPECT_EQ(takeSettingsProblems(),
              std::vector<std::string>{"找不到 Config.ini，已使用默认设置。"});
    EXPECT_TRUE(takeSettingsProblems().empty()) << "problems are handed out once";
}

// A zombie kind's settings are named in their messages by the kind's own name,
// the one the almanac and the manual give it, whatever the line.
TEST_F(ConfigSettings, ZombieSettingsAreNamedAsTheKind) {
    struct KindLines {
        int32_t Line;
        const char* Setting;
    };
    const KindLines perKind[ZombieKindCount][3] = {
        {{9, "上限"}, {22, "速度"}, {31, "生命值"}},
        {{10, "上限"}, {23, "速度"}, {32, "生命值"}},
        {{11, "上限"}, {24, "速度"}, {33, "生命值"}},
    };
    std::map<int32_t, std::string> broken;
    for (const auto& lines : perKind) {
        for (const KindLines& l : lines) {
            broken[l.Line] = "many";
        }
    }
    writeFile("Config.ini", settingsText(broken));
    readSettings();
    const std::vector<std::string> problems = takeSettingsProblems();
    ASSERT_EQ(problems.size(), broken.size());
    for (int kind = 0; kind < ZombieKindCount; ++kind) {
        for (const KindLines& l : perKind[kind]) {
            const std::string named = "第 " + std::to_string(l.Line) + " 行（" +
                                      ZombieKinds[kind].DisplayName + l.Setting + "）";
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
                return p.starts_with("Config.ini " + named);
            })) << named;
        }
    }
}

// A line of the player's that reads exactly like one of the reader's error
// texts is a line that is not a number, not a missing file or a short one.
TEST_F(ConfigSettings, LineLikeAnErrorTextIsJustNotANumber) {
    writeFile("Config.ini", settingsText({{5, FileMissingErrorText}, {9, LineBeyondEndErrorText}}));
    readSettings();
    EXPECT_EQ(FrameDelay, 20);
    EXPECT_EQ(CommonCap, 3);
    EXPECT_EQ(WindowWidth, 1024) << "the rest of the file reads";
    const std::vector<std::string> problems = takeSettingsProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("第 5 行（每帧间隔毫秒数）：“Error 2"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("第 9 行（普通僵尸上限）：“Error 3"), std::string::npos)
        << problems[1];
}

// A Config.ini that is not a plain file of settings takes the shipped values
// with one notice that says what the file is; none of them can stall the
// start (the alarm makes a hang a failure).
TEST_F(ConfigSettings, OddFileIsNamedAndNeverHangs) {
    watchdog(30);
    struct Case {
        const char* Name;
        std::function<void()> Make;
        const char* Message;
    };
    std::vector<Case> cases = {
        {"folder", [] { std::filesystem::create_directory("Config.ini"); },
         "Config.ini 是一个文件夹，不是文件，已使用默认设置。"},
        {"too large",
         [] { writeFile("Config.ini", settingsText() + std::string(LargestValueFile, '#')); },
         "Config.ini 太大（超过 64 KiB），已使用默认设置。"},
    };
    if (oddFilesCanBeMade()) {
        const char* const notPlain =
            "Config.ini 不是普通文件（可能是管道或设备），已使用默认设置。";
        cases.push_back({"named pipe", [] { ASSERT_TRUE(makeNamedPipe("Config.ini")); }, notPlain});
        cases.push_back({"link to /dev/zero",
                         [] { ASSERT_TRUE(makeSymbolicLink("/dev/zero", "Config.ini")); },
                         notPlain});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove("Config.ini");
        c.Make();
        readSettings();
        for (const ExpectedSetting& e : ExpectedSettings) {
            EXPECT_EQ(*e.Value, e.Shipped) << "line " << e.Line;
        }
        EXPECT_EQ(takeSettingsProblems(), std::vector<std::string>{c.Message});
    }
    watchdog(0);
}

// The file is opened for reading and writing, so a read-only one cannot be
// used; the player is told why rather than that it is missing.
TEST_F(ConfigSettings, ReadOnlyFileIsNamedAsSuch) {
    writeFile("Config.ini", settingsText());
    makeReadOnly("Config.ini");
    if (!readOnlyHolds("Config.ini")) {
        GTEST_SKIP() << "this system lets the owner write a read-only file (Wine run as root)";
    }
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
