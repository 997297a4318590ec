// window_loop.cpp -- what every window backend does alike with the player's
// input: the screens' waits, the game loop's keys, the frame's sleep, the
// close request held back while a question is up, the focus loss, the kit's
// own keys, and the drawing calls that end in the backend's hooks.
//
// Every routine that may run for a while (flush, sleep, key poll, wait) pumps
// the events, so the window answers its close button and repaints itself
// whatever the game is doing.
#include "common.h"
#include "pads.h"
#include "window_backend.h"

#include <algorithm>
#include <chrono>

namespace {

// Reaping finished openers and similar chores need a turn now and then even
// while a screen waits for the player.
constexpr int WaitSliceMs = 250;
// A frame's delay is slept in one piece (every wake-up on a busy machine can
// come late); longer delays are cut so that the window still answers.
constexpr std::chrono::milliseconds SleepSlice{50};

void (*CloseHandler)() = nullptr;
bool ClosePending = false;
bool InCloseHandler = false;
int DialogDepth = 0;
// The window lost the keyboard focus since the game loop last asked.
bool FocusLost = false;

void runPendingClose() {
    if (!ClosePending || InCloseHandler || DialogDepth > 0) {
        return;
    }
    ClosePending = false;
    InCloseHandler = true;
    if (CloseHandler != nullptr) {
        CloseHandler();
    } else {
        kitExit(0);
    }
    InCloseHandler = false;
    // A close asked for again inside the handler's own question was that
    // question's answer, not a new request.
    ClosePending = false;
}

} // namespace

namespace kit {

void pump() {
    backend::pumpEvents();
    runPendingClose();
}

void requestClose() {
    if (!InCloseHandler) {
        ClosePending = true;
    }
}

void loseFocus() {
    FocusLost = true;
    queueMessage(MessageOther);
}

void pressKitKey(KitKey key, bool repeat) {
    // A key held down switches once.
    if (repeat) {
        return;
    }
    switch (key) {
    case KitKey::Sound:
        pressSoundKey();
        break;
    case KitKey::Fullscreen:
        backend::toggleFullscreen();
        break;
    case KitKey::Screenshot:
        pressScreenshotKey();
        break;
    }
}

void enterDialog() {
    ++DialogDepth;
}

void leaveDialog() {
    --DialogDepth;
}

void dropQueuedInput() {
    dropInput();
    FocusLost = false;
}

} // namespace kit

void kitClearWindow() {
    kit::fillImage(kitWindow(), kit::backColor());
}

// Everything is drawn into the window picture, which reaches the screen only
// at a flush: beginning a batch has nothing left to do.
void kitBeginBatch() {}

void kitFlushBatch() {
    kit::backend::presentPicture();
    kit::pump();
}

void kitDrawText(int x, int y, const char* utf8) {
    if (utf8 == nullptr || utf8[0] == '\0') {
        return;
    }
    kitCopyImage(kit::renderedText(utf8, kit::backend::renderText), x, y);
}

int kitTextWidth(const char* utf8) {
    if (utf8 == nullptr || utf8[0] == '\0') {
        return 0;
    }
    return kit::renderedText(utf8, kit::backend::renderText).Width;
}

InputMessage kitWaitMessage() {
    for (;;) {
        kit::pump();
        int waitMs = WaitSliceMs;
        if (!kit::messageWaiting()) {
            const int repeat = kit::backend::padRepeatDue(waitMs);
            if (repeat != 0) {
                kit::queueMessage(MessageOther, repeat);
            }
        }
        InputMessage message;
        if (kit::takeMessage(message)) {
            // Nor does a focus lost at a screen pause the game loop after it.
            FocusLost = false;
            return message;
        }
        if (!kit::backend::windowOpen()) {
            kit::backend::sleepFor(std::chrono::milliseconds(WaitSliceMs));
            return kit::pointerMessage();
        }
        kit::backend::waitForInput(waitMs);
    }
}

bool kitKeyWaiting() {
    kit::pump();
    return kit::keyWaiting() || kit::pads::heldDirection() != 0;
}

int kitReadKey() {
    for (;;) {
        kit::pump();
        int code = 0;
        if (kit::takeKey(code)) {
            return code;
        }
        if (kit::pads::heldDirection() != 0) {
            return kit::pads::heldDirection();
        }
        if (!kit::backend::windowOpen()) {
            return 0;
        }
        kit::backend::waitForInput(WaitSliceMs);
    }
}

bool kitTakeFocusLoss() {
    const bool lost = FocusLost;
    FocusLost = false;
    return lost;
}

void kitSleep(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    // Slept in slices so that the window answers meanwhile, each to the
    // finest the system allows: a frame waits its delay and no longer, and
    // never spins.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        kit::pump();
        const Clock::time_point now = Clock::now();
        if (now >= end) {
            return;
        }
        kit::backend::sleepFor(std::min<Clock::duration>(end - now, SleepSlice));
    }
}

void kitSetCloseHandler(void (*handler)()) {
    CloseHandler = handler;
}
