// pads.cpp -- the pads' shared state (pads.h).
#include "pads.h"

#include "../kit.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct Pad {
    int Id = 0;
    // D-pad directions down, one bit per direction KitPadUp .. KitPadRight,
    // and the newest of them, which wins while several are down.
    unsigned DpadDown = 0;
    int DpadNewest = 0;
    int StickDirection = 0;
};

std::vector<Pad> Pads;
int InUse = -1; // id of the pad whose button or stick moved last; -1 none
// When the held direction was last delivered, or first pressed: the screens'
// repeat counts from here.
int64_t HeldSinceMs = 0;
int64_t LastRepeatMs = 0;
int RepeatingDirection = 0;

Pad* find(int id) {
    for (Pad& pad : Pads) {
        if (pad.Id == id) {
            return &pad;
        }
    }
    return nullptr;
}

bool isDirection(int code) {
    return code >= KitPadUp && code <= KitPadRight;
}

unsigned bitOf(int code) {
    return 1u << (code - KitPadUp);
}

int heldBy(const Pad& pad) {
    if (pad.DpadDown != 0) {
        if (pad.DpadNewest != 0 && (pad.DpadDown & bitOf(pad.DpadNewest)) != 0) {
            return pad.DpadNewest;
        }
        for (int code = KitPadUp; code <= KitPadRight; ++code) {
            if ((pad.DpadDown & bitOf(code)) != 0) {
                return code;
            }
        }
    }
    return pad.StickDirection;
}

// A new direction held starts its repeat afresh.
void noteHeld(int before, int64_t nowMs) {
    const int now = kit::pads::heldDirection();
    if (now != before || now == 0) {
        RepeatingDirection = now;
        HeldSinceMs = nowMs;
        LastRepeatMs = nowMs;
    }
}

} // namespace

namespace kit::pads {

void reset() {
    Pads.clear();
    InUse = -1;
    RepeatingDirection = 0;
    HeldSinceMs = 0;
    LastRepeatMs = 0;
}

void plugged(int id) {
    if (find(id) == nullptr) {
        Pads.push_back(Pad{id, 0, 0, 0});
    }
}

bool unplugged(int id) {
    const auto gone =
        std::remove_if(Pads.begin(), Pads.end(), [id](const Pad& p) { return p.Id == id; });
    const bool known = gone != Pads.end();
    Pads.erase(gone, Pads.end());
    if (known && InUse == id) {
        InUse = -1;
        RepeatingDirection = 0;
        return true;
    }
    return false;
}

int count() {
    return static_cast<int>(Pads.size());
}

int button(int id, int code, bool down, int64_t nowMs) {
    plugged(id);
    Pad& pad = *find(id);
    const int before = heldDirection();
    InUse = id;
    if (!isDirection(code)) {
        noteHeld(before, nowMs);
        return down ? code : 0;
    }
    if (down) {
        pad.DpadDown |= bitOf(code);
        pad.DpadNewest = code;
    } else {
        pad.DpadDown &= ~bitOf(code);
    }
    noteHeld(before, nowMs);
    return down && before != code ? code : 0;
}

int stick(int id, int x, int y, int64_t nowMs) {
    plugged(id);
    Pad& pad = *find(id);
    int direction = 0;
    // The axis pushed further wins, so a stick held a little off straight
    // still walks straight.
    if (std::max(std::abs(x), std::abs(y)) >= StickDeadZone) {
        if (std::abs(x) >= std::abs(y)) {
            direction = x < 0 ? KitPadLeft : KitPadRight;
        } else {
            direction = y < 0 ? KitPadUp : KitPadDown;
        }
    }
    if (direction == pad.StickDirection) {
        return 0;
    }
    const int before = heldDirection();
    pad.StickDirection = direction;
    if (direction != 0) {
        InUse = id;
    }
    noteHeld(before, nowMs);
    return direction != 0 && heldDirection() == direction && before != direction ? direction : 0;
}

int heldDirection() {
    const Pad* pad = find(InUse);
    return pad != nullptr ? heldBy(*pad) : 0;
}

int repeatDue(int64_t nowMs, int& waitMs) {
    const int held = heldDirection();
    if (held == 0 || held != RepeatingDirection) {
        return 0;
    }
    const int64_t next =
        LastRepeatMs == HeldSinceMs ? HeldSinceMs + KitRepeatDelayMs : LastRepeatMs + KitRepeatMs;
    if (nowMs >= next) {
        LastRepeatMs = nowMs;
        waitMs = std::min<int>(waitMs, KitRepeatMs);
        return held;
    }
    waitMs = static_cast<int>(std::min<int64_t>(waitMs, next - nowMs));
    return 0;
}

} // namespace kit::pads
