// startup.cpp -- what runs before main, and the start-up notice after it.
#include "shell.h"

#include "../config/config.h"
#include "../render/render.h"
#include "../world/world.h"

#include <string>

void startUpWorld() {
    readSettings();
    ShooterStep = ShooterStepSetting;
    fillTables();
}

void resetWorld() {
    clearWorld();
    startUpWorld();
}

void showStartUpProblems() {
    std::string text;
    for (const std::string& problem : takeSettingsProblems()) {
        text += problem + "\n";
    }
    for (const std::string& path : missingPictures()) {
        text += "缺少图片：" + path + "\n";
    }
    if (!text.empty()) {
        text.pop_back();
        kitNotice("游戏提示", text.c_str());
    }
}
