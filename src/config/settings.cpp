// settings.cpp -- the settings file: which line feeds which value, what a
// value may be, and what the game falls back to when a line is unusable.
#include "config.h"
#include "world/layout.h"
#include "world/tables.h"
#include "world/texts.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <string>

namespace {

constexpr const char* SettingsPath = "Config.ini";

// One used line of the settings file. Shipped is the value the game's own
// Config.ini carries, taken when the player's line cannot be used. Least and
// Most bound what a playable game can run with; Why says why, in the notice
// (the shipped file's notes say the same).
struct SettingLine {
    int32_t Line = 0;
    const ZombieKind* Kind = nullptr; // a zombie kind's setting: its name comes first
    const char* Label = nullptr;      // the setting's name as the player reads it
    int32_t* Value = nullptr;
    int32_t Shipped = 0;
    int32_t Least = 0;
    int32_t Most = 0; // INT32_MAX: no bound above
    const char* Why = nullptr;
    bool Reloaded = false; // the developer mode's reload reads it again
};

// Room that Sun and KillNumber keep below the largest 32-bit number for what
// play adds to them.
constexpr int32_t LargestStartCount = 1000000000;
// Each zombie table holds this many zombies of its kind.
constexpr int32_t ZombiesPerKind = LastZombie;

// The lines that are not a zombie kind's.
// clang-format off
constexpr SettingLine GameLines[] = {
    {.Line = 2, .Label = sayLater("窗口高度"), .Value = &WindowHeight, .Shipped = 700, .Least = SmallestWindowHeight, .Most = 4096,
     .Why = sayLater("各个画面的按钮都要整个留在窗口里；再大就超出了屏幕"), .Reloaded = true},
    {.Line = 3, .Label = sayLater("窗口宽度"), .Value = &WindowWidth, .Shipped = 1000, .Least = SmallestWindowWidth, .Most = 4096,
     .Why = sayLater("各个画面的按钮都要整个留在窗口里；再大就超出了屏幕"), .Reloaded = true},
    {.Line = 4, .Label = sayLater("僵尸行距"), .Value = &RowSpan, .Shipped = 500, .Least = 0, .Most = 600,
     .Why = sayLater("最下面一行僵尸（y = 100 + 0.79 × 行距）要留在最小的窗口里"), .Reloaded = true},
    {.Line = 5, .Label = sayLater("每帧间隔毫秒数"), .Value = &FrameDelay, .Shipped = 20, .Least = 0, .Most = 1000,
     .Why = sayLater("每帧最多停一秒，否则游戏看上去像卡住了"), .Reloaded = true},
    {.Line = 6, .Label = sayLater("每颗樱桃炸弹所需击杀数"), .Value = &KillsPerCherryBomb, .Shipped = 30, .Least = 1, .Most = INT32_MAX,
     .Why = sayLater("炸弹在它的倍数上发放，0 没有倍数"), .Reloaded = true},
    {.Line = 7, .Label = sayLater("初始生命"), .Value = &Life, .Shipped = 5, .Least = 1, .Most = INT32_MAX,
     .Why = sayLater("生命少于 1 时游戏在第一轮就结束"), .Reloaded = true},
    {.Line = 8, .Label = sayLater("初始阳光"), .Value = &Sun, .Shipped = 200, .Least = 0, .Most = LargestStartCount,
     .Why = sayLater("阳光为负时游戏在第一轮就结束；上限为之后的奖励留出空间"), .Reloaded = true},
    {.Line = 21, .Label = sayLater("初始击杀数"), .Value = &KillNumber, .Shipped = 0, .Least = 0, .Most = LargestStartCount,
     .Why = sayLater("上限为之后的击杀留出空间"), .Reloaded = false},
    {.Line = 25, .Label = sayLater("射手步长"), .Value = &ShooterStepSetting, .Shipped = 10, .Least = 1, .Most = 100,
     .Why = sayLater("射手要能走动；一步太大会一下跳出草坪"), .Reloaded = true},
    {.Line = 26, .Label = sayLater("豌豆速度"), .Value = &PeaSpeed, .Shipped = 8, .Least = 1, .Most = 15,
     .Why = sayLater("豌豆要能飞出草坪；每轮超过 15 像素会从僵尸身上穿过去"), .Reloaded = true},
};
// clang-format on

// Each zombie kind's three lines, from its row: a new kind brings its own.
constexpr SettingLine CapLine{.Label = sayLater("上限"),
                              .Least = 0,
                              .Most = ZombiesPerKind,
                              .Why = sayLater("每种僵尸一共只有 10000 个"),
                              .Reloaded = true};
constexpr SettingLine SpeedLine{.Label = sayLater("速度"),
                                .Least = 0,
                                .Most = 100,
                                .Why =
                                    sayLater("以 0.1 像素计，每轮最多走 10 像素，否则豌豆拦不住"),
                                .Reloaded = true};
constexpr SettingLine HPLine{.Label = sayLater("生命值"),
                             .Least = 1,
                             .Most = INT32_MAX,
                             .Why = sayLater("生命值为 0 的僵尸一出场就倒下了"),
                             .Reloaded = true};

constexpr int SettingLineCount = std::size(GameLines) + 3 * ZombieKindCount;

// Every used line, in the order the file is read.
constexpr std::array<SettingLine, SettingLineCount> allSettingLines() {
    std::array<SettingLine, SettingLineCount> all{};
    int n = 0;
    for (const SettingLine& line : GameLines) {
        all[n++] = line;
    }
    for (int k = 0; k < ZombieKindCount; ++k) {
        const ZombieKind& kind = ZombieKinds[k];
        ZombieKindState& live = ZombieStates[k];
        const auto ofKind = [&](SettingLine line, int32_t number, int32_t* value, int32_t shipped) {
            line.Line = number;
            line.Kind = &kind;
            line.Value = value;
            line.Shipped = shipped;
            return line;
        };
        all[n++] = ofKind(CapLine, kind.CapLine, &live.Cap, kind.ShippedCap);
        all[n++] = ofKind(SpeedLine, kind.SpeedLine, &live.Speed, kind.ShippedSpeed);
        all[n++] = ofKind(HPLine, kind.HPLine, &live.HP, kind.ShippedHP);
    }
    std::sort(all.begin(), all.end(),
              [](const SettingLine& a, const SettingLine& b) { return a.Line < b.Line; });
    return all;
}

constexpr std::array<SettingLine, SettingLineCount> SettingLines = allSettingLines();

constexpr bool eachOnALineOfItsOwn() {
    for (int i = 1; i < SettingLineCount; ++i) {
        if (SettingLines[i].Line == SettingLines[i - 1].Line) {
            return false;
        }
    }
    return true;
}
static_assert(eachOnALineOfItsOwn(), "two settings read from one line of Config.ini");

// A function-local static, not a namespace-scope object: the start-up read
// runs during static initialisation, possibly before this file's own objects
// would have been constructed.
std::vector<LaterText>& settingsProblems() {
    static std::vector<LaterText> problems;
    return problems;
}

// "普通僵尸上限": a zombie kind's settings are named by the kind's own name,
// in the player's language.
std::string labelOf(const SettingLine& setting) {
    return setting.Kind != nullptr
               ? sayf("%s%s", {say(setting.Kind->DisplayName), say(setting.Label)})
               : std::string(say(setting.Label));
}

// Why the line's text cannot be used, or nothing when it can; on success
// *value holds the number. The words are put together when they are shown.
LaterText judgeLine(const SettingLine& setting, const std::string& text, LineFound found,
                    int32_t* value) {
    const SettingLine* s = &setting;
    const std::string line = std::to_string(setting.Line);
    if (found == LineFound::BeyondEnd) {
        const std::string lines = std::to_string(countLines(SettingsPath));
        return [=] {
            return sayf("%s 只有 %d 行，缺少第 %d 行（%s）",
                        {SettingsPath, lines, line, labelOf(*s)});
        };
    }
    if (!convertLineToInt(text, value)) {
        if (text.find_first_not_of(" \t\v\f\r") == std::string::npos) {
            return [=] {
                return sayf("%s 第 %d 行（%s）是空的", {SettingsPath, line, labelOf(*s)});
            };
        }
        const std::string quoted = quoteLineText(text);
        return [=] {
            return sayf("%s 第 %d 行（%s）：“%s” 不是有效的整数",
                        {SettingsPath, line, labelOf(*s), quoted});
        };
    }
    if (*value < setting.Least || *value > setting.Most) {
        const std::string number = std::to_string(*value);
        const std::string least = std::to_string(setting.Least);
        const std::string most = std::to_string(setting.Most);
        if (setting.Most == INT32_MAX) {
            return [=] {
                return sayf("%s 第 %d 行（%s）：%d 超出范围，至少为 %d（%s）",
                            {SettingsPath, line, labelOf(*s), number, least, say(s->Why)});
            };
        }
        return [=] {
            return sayf("%s 第 %d 行（%s）：%d 超出范围，应在 %d 到 %d 之间（%s）",
                        {SettingsPath, line, labelOf(*s), number, least, most, say(s->Why)});
        };
    }
    return {};
}

void readSettingLines(bool reload) {
    bool fileReported = false;
    for (const SettingLine& setting : SettingLines) {
        if (reload && !setting.Reloaded) {
            continue;
        }
        LineFound found = LineFound::Line;
        const std::string text = readLine(SettingsPath, setting.Line, &found);
        if (found == LineFound::Unopenable) {
            // One message for the whole file, not one per setting.
            if (!fileReported) {
                std::error_code error;
                if (!std::filesystem::exists(
                        std::filesystem::symlink_status(SettingsPath, error))) {
                    recordProblem(settingsProblems(), [] {
                        return std::string(say("找不到 Config.ini，已使用默认设置。"));
                    });
                } else {
                    const char* reason = unopenableReason(SettingsPath);
                    recordProblem(settingsProblems(), [reason] {
                        return sayf("Config.ini %s，已使用默认设置。", {sayUnopenable(reason)});
                    });
                }
                fileReported = true;
            }
            *setting.Value = setting.Shipped;
            continue;
        }
        int32_t value = 0;
        const LaterText problem = judgeLine(setting, text, found, &value);
        if (!problem) {
            *setting.Value = value;
        } else {
            const std::string shipped = std::to_string(setting.Shipped);
            recordProblem(settingsProblems(), [problem, shipped] {
                return sayf("%s，已使用 %d。", {problem(), shipped});
            });
            *setting.Value = setting.Shipped;
        }
    }
}

} // namespace

void readSettings() {
    readSettingLines(false);
}

void reloadSettings() {
    readSettingLines(true);
    ShooterStep = ShooterStepSetting;
}

std::vector<std::string> takeSettingsProblems() {
    return takeProblems(settingsProblems());
}
