// input_queue.cpp -- the messages and keys a window backend queues for the
// screens and the game loop, the same on every system.
#include "common.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace {

std::deque<InputMessage> Messages;
std::deque<int> Keys;
int16_t PointerX = 0;
int16_t PointerY = 0;

// Bounds that only a stalled reader reaches; the oldest message and the
// newest key give way, as a keyboard buffer would.
constexpr size_t MessageRoom = 256;
constexpr size_t KeyRoom = 128;

int16_t toShort(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

} // namespace

namespace kit {

void setPointer(int x, int y) {
    PointerX = toShort(x);
    PointerY = toShort(y);
}

void queueMessage(uint16_t kind, int key) {
    if (kind == MessageMouseMove && !Messages.empty() && Messages.back().Kind == MessageMouseMove) {
        Messages.back() = InputMessage{kind, PointerX, PointerY};
        return;
    }
    if (Messages.size() >= MessageRoom) {
        Messages.pop_front();
    }
    Messages.push_back(InputMessage{kind, PointerX, PointerY, key});
}

void queuePress(int code) {
    if (Keys.size() < KeyRoom) {
        Keys.push_back(code);
    }
    queueMessage(MessageOther, code);
}

bool takeMessage(InputMessage& message) {
    if (Messages.empty()) {
        return false;
    }
    message = Messages.front();
    Messages.pop_front();
    Keys.clear();
    return true;
}

InputMessage pointerMessage() {
    return InputMessage{MessageOther, PointerX, PointerY};
}

bool keyWaiting() {
    Messages.clear();
    return !Keys.empty();
}

bool takeKey(int& code) {
    Messages.clear();
    if (Keys.empty()) {
        return false;
    }
    code = Keys.front();
    Keys.pop_front();
    return true;
}

bool messageWaiting() {
    return !Messages.empty();
}

void dropInput() {
    Messages.clear();
    Keys.clear();
}

} // namespace kit
