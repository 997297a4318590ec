// events.cpp -- what the player did in the page, taken at the game's turns:
// keys, the mouse and the pads into the shared input queue, focus loss as a
// window's, the kit's own keys.
#include "web_internal.h"

#include "../common/common.h"
#include "../common/pads.h"
#include "../common/window_backend.h"

#include <emscripten.h>

namespace {

// The page's event kinds (web/page.js).
enum PageEvent : int32_t {
    Press = 1,
    Other = 2,
    KitKey = 3,
    Move = 4,
    LeftDown = 5,
    LeftUp = 6,
    Focus = 7,
    Fullscreen = 9,
    PadPlugged = 20,
    PadUnplugged = 21,
    PadButton = 22,
    PadStick = 23,
};

EM_JS(int, webNextEvent, (int32_t * into), { return TolvanePage.nextEvent(HEAP32, into >> 2); });

EM_JS(int, webEventWaiting, (), { return TolvanePage.eventWaiting() ? 1 : 0; });

EM_JS(void, webPollPads, (), { TolvanePage.pollPads(); });

void handle(const int32_t e[4]) {
    switch (e[0]) {
    case Press:
        kit::queuePress(e[1]);
        break;
    case KitKey:
        if (e[1] == 2) {
            // A screenshot in a page is a download, not a file in the saves.
            if (e[2] == 0) {
                kit::web::downloadScreenshot();
            }
            kit::queueMessage(MessageOther);
        } else {
            kit::pressKitKey(kit::KitKey::Sound, e[2] != 0);
            kit::queueMessage(MessageOther);
        }
        break;
    case Move:
        kit::setPointer(e[1], e[2]);
        kit::queueMessage(MessageMouseMove);
        break;
    case LeftDown:
        kit::setPointer(e[1], e[2]);
        kit::queueMessage(MessageLeftDown);
        break;
    case LeftUp:
        kit::setPointer(e[1], e[2]);
        kit::queueMessage(MessageOther);
        break;
    case Focus:
        if (e[1] == 0) {
            kit::loseFocus();
        } else {
            kit::queueMessage(MessageOther);
        }
        break;
    case Fullscreen:
        kit::fullscreenSwitched(e[1] != 0);
        kit::queueMessage(MessageOther);
        break;
    case PadPlugged:
        kit::pads::plugged(e[1]);
        break;
    case PadUnplugged:
        // The player put the pad down or lost it: the game stops as it does
        // when the page loses the keyboard.
        if (kit::pads::unplugged(e[1])) {
            kit::loseFocus();
        }
        break;
    case PadButton: {
        const int press = kit::pads::button(e[1], e[2], e[3] != 0, kit::web::nowMs());
        if (press != 0) {
            kit::queuePress(press);
        } else if (e[3] == 0) {
            kit::queueMessage(MessageOther);
        }
        break;
    }
    case PadStick: {
        const int press = kit::pads::stick(e[1], e[2], e[3], kit::web::nowMs());
        if (press != 0) {
            kit::queuePress(press);
        }
        break;
    }
    default:
        kit::queueMessage(MessageOther);
        break;
    }
}

} // namespace

namespace kit::web {

void takePageEvents() {
    webPollPads();
    int32_t event[4];
    while (webNextEvent(event) != 0) {
        handle(event);
    }
}

bool pageEventWaiting() {
    return webEventWaiting() != 0;
}

bool takeDialogInput(kit::DialogInput& input) {
    using Kind = kit::DialogInput::Kind;
    webPollPads();
    int32_t e[4];
    if (webNextEvent(e) == 0) {
        return false;
    }
    input = kit::DialogInput{};
    switch (e[0]) {
    case Press:
        input.What = Kind::Press;
        input.Key = e[1];
        input.Repeat = e[2] != 0;
        break;
    case Move:
    case LeftDown:
    case LeftUp:
        input.What = e[0] == Move       ? Kind::PointerMove
                     : e[0] == LeftDown ? Kind::PointerDown
                                        : Kind::PointerUp;
        input.X = e[1];
        input.Y = e[2];
        kit::setPointer(e[1], e[2]);
        break;
    case PadButton: {
        const int press = kit::pads::button(e[1], e[2], e[3] != 0, kit::web::nowMs());
        if (press != 0) {
            input.What = Kind::Press;
            input.Key = press;
        }
        break;
    }
    case PadStick:
        kit::pads::stick(e[1], e[2], e[3], kit::web::nowMs());
        break;
    case Other:
    case Focus:
        // Nothing for the question; a focus lost while it is up is not a
        // pause of the game after it.
        break;
    default:
        // The kit's own keys, fullscreen, pads plugged in or out: as always.
        handle(e);
        break;
    }
    return true;
}

} // namespace kit::web

namespace kit::backend {

int padRepeatDue(int& waitMs) {
    return kit::pads::repeatDue(kit::web::nowMs(), waitMs);
}

} // namespace kit::backend
