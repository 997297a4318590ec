// frame.cpp -- one frame of a game in progress.
#include "render.h"

#include "../world/world.h"

namespace {

constexpr int LawnTop = 100;
constexpr int TileXs[] = {300, 400, 500, 600, 700, 800, 900};

} // namespace

void drawFrame() {
    kitBeginBatch();
    kitCopyImage(ImgBackground1, 0, LawnTop);
    drawAlpha(ImgSun, 0, 0);
    kitCopyImage(ImgSeedbank200, 100, 0);
    for (int x : TileXs) {
        kitCopyImage(ImgSeedbank100, x, 0);
    }
    drawAlpha(ImgAlmanacButton, 810, 10);
    drawAlpha(ImgQuit, 920, 30);
    drawAlpha(CherryBombCount < 1 ? ImgCherryBombGray : ImgCherryBombCard, 300, 10);
    drawHud();
    // A negative delay is treated as none: the game runs as fast as it can.
    kitSleep(FrameDelay);
    kitFlushBatch();
}
