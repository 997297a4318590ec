// frame.cpp -- one frame of a game in progress.
//
// The drawing order is the stacking order: the blasts lie under the cards,
// the shooter, the peas and the zombies; SC zombies over LuZhang zombies over
// common ones, and within a kind a higher index over a lower one. The
// per-frame rules (bomb steps and blasts, the grant, the cards, every
// animation) run here, at their place in that order, once per frame.
#include "shell.h"

#include "../play/play.h"
#include "../render/render.h"
#include "../world/world.h"

void drawFrame() {
    kitBeginBatch();
    drawLawnAndStrip();
    animateCherryBombs();
    grantCherryBombs();
    updateCards();
    drawShooter();
    drawPeas();
    for (const ZombieKind& kind : ZombieKinds) {
        drawZombies(kind);
    }
    // The almanac runs over the finished frame; the frame shown after it is
    // the one composed before it opened.
    if (AlmanacRequested) {
        runAlmanac();
    }
    // A negative delay is treated as none: the game runs as fast as it can.
    kitSleep(FrameDelay);
    kitFlushBatch();
}
