// game_text.h -- the game's tables and shipped settings in the player's
// words, for the almanac's pages and the manual alike: the same names and
// the same numbers wherever the player reads them.
#pragma once

#include "world/tables.h"
#include "world/texts.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::string number(int32_t value) {
    return std::to_string(value);
}

// A speed setting in tenths of a pixel per pass, as the player reads it.
inline std::string pixelsPerPass(int32_t tenths) {
    return number(tenths / 10) + "." + number(tenths % 10);
}

// The card that raises the shooter to a class.
constexpr const UpgradeCard& cardTo(int shooterClass) {
    for (const UpgradeCard& card : UpgradeCards) {
        if (card.ToClass == shooterClass) {
            return card;
        }
    }
    throw "no card grants this class";
}

// "水上" for the water track; "" for a step without music.
const char* musicName(StageMusic music);

// The caps of the three kinds from the shipped settings (Kills 0), then as
// each stage step leaves them, in the steps' order.
struct StageCaps {
    int32_t Kills;
    int32_t Caps[ZombieKindCount];
    int32_t total() const {
        int32_t sum = 0;
        for (const int32_t cap : Caps) {
            sum += cap;
        }
        return sum;
    }
};
std::vector<StageCaps> stageCaps();
