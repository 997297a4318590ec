// progress.cpp -- the saved progress: five numbers, one file each, read at
// every game start and offered by its load prompt, saved when the player
// quits from the menu.
#include "config.h"
#include "kit/kit.h"
#include "progress_files.h"
#include "world/world.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Which Saved* values the last loadProgress could use, indexed like
// ProgressFiles. The load prompt takes over only these: a file that is
// missing or broken has no saved value, and the live one stays.
bool SavedUsable[ProgressFileCount];

bool fileExists(const char* path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Why a progress file's line 1 gives no saved value, or an empty string when
// it gives one.
std::string judgeProgressLine(const ProgressFile& file, const std::string& text, LineFound found,
                              int32_t* value) {
    const std::string name = file.Path;
    if (found == LineFound::Unopenable) {
        return sayf("存档文件 %s %s", {name, describeUnopenable(file.Path)});
    }
    if (found == LineFound::BeyondEnd) {
        return sayf("存档文件 %s 是空的", {name});
    }
    if (!convertLineToInt(text, value)) {
        const size_t digit = text.find_first_not_of(" \t\v\f\r+-");
        const bool tooLarge =
            digit != std::string::npos && text[digit] >= '0' && text[digit] <= '9';
        return tooLarge
                   ? sayf("存档文件 %s 已损坏（“%s” 超出了整数的范围）",
                          {name, quoteLineText(text)})
                   : sayf("存档文件 %s 已损坏（“%s” 不是有效的整数）", {name, quoteLineText(text)});
    }
    // The game ends before the menu can be reached once Life is below 1, so
    // no save holds such a Life; taking it over would end the game at once.
    if (file.Saved == &SavedLife && *value < 1) {
        return sayf("存档文件 %s 中的生命值 %d 无效（至少为 1）", {name, std::to_string(*value)});
    }
    // Nor does any save worth loading hold a Sun below 0: the game is lost at
    // the end of the pass in which Sun falls below 0, and a game that loaded
    // one would end at its first pass, without a word.
    if (file.Saved == &SavedSun && *value < 0) {
        return sayf("存档文件 %s 中的阳光 %d 无效（不能小于 0）", {name, std::to_string(*value)});
    }
    return {};
}

} // namespace

std::vector<LaterText>& progressProblems() {
    static std::vector<LaterText> problems;
    return problems;
}

void loadProgress() {
    bool journalWhole = false;
    int32_t journalValues[ProgressFileCount] = {};
    const bool journal = readJournal(&journalWhole, journalValues) && journalWhole;

    // A first run has no save at all, which is nothing to report; a save with
    // a file missing is.
    bool anySaved = false;
    for (const ProgressFile& file : ProgressFiles) {
        anySaved = anySaved || fileExists(file.Path);
    }
    for (int i = 0; i < ProgressFileCount; ++i) {
        const ProgressFile& file = ProgressFiles[i];
        // A save that recoverProgressSave could not complete lives in its
        // journal; the files may hold a mix of two saves until then.
        LineFound found = LineFound::Line;
        const std::string text =
            journal ? std::to_string(journalValues[i]) : readLine(file.Path, 1, &found);
        int32_t value = 0;
        const std::string problem = judgeProgressLine(file, text, found, &value);
        SavedUsable[i] = problem.empty();
        *file.Saved = SavedUsable[i] ? value : 0;
        if (!SavedUsable[i] && (anySaved || journal)) {
            // Told at once, before the load question, so the words are put
            // together now.
            const std::string message =
                file.Saved == &SavedKillNumber
                    ? sayf("%s，因此没有可以读取的存档；文件未作改动。", {problem})
                    : sayf("%s，读取存档时保留当前的%s；文件未作改动。",
                           {problem, say(file.Label)});
            recordProblem(progressProblems(), [message] { return message; });
        }
    }
}

void takeOverSavedProgress() {
    // The assignments are independent of each other, so their order does not
    // matter; the class only when it is one the shooter has.
    for (int i = 0; i < ProgressFileCount; ++i) {
        const ProgressFile& file = ProgressFiles[i];
        const bool shooterClass =
            file.Saved != &SavedPeaClass || (*file.Saved >= 1 && *file.Saved <= 3);
        if (SavedUsable[i] && shooterClass) {
            *file.Live = *file.Saved;
        }
    }
}

std::vector<std::string> takeProgressProblems() {
    return takeProblems(progressProblems());
}

void saveAndQuit() {
    if (kitAsk(say("游戏提示"), say("是否存档"), KitIcon::Question)) {
        std::string failure;
        if (!saveProgress(&failure)) {
            // Ending here would cost the player the very game they tried to
            // keep: they are told, and go on where they were.
            const std::string message =
                sayf("存档失败：%s。游戏继续，解决问题后可以再存一次。", {failure});
            std::fprintf(stderr, "Tolvane-Ultimate: %s\n", message.c_str());
            kitNotice(say("游戏提示"), message.c_str());
            return;
        }
        kitAsk(say("游戏提示"), say("存档成功！"), KitIcon::Question);
    }
    kitExit(0);
}
