// progress.cpp -- the saved progress: five numbers, one file each, written
// only when the player quits from the menu and read at every game start.
#include "config.h"
#include "kit/kit.h"
#include "world/world.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

struct ProgressFile {
    const char* Path;
    int32_t* Live;  // what a save writes
    int32_t* Saved; // what a load fills
};

// The order of the load; the save writes Sun first (see saveAndQuit).
constexpr ProgressFile ProgressFiles[] = {
    {.Path = "User_KillNumber.ini", .Live = &KillNumber, .Saved = &SavedKillNumber},
    {.Path = "User_Sun.ini", .Live = &Sun, .Saved = &SavedSun},
    {.Path = "User_PeaClass.ini", .Live = &PeaClass, .Saved = &SavedPeaClass},
    {.Path = "User_CherryBomb.ini", .Live = &CherryBombCount, .Saved = &SavedCherryBombCount},
    {.Path = "User_Life.ini", .Live = &Life, .Saved = &SavedLife},
};
constexpr int SaveOrder[] = {1, 0, 2, 3, 4};

std::vector<std::string>& progressProblems() {
    static std::vector<std::string> problems;
    return problems;
}

bool fileExists(const char* path) {
    return access(path, F_OK) == 0;
}

// Why a progress file's line 1 could not be read as a number.
std::string describeUnreadable(const char* path, const std::string& text) {
    const std::string file = std::string("存档文件 ") + path;
    if (text == FileMissingErrorText) {
        return file + (fileExists(path) ? " 无法以读写方式打开" : " 不存在");
    }
    if (text == LineBeyondEndErrorText) {
        return file + " 是空的";
    }
    return file + " 已损坏（“" + quoteLineText(text) + "” 不是有效的整数）";
}

} // namespace

void loadProgress() {
    // A first run has no save at all, which is nothing to report; a save with
    // a file missing is.
    bool anySaved = false;
    for (const ProgressFile& file : ProgressFiles) {
        anySaved = anySaved || fileExists(file.Path);
    }
    for (const ProgressFile& file : ProgressFiles) {
        const std::string text = readLine(file.Path, 1);
        int32_t value = 0;
        if (convertLineToInt(text, &value)) {
            *file.Saved = value;
            continue;
        }
        *file.Saved = 0;
        if (anySaved) {
            recordProblem(progressProblems(),
                          describeUnreadable(file.Path, text) + "，按 0 读取，文件未作改动。");
        }
    }
}

std::vector<std::string> takeProgressProblems() {
    return takeProblems(progressProblems());
}

void saveAndQuit() {
    if (kitAsk("游戏提示", "是否存档", KitIcon::Question)) {
        std::string failed;
        for (int index : SaveOrder) {
            const ProgressFile& file = ProgressFiles[index];
            if (!writeValueFile(file.Path, *file.Live)) {
                failed += failed.empty() ? "" : "、";
                failed += file.Path;
            }
        }
        if (failed.empty()) {
            kitAsk("游戏提示", "存档成功！", KitIcon::Question);
        } else {
            // Claiming success here would cost the player the progress they
            // believe is safe.
            const std::string message =
                "存档失败：无法写入 " + failed + "，这些文件保留了原来的内容。";
            std::fprintf(stderr, "Tolvane-Ultimate: %s\n", message.c_str());
            kitNotice("游戏提示", message.c_str());
        }
    }
    kitExit(0);
}
