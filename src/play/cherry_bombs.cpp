// cherry_bombs.cpp -- throwing, animating and exploding cherry bombs, and
// earning them by kills.
#include "play.h"

#include "../audio/audio.h"
#include "../render/render.h"

#include <cstdlib>

namespace {

// Step 6 keeps the blast picture on the screen: one thrown near the top
// comes down, one thrown near the bottom goes up.
constexpr int32_t BlastHighest = -10;
constexpr int32_t BlastLowered = 50;
constexpr int32_t BlastLowest = 450;
constexpr int32_t BlastRaised = 30;

constexpr int32_t LastBombStep = CherryBombFrames - 1; // the last bomb picture
constexpr int32_t BlastStep = 8;                       // the sound, the blast and a step skipped
constexpr int32_t DoneStep = 14;

} // namespace

void throwCherryBomb() {
    if (CherryBombCount < 1) {
        return;
    }
    const int32_t index = takeCherryBombRecord();
    if (index == 0) {
        return; // no record free: the bomb stays in the stock
    }
    CherryBombCount -= 1;
    CherryBombRecord& bomb = CherryBombs[index];
    bomb.Active = 1;
    // Not kept on the window: a bomb thrown near an edge explodes off it.
    bomb.X =
        FacingRight != 0 ? ShooterX + CherryBombThrowDistance : ShooterX - CherryBombThrowDistance;
    bomb.Y = ShooterY;
    bomb.BlastY = ShooterY - CherryBombBlastRise;
}

void animateCherryBombs() {
    // The counter is read again after every step, as a step cannot throw.
    for (int32_t i = 0; i <= ThrownCherryBombs && i <= LastCherryBomb; ++i) {
        CherryBombRecord& bomb = CherryBombs[i];
        if (bomb.Active == 1 && bomb.Done == 0) {
            animateCherryBomb(bomb);
        }
    }
}

void animateCherryBomb(CherryBombRecord& bomb) {
    if (bomb.Active != 1 || bomb.Done != 0) {
        return;
    }
    const int32_t blastX = bomb.X + CherryBombBlastDX;
    if (bomb.Frame >= 0 && bomb.Frame <= LastBombStep) {
        drawAlpha(ImgCherryBomb[bomb.Frame], bomb.X, bomb.Y);
        if (bomb.Frame == LastBombStep) {
            if (bomb.BlastY <= BlastHighest) {
                bomb.BlastY += BlastLowered;
            }
            if (bomb.BlastY >= BlastLowest) {
                bomb.BlastY -= BlastRaised;
            }
        }
        bomb.Frame += 1;
    } else if (bomb.Frame == BlastStep) {
        // The blast lands on the frame its sound starts.
        playCherryBombBlast();
        blastCherryBomb(bomb);
        drawAlpha(ImgCherryBombBoom, blastX, bomb.BlastY);
        bomb.Frame += 2;
    } else if (bomb.Frame > LastBombStep && bomb.Frame < DoneStep) {
        drawAlpha(ImgCherryBombBoom, blastX, bomb.BlastY);
        bomb.Frame += 1;
    } else if (bomb.Frame == DoneStep) {
        bomb.Done = 1;
    }
}

void blastCherryBomb(const CherryBombRecord& bomb) {
    // Hit points do not matter and every kind ends alike, SC zombies too.
    for (const ZombieKind& kind : ZombieKinds) {
        ZombieKindState& live = stateOf(kind);
        const ZombieRoster& roster = live.Roster;
        for (int32_t r = 0; r < roster.Count; ++r) {
            ZombieRecord& z = live.Records[roster.Index[r]];
            const int64_t dx = int64_t{bomb.X} - static_cast<int32_t>(z.X) - CherryBombTargetDX;
            const int64_t dy = int64_t{bomb.Y} - static_cast<int32_t>(z.Y) - CherryBombTargetDY;
            if (std::llabs(dx) > CherryBombBlastReach || std::llabs(dy) > CherryBombBlastReach) {
                continue;
            }
            if (z.Alive == 1) {
                endZombie(kind, z);
            }
        }
    }
}

void grantCherryBombs() {
    // The settings never let this be below 1; a hand-set 0 or less grants
    // nothing rather than divide by it.
    if (KillsPerCherryBomb < 1) {
        return;
    }
    const int32_t remainder = KillNumber % KillsPerCherryBomb;
    if (remainder == 0 && CherryGrantLatch == 0) {
        // Standing on a multiple grants once, however many frames it stays.
        if (KillNumber != 0) {
            CherryBombCount += 1;
            CherryGrantLatch = 1;
        }
    } else if (CherryGrantLatch == 1 && remainder != 0) {
        CherryGrantLatch = 0;
    }
}
