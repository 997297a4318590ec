// settings.cpp -- the settings file: which line feeds which value, what a
// value may be, and what the game falls back to when a line is unusable.
#include "config.h"
#include "world/layout.h"
#include "world/tables.h"
#include "world/world.h"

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
    int32_t Line;
    const ZombieKind* Kind = nullptr; // a zombie kind's setting: its name comes first
    const char* Label;                // the setting's name as the player reads it
    int32_t* Value;
    int32_t Shipped;
    int32_t Least;
    int32_t Most; // INT32_MAX: no bound above
    const char* Why;
    bool Reloaded; // the developer mode's reload reads it again
};

// Room that Sun and KillNumber keep below the largest 32-bit number for what
// play adds to them.
constexpr int32_t LargestStartCount = 1000000000;
// Each zombie table holds this many zombies of its kind.
constexpr int32_t ZombiesPerKind = LastZombie;

// In the order the file is read.
// clang-format off
constexpr SettingLine SettingLines[] = {
    {.Line = 2, .Label = "窗口高度", .Value = &WindowHeight, .Shipped = 700, .Least = SmallestWindowHeight, .Most = 4096,
     .Why = "各个画面的按钮都要整个留在窗口里；再大就超出了屏幕", .Reloaded = true},
    {.Line = 3, .Label = "窗口宽度", .Value = &WindowWidth, .Shipped = 1000, .Least = SmallestWindowWidth, .Most = 4096,
     .Why = "各个画面的按钮都要整个留在窗口里；再大就超出了屏幕", .Reloaded = true},
    {.Line = 4, .Label = "僵尸行距", .Value = &RowSpan, .Shipped = 500, .Least = 0, .Most = 600,
     .Why = "最下面一行僵尸（y = 100 + 0.79 × 行距）要留在最小的窗口里", .Reloaded = true},
    {.Line = 5, .Label = "每帧间隔毫秒数", .Value = &FrameDelay, .Shipped = 20, .Least = 0, .Most = 1000,
     .Why = "每帧最多停一秒，否则游戏看上去像卡住了", .Reloaded = true},
    {.Line = 6, .Label = "每颗樱桃炸弹所需击杀数", .Value = &KillsPerCherryBomb, .Shipped = 30, .Least = 1, .Most = INT32_MAX,
     .Why = "炸弹在它的倍数上发放，0 没有倍数", .Reloaded = true},
    {.Line = 7, .Label = "初始生命", .Value = &Life, .Shipped = 5, .Least = 1, .Most = INT32_MAX,
     .Why = "生命少于 1 时游戏在第一轮就结束", .Reloaded = true},
    {.Line = 8, .Label = "初始阳光", .Value = &Sun, .Shipped = 200, .Least = 0, .Most = LargestStartCount,
     .Why = "阳光为负时游戏在第一轮就结束；上限为之后的奖励留出空间", .Reloaded = true},
    {.Line = 9, .Kind = &ZombieKinds[0], .Label = "上限", .Value = &CommonCap, .Shipped = 3, .Least = 0, .Most = ZombiesPerKind,
     .Why = "每种僵尸一共只有 10000 个", .Reloaded = true},
    {.Line = 10, .Kind = &ZombieKinds[1], .Label = "上限", .Value = &LuZhangCap, .Shipped = 2, .Least = 0, .Most = ZombiesPerKind,
     .Why = "每种僵尸一共只有 10000 个", .Reloaded = true},
    {.Line = 11, .Kind = &ZombieKinds[2], .Label = "上限", .Value = &SCCap, .Shipped = 1, .Least = 0, .Most = ZombiesPerKind,
     .Why = "每种僵尸一共只有 10000 个", .Reloaded = true},
    {.Line = 21, .Label = "初始击杀数", .Value = &KillNumber, .Shipped = 0, .Least = 0, .Most = LargestStartCount,
     .Why = "上限为之后的击杀留出空间", .Reloaded = false},
    {.Line = 22, .Kind = &ZombieKinds[0], .Label = "速度", .Value = &CommonSpeed, .Shipped = 5, .Least = 0, .Most = 100,
     .Why = "以 0.1 像素计，每轮最多走 10 像素，否则豌豆拦不住", .Reloaded = true},
    {.Line = 23, .Kind = &ZombieKinds[1], .Label = "速度", .Value = &LuZhangSpeed, .Shipped = 4, .Least = 0, .Most = 100,
     .Why = "以 0.1 像素计，每轮最多走 10 像素，否则豌豆拦不住", .Reloaded = true},
    {.Line = 24, .Kind = &ZombieKinds[2], .Label = "速度", .Value = &SCSpeed, .Shipped = 6, .Least = 0, .Most = 100,
     .Why = "以 0.1 像素计，每轮最多走 10 像素，否则豌豆拦不住", .Reloaded = true},
    {.Line = 25, .Label = "射手步长", .Value = &ShooterStepSetting, .Shipped = 10, .Least = 1, .Most = 100,
     .Why = "射手要能走动；一步太大会一下跳出草坪", .Reloaded = true},
    {.Line = 26, .Label = "豌豆速度", .Value = &PeaSpeed, .Shipped = 8, .Least = 1, .Most = 15,
     .Why = "豌豆要能飞出草坪；每轮超过 15 像素会从僵尸身上穿过去", .Reloaded = true},
    {.Line = 31, .Kind = &ZombieKinds[0], .Label = "生命值", .Value = &CommonHP, .Shipped = 100, .Least = 1, .Most = INT32_MAX,
     .Why = "生命值为 0 的僵尸一出场就倒下了", .Reloaded = true},
    {.Line = 32, .Kind = &ZombieKinds[1], .Label = "生命值", .Value = &LuZhangHP, .Shipped = 200, .Least = 1, .Most = INT32_MAX,
     .Why = "生命值为 0 的僵尸一出场就倒下了", .Reloaded = true},
    {.Line = 33, .Kind = &ZombieKinds[2], .Label = "生命值", .Value = &SCHP, .Shipped = 300, .Least = 1, .Most = INT32_MAX,
     .Why = "生命值为 0 的僵尸一出场就倒下了", .Reloaded = true},
};
// clang-format on

