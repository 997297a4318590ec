// settings.cpp -- the settings file: which line feeds which value, what a
// value may be, and what the game falls back to when a line is unusable.
#include "config.h"
#include "world/world.h"

#include <climits>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* SettingsPath = "Config.ini";

// One used line of the settings file. Shipped is the value the game's own
// Config.ini carries, taken when the player's line cannot be used; the bounds
// are what the rest of the game relies on (the menu's fixed regions need a
// window of at least 958 x 673, a zero KillsPerCherryBomb would divide by
// zero, a Life below 1 or negative Sun would end a game after one pass).
struct SettingLine {
    int32_t Line;
    const char* Label; // the setting's name as the player reads it
    int32_t* Value;
    int32_t Shipped;
    int32_t Least;
    int32_t Most;
    bool Reloaded; // the developer mode's reload reads it again
};

// In the order the file is read.
// clang-format off
constexpr SettingLine SettingLines[] = {
    {.Line = 2, .Label = "窗口高度", .Value = &WindowHeight, .Shipped = 700, .Least = 673, .Most = 4096, .Reloaded = true},
    {.Line = 3, .Label = "窗口宽度", .Value = &WindowWidth, .Shipped = 1000, .Least = 958, .Most = 4096, .Reloaded = true},
    {.Line = 4, .Label = "僵尸行距", .Value = &RowSpan, .Shipped = 500, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 5, .Label = "每帧间隔毫秒数", .Value = &FrameDelay, .Shipped = 20, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 6, .Label = "每颗樱桃炸弹所需击杀数", .Value = &KillsPerCherryBomb, .Shipped = 30, .Least = 1, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 7, .Label = "初始生命", .Value = &Life, .Shipped = 5, .Least = 1, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 8, .Label = "初始阳光", .Value = &Sun, .Shipped = 200, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 9, .Label = "普通僵尸上限", .Value = &CommonCap, .Shipped = 3, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 10, .Label = "LuZhang 僵尸上限", .Value = &LuZhangCap, .Shipped = 2, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 11, .Label = "SC 僵尸上限", .Value = &SCCap, .Shipped = 1, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 21, .Label = "初始击杀数", .Value = &KillNumber, .Shipped = 0, .Least = 0, .Most = INT32_MAX, .Reloaded = false},
    {.Line = 22, .Label = "普通僵尸速度", .Value = &CommonSpeed, .Shipped = 5, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 23, .Label = "LuZhang 僵尸速度", .Value = &LuZhangSpeed, .Shipped = 4, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 24, .Label = "SC 僵尸速度", .Value = &SCSpeed, .Shipped = 6, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 25, .Label = "射手步长", .Value = &ShooterStepSetting, .Shipped = 10, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 26, .Label = "豌豆速度", .Value = &PeaSpeed, .Shipped = 8, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 31, .Label = "普通僵尸生命值", .Value = &CommonHP, .Shipped = 100, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 32, .Label = "LuZhang 僵尸生命值", .Value = &LuZhangHP, .Shipped = 200, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
    {.Line = 33, .Label = "SC 僵尸生命值", .Value = &SCHP, .Shipped = 300, .Least = 0, .Most = INT32_MAX, .Reloaded = true},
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
std::string judgeLine(const SettingLine& setting, const std::string& text, int32_t* value) {
    const std::string where = std::string(SettingsPath) + " 第 " + std::to_string(setting.Line) +
                              " 行（" + setting.Label + "）";
    if (text == LineBeyondEndErrorText) {
        return std::string(SettingsPath) + " 只有 " + std::to_string(countLines(SettingsPath)) +
               " 行，缺少第 " + std::to_string(setting.Line) + " 行（" + setting.Label + "）";
    }
    if (!convertLineToInt(text, value)) {
        if (text.find_first_not_of(" \t\v\f\r") == std::string::npos) {
            return where + "是空的";
        }
        return where + "：“" + quoteLineText(text) + "” 不是有效的整数";
    }
    if (*value < setting.Least) {
        return where + "：" + std::to_string(*value) + " 小于最小值 " +
               std::to_string(setting.Least);
    }
    if (*value > setting.Most) {
        return where + "：" + std::to_string(*value) + " 大于最大值 " +
               std::to_string(setting.Most);
    }
    return {};
}

void readSettingLines(bool reload) {
    bool fileReported = false;
    for (const SettingLine& setting : SettingLines) {
        if (reload && !setting.Reloaded) {
            continue;
        }
        const std::string text = readLine(SettingsPath, setting.Line);
        if (text == FileMissingErrorText) {
            // One message for the whole file, not one per setting.
            if (!fileReported) {
                recordProblem(
                    settingsProblems(),
                    access(SettingsPath, F_OK) == 0
                        ? "Config.ini 无法以读写方式打开（是否为只读文件？），已使用默认设置。"
                        : "找不到 Config.ini，已使用默认设置。");
                fileReported = true;
            }
            *setting.Value = setting.Shipped;
            continue;
        }
        int32_t value = 0;
        const std::string problem = judgeLine(setting, text, &value);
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
