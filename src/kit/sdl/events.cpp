// events.cpp -- the window's events turned into what the game reads: screen
// messages for the waits, key codes for the game loop, and the close request.
//
// Every routine that may run for a while (flush, sleep, key poll, wait) pumps
// the events, so the window answers its close button and repaints itself
// whatever the game is doing.
#include "sdl_internal.h"

#include "../common/common.h"
#include "../common/pads.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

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

using kit::queueMessage;
using kit::queuePress;

// The character code a console would give for this key press, or -1. Codes
// come from the key's symbol in the player's layout with Shift and Caps Lock
// applied to letters.
int keyCode(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_UP:
        return KitKeyUp;
    case SDLK_LEFT:
        return KitKeyLeft;
    case SDLK_DOWN:
        return KitKeyDown;
    case SDLK_RIGHT:
        return KitKeyRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KitKeyEnter;
    case SDLK_ESCAPE:
        return KitKeyEscape;
    case SDLK_BACKSPACE:
        return KitKeyBackspace;
    case SDLK_TAB:
        return KitKeyTab;
    default:
        break;
    }
    if ((key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
        return -1;
    }
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        const bool shift = (key.mod & KMOD_SHIFT) != 0;
        const bool caps = (key.mod & KMOD_CAPS) != 0;
        return shift != caps ? key.sym - SDLK_a + 'A' : key.sym;
    }
    if (key.sym >= SDLK_SPACE && key.sym < SDLK_DELETE) {
        return key.sym;
    }
    return -1;
}

void handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        kit::sdl::showLastFrame();
        queueMessage(MessageOther);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        FocusLost = true;
        queueMessage(MessageOther);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        queueMessage(MessageOther);
        break;
    default:
        break;
    }
}

// Only what the player causes ends a screen's wait; SDL's own bookkeeping
// events (key map changes, audio devices, clipboard) would make the screens
// redraw for nothing.
void handleEvent(const SDL_Event& event) {
    kit::sdl::PadNews pad;
    if (kit::sdl::handlePadEvent(event, pad)) {
        if (pad.Press != 0) {
            queuePress(pad.Press);
        } else if (event.type == SDL_CONTROLLERBUTTONUP) {
            // As a key's release does: the screens that show what a press
            // did only at the next message show it now.
            queueMessage(MessageOther);
        }
        // The player put the pad down or lost it: the game stops as it does
        // when the window loses the keyboard.
        if (pad.LostInUse) {
            FocusLost = true;
            queueMessage(MessageOther);
        }
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        if (!InCloseHandler) {
            ClosePending = true;
        }
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_MOUSEMOTION:
        kit::setPointer(event.motion.x, event.motion.y);
        queueMessage(MessageMouseMove);
        break;
    case SDL_MOUSEBUTTONDOWN:
        kit::setPointer(event.button.x, event.button.y);
        queueMessage(event.button.button == SDL_BUTTON_LEFT ? MessageLeftDown : MessageOther);
        break;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYUP:
        queueMessage(MessageOther);
        break;
    case SDL_KEYDOWN: {
        if (kit::sdl::handleKitKey(event.key)) {
            queueMessage(MessageOther);
            break;
        }
        const int code = keyCode(event.key.keysym);
        if (code >= 0) {
            queuePress(code);
        } else {
            queueMessage(MessageOther);
        }
        break;
    }
    default:
        break;
    }
}

// A window destroyed from outside cannot ask whether to save: the game ends
// as if killed, with the saved progress as it was.
void endIfWindowDestroyed() {
    if (kit::sdl::windowDestroyedOutside()) {
        std::fprintf(stderr, "Tolvane-Ultimate: the game window was destroyed from outside; the "
                             "game ends without saving.\n");
        kitExit(0);
    }
}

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

namespace kit::sdl {

void pumpEvents() {
    endIfSignalled();
    publishSound();
    endIfWindowDestroyed();
    if (!windowOpen()) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
    endIfWindowDestroyed();
    endIfSignalled();
    refreshOverlay();
    reapChildren();
    runPendingClose();
}

bool handleKitKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if (sym != SDLK_F9 && sym != SDLK_F11 && sym != SDLK_F12) {
        return false;
    }
    // A key held down switches once.
    if (key.repeat != 0) {
        return true;
    }
    if (sym == SDLK_F9) {
        kit::pressSoundKey();
    } else if (sym == SDLK_F11) {
        toggleFullscreen();
    } else {
        kit::pressScreenshotKey();
    }
    return true;
}

void dropQueuedInput() {
    kit::dropInput();
    FocusLost = false;
}

void deferClose() {
    if (!InCloseHandler) {
        ClosePending = true;
    }
}

void enterDialog() {
    ++DialogDepth;
}

void leaveDialog() {
    --DialogDepth;
}

} // namespace kit::sdl

InputMessage kitWaitMessage() {
    for (;;) {
        kit::sdl::pumpEvents();
        int waitMs = WaitSliceMs;
        if (!kit::messageWaiting()) {
            const int repeat = kit::sdl::padRepeatDue(waitMs);
            if (repeat != 0) {
                queueMessage(MessageOther, repeat);
            }
        }
        InputMessage message;
        if (kit::takeMessage(message)) {
            // Nor does a focus lost at a screen pause the game loop after it.
            FocusLost = false;
            return message;
        }
        if (!kit::sdl::windowOpen()) {
            SDL_Delay(WaitSliceMs);
            return kit::pointerMessage();
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kit::sdl::overlayWait(waitMs)) != 0) {
            handleEvent(event);
        }
    }
}

bool kitKeyWaiting() {
    kit::sdl::pumpEvents();
    return kit::keyWaiting() || kit::pads::heldDirection() != 0;
}

bool kitTakeFocusLoss() {
    const bool lost = FocusLost;
    FocusLost = false;
    return lost;
}

int kitReadKey() {
    for (;;) {
        kit::sdl::pumpEvents();
        int code = 0;
        if (kit::takeKey(code)) {
            return code;
        }
        if (kit::pads::heldDirection() != 0) {
            return kit::pads::heldDirection();
        }
        if (!kit::sdl::windowOpen()) {
            return 0;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kit::sdl::overlayWait(WaitSliceMs)) != 0) {
            handleEvent(event);
        }
    }
}

void kitSleep(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    // Slept in slices so that the window answers meanwhile, each to the
    // microsecond: a frame waits its delay and no longer, and never spins.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        kit::sdl::pumpEvents();
        const Clock::time_point now = Clock::now();
        if (now >= end) {
            return;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(end - now, SleepSlice));
    }
}

void kitSetCloseHandler(void (*handler)()) {
    CloseHandler = handler;
}
