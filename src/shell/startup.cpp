// startup.cpp -- what runs before main, and the start-up notice after it.
#include "shell.h"

#include "../config/config.h"
#include "../render/render.h"
#include "../world/texts.h"
#include "../world/world.h"

#include <filesystem>
#include <string>

void chooseLanguage() {
    PlayerLanguage = Language::Chinese;
    for (const std::string& locale : kitPreferredLocales()) {
        if (const Language* language = languageOfLocale(locale)) {
            PlayerLanguage = *language;
            break;
        }
    }
}

void startUpWorld() {
    kitSetTranslator(say);
    chooseLanguage();
    readSettings();
    readPreferences();
    ShooterStep = ShooterStepSetting;
    fillTables();
}

void resetWorld() {
    clearWorld();
    startUpWorld();
}

namespace {

std::string rememberFullscreen(bool on) {
    PlayerFullscreen = on ? 1 : 0;
    std::string failure;
    return writePreferences(&failure) ? std::string() : failure;
}

} // namespace

void keepFullscreenChoice() {
    kitWatchFullscreen(rememberFullscreen);
    if (PlayerFullscreen != 0) {
        kitSetFullscreen(true);
    }
}

namespace {

// A few missing pictures are named one by one; beyond this many the notice
// gives their number and the first of them, so that it fits the window (the
// whole list is on standard error).
constexpr size_t MostPicturesNamed = 4;
constexpr size_t PicturesNamedAsExamples = 3;

// What the player must be told first when pictures are missing: a game
// without its RESOURCE folder was started from the wrong place, and every
// picture and sound is missing for that one reason.
std::string missingPicturesText(const std::vector<std::string>& missing) {
    std::string text;
    if (missing.empty()) {
        return text;
    }
    std::error_code error;
    if (!std::filesystem::is_directory("RESOURCE", error)) {
        text += say("找不到 RESOURCE 文件夹，游戏的图片和声音都在其中：请从游戏文件夹启动游戏。");
        text += "\n";
    }
    if (missing.size() <= MostPicturesNamed) {
        for (const std::string& path : missing) {
            text += sayf("缺少图片：%s", {path}) + "\n";
        }
        return text;
    }
    std::string examples;
    for (size_t i = 0; i < PicturesNamedAsExamples; ++i) {
        examples += (i == 0 ? "" : say("、")) + missing[i];
    }
    return text + sayf("缺少 %d 张图片，例如 %s 等。", {std::to_string(missing.size()), examples}) +
           "\n";
}

} // namespace

void showStartUpProblems() {
    std::string text = missingPicturesText(missingPictures());
    for (const std::string& problem : takeSettingsProblems()) {
        text += problem + "\n";
    }
    for (const std::string& problem : takePreferencesProblems()) {
        text += problem + "\n";
    }
    if (!text.empty()) {
        text.pop_back();
        kitNotice(say("游戏提示"), text.c_str());
    }
}
