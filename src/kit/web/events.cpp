// events.cpp -- what the player did in the page, taken at the game's turns:
// keys, the mouse and the pads into the shared input queue, focus loss as a
// window's, the kit's own keys.
#include "web_internal.h"

#include "../common/common.h"
#include "../common/pads.h"
#include "../common/window_backend.h"

#include <emscripten.h>

#include <deque>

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

bool InDialog = false;
std::deque<kit::web::DialogInput> Answers;

// A question's share of the events; the rest as always.
bool handleInDialog(const int32_t e[4]) {
    using kit::web::DialogInput;
    switch (e[0]) {
    case Press:
        // A held key repeating from before must not answer.
        if (e[2] == 0 && (e[1] == KitKeyEnter || e[1] == KitKeyEscape)) {
            Answers.push_back({e[1] == KitKeyEnter ? DialogInput::Accept : DialogInput::Cancel});
        }
        return true;
    case Move:
    case LeftDown:
    case LeftUp:
        Answers.push_back({e[0] == Move       ? DialogInput::Move
                           : e[0] == LeftDown ? DialogInput::Down
                                              : DialogInput::Up,
                           e[1], e[2]});
        return true;
    case PadButton: {
        const int press = kit::pads::button(e[1], e[2], e[3] != 0, kit::web::nowMs());
        if (press == KitPadA || press == KitPadB) {
            Answers.push_back({press == KitPadA ? DialogInput::Accept : DialogInput::Cancel});
        }
        return true;
    }
    case PadStick:
        kit::pads::stick(e[1], e[2], e[3], kit::web::nowMs());
        return true;
    case Other:
    case Focus:
        return true;
    default:
        return false;
    }
}

void handle(const int32_t e[4]) {
    if (InDialog && handleInDialog(e)) {
        return;
    }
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

void startDialogInput() {
    InDialog = true;
    Answers.clear();
}

void endDialogInput() {
    InDialog = false;
    Answers.clear();
}

bool nextDialogInput(DialogInput& input) {
    if (Answers.empty()) {
        kit::pump();
    }
    if (Answers.empty()) {
        waitForPageEvent(250);
        kit::pump();
    }
    if (Answers.empty()) {
        return false;
    }
    input = Answers.front();
    Answers.pop_front();
    return true;
}

} // namespace kit::web

namespace kit::backend {

int padRepeatDue(int& waitMs) {
    return kit::pads::repeatDue(kit::web::nowMs(), waitMs);
}

} // namespace kit::backend