// A function-local static, not a namespace-scope object: the start-up read
// runs during static initialisation, possibly before this file's own objects
// would have been constructed.
std::vector<std::string>& settingsProblems() {
    static std::vector<std::string> problems;
    return problems;
}

// Why the line's text cannot be used, or an empty string when it can; on
// success *value holds the number.
// "普通僵尸上限": a zombie kind's settings are named by the kind's own name.
std::string labelOf(const SettingLine& setting) {
    return std::string(setting.Kind != nullptr ? setting.Kind->DisplayName : "") + setting.Label;
}

std::string judgeLine(const SettingLine& setting, const std::string& text, LineFound found,
                      int32_t* value) {
    const std::string where = std::string(SettingsPath) + " 第 " + std::to_string(setting.Line) +
                              " 行（" + labelOf(setting) + "）";
    if (found == LineFound::BeyondEnd) {
        return std::string(SettingsPath) + " 只有 " + std::to_string(countLines(SettingsPath)) +
               " 行，缺少第 " + std::to_string(setting.Line) + " 行（" + labelOf(setting) + "）";
    }
    if (!convertLineToInt(text, value)) {
        if (text.find_first_not_of(" \t\v\f\r") == std::string::npos) {
            return where + "是空的";
        }
        return where + "：“" + quoteLineText(text) + "” 不是有效的整数";
    }
    if (*value < setting.Least || *value > setting.Most) {
        const std::string range = setting.Most == INT32_MAX
                                      ? "至少为 " + std::to_string(setting.Least)
                                      : "应在 " + std::to_string(setting.Least) + " 到 " +
                                            std::to_string(setting.Most) + " 之间";
        return where + "：" + std::to_string(*value) + " 超出范围，" + range + "（" + setting.Why +
               "）";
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
                recordProblem(
                    settingsProblems(),
                    !std::filesystem::exists(std::filesystem::symlink_status(SettingsPath, error))
                        ? std::string("找不到 Config.ini，已使用默认设置。")
                        : std::string("Config.ini ") + describeUnopenable(SettingsPath) +
                              "，已使用默认设置。");
                fileReported = true;
            }
            *setting.Value = setting.Shipped;
            continue;
        }
        int32_t value = 0;
        const std::string problem = judgeLine(setting, text, found, &value);
        if (problem.empty()) {
            *setting.Value = value;
        } else {
            recordProblem(settingsProblems(),
                          problem + "，已使用 " + std::to_string(setting.Shipped) + "。");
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
