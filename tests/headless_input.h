// headless_input.h -- the player's mouse on the headless kit, for the tests
// and the soak alike.
#pragma once

#include "kit/headless.h"

// A move to (x, y), which arms whatever region lies there, then a press.
inline void clickAt(int x, int y) {
    headlessPushMessage(MessageMouseMove, x, y);
    headlessPushMessage(MessageLeftDown, 0, 0);
}
