// game_loop.cpp -- the game: its start, its passes, its end.
#include "shell.h"

#include "../audio/audio.h"
#include "../config/config.h"
#include "../play/play.h"
#include "../render/render.h"
#include "../world/texts.h"
#include "../world/world.h"

#include <string>

namespace {

// A save the player made but that cannot be read back is named before the
// game asks whether to load it.
void reportProgressProblems() {
    std::string text;
    for (const std::string& problem : takeProgressProblems()) {
        text += text.empty() ? problem : "\n" + problem;
    }
    if (!text.empty()) {
        kitNotice(say("游戏提示"), text.c_str());
    }
}

} // namespace

void startGame() {
    loadProgress();
    reportProgressProblems();
    if (SavedKillNumber != 0 &&
        kitAsk(say("游戏提示"), say("是否读取之前的存档"), KitIcon::Question)) {
        takeOverSavedProgress();
    }
    // Zombies are placed once a process: a game started again from the menu
    // continues the same lawn.
    if (!InitialPlacementDone) {
        placeZombies();
        InitialPlacementDone = 1;
    }
    startGameMusic();
    drawFrame();
}

void endTest() {
    if (Sun < 0) {
        GameOver = 1;
    }
    if (Life < 1) {
        GameOver = 1;
    }
}

void runPass() {
    releaseZombies();
    updateStage();
    walkZombies();
    advancePeas();
    handleKey();
    testPeaHits();
    drawFrame();
    checkPause();
    if (MenuRequested) {
        return;
    }
    checkZombieEdge();
    endTest();
}

void gameOver() {
    drawAlpha(ImgZombiesWin, GameOverPictureAt.X, GameOverPictureAt.Y);
    kitFlushBatch();
    closeGameTracks();
    playLoseJingle();
    kitSleep(5000);
    if (kitAsk(say("游戏提示"), say("游戏结束，是否重新开始"), KitIcon::Question)) {
        kitRestart();
    }
    kitExit(0);
}

void runGame() {
    startGame();
    while (!GameOver && !MenuRequested) {
        runPass();
    }
    if (MenuRequested) {
        MenuRequested = 0;
        return;
    }
    gameOver();
}

void runMenusAndGames() {
    for (;;) {
        runMainMenu();
        runGame();
    }
}
