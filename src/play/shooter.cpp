// shooter.cpp -- the keys of a game in progress and the shooter's sprite.
#include "play.h"

#include "../kit/kit.h"
#include "../render/render.h"

void handleKey() {
    const bool keyWaiting = kitKeyWaiting();
    // Another window took the keyboard: the game stops as if the pause key
    // had been pressed, rather than run on unwatched.
    if (kitTakeFocusLoss()) {
        PauseRequested = 1;
    }
    if (!keyWaiting) {
        return;
    }
    // The keys are the player's bindings; upper and lower case act alike.
    // The bounds are products in double precision, tested before the step, so
    // a move may carry the shooter up to one step past a bound; after that the
    // move is refused.
    switch (actionOfKey(kitReadKey())) {
    case Action::MoveLeft:
        if (ShooterX > WindowWidth * ShooterLeftBoundFactor) {
            ShooterX -= ShooterStep;
        }
        FacingRight = 0; // turns even when the move was refused
        break;
    case Action::MoveRight:
        if (WindowWidth * ShooterRightBoundFactor > ShooterX) {
            ShooterX += ShooterStep;
        }
        FacingRight = 1;
        break;
    case Action::MoveUp:
        if (ShooterY > ShooterTopBound) {
            ShooterY -= ShooterStep;
        }
        break;
    case Action::MoveDown:
        if (WindowHeight * ShooterLowBoundFactor > ShooterY) {
            ShooterY += ShooterStep;
        }
        break;
    case Action::FireVolley:
        fireVolley();
        break;
    case Action::NextPeaKind:
        PeaKind = PeaKind == 0 ? 1 : PeaKind == 1 ? 2 : 0;
        break;
    case Action::ThrowBomb:
        throwCherryBomb();
        break;
    case Action::PauseGame:
        PauseRequested = 1;
        break;
    case Action::OpenAlmanac:
        AlmanacRequested = 1;
        break;
    case Action::NoAction:
        break; // consumed, nothing changes
    }
}

void drawShooter() {
    if (PeaClass < 0 || PeaClass >= ShooterClassCount) {
        return;
    }
    const int32_t frames = ShooterClasses[PeaClass].Frames;
    // A class with fewer frames than the one before it (a card, a loaded
    // game) restarts its cycle rather than draw a frame it does not have.
    if (ShooterFrame < 0 || ShooterFrame >= frames) {
        ShooterFrame = 0;
    }
    const ShooterPictures& set = ImgShooter[PeaClass];
    drawAlpha(FacingRight != 0 ? set.Right[ShooterFrame] : set.Left[ShooterFrame], ShooterX,
              ShooterY);
    ShooterFrame = ShooterFrame == frames - 1 ? 0 : ShooterFrame + 1;
}
