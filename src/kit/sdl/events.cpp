// events.cpp -- the window's events turned into what the game reads: screen
// messages for the waits, key codes for the game loop, the focus loss and the
// close request, handed to the shared window loop (window_backend.h).
#include "sdl_internal.h"

#include "../common/common.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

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
        kit::loseFocus();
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
            kit::loseFocus();
        }
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        kit::requestClose();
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

} // namespace

namespace kit::backend {

void pumpEvents() {
    kit::sdl::endIfSignalled();
    kit::sdl::publishSound();
    endIfWindowDestroyed();
    if (!windowOpen()) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
    endIfWindowDestroyed();
    kit::sdl::endIfSignalled();
    kit::sdl::refreshOverlay();
    kit::sdl::reapChildren();
}

void waitForInput(int timeoutMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kit::sdl::overlayWait(timeoutMs)) != 0) {
        handleEvent(event);
    }
}

void sleepFor(std::chrono::steady_clock::duration slice) {
    std::this_thread::sleep_for(slice);
}

} // namespace kit::backend

namespace kit::sdl {

bool handleKitKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if (sym != SDLK_F9 && sym != SDLK_F11 && sym != SDLK_F12) {
        return false;
    }
    kit::pressKitKey(sym == SDLK_F9    ? kit::KitKey::Sound
                     : sym == SDLK_F11 ? kit::KitKey::Fullscreen
                                       : kit::KitKey::Screenshot,
                     key.repeat != 0);
    return true;
}

} // namespace kit::sdl
