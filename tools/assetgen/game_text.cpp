// game_text.cpp -- the game's tables in the player's words (game_text.h).
#include "game_text.h"

#include "world/world.h"

const char* musicName(StageMusic music) {
    switch (music) {
    case StageMusic::Water:
        return sayLater("水上");
    case StageMusic::Conveyor:
        return sayLater("传送带");
    case StageMusic::Climax:
        return sayLater("高潮");
    // Breaks to the shared return, which also catches a value matching no case, so neither path
    // yields null.
    case StageMusic::None:
        break;
    }
    return "";
}

std::vector<StageCaps> stageCaps() {
    StageCaps caps{0, {}};
    for (int kind = 0; kind < ZombieKindCount; ++kind) {
        caps.Caps[kind] = ZombieStates[kind].Cap;
    }
    // The starting row goes in first, so the result is never empty and StageSteps[0] lands at
    // index 1.
    std::vector<StageCaps> after = {caps};
    for (const StageStep& step : StageSteps) {
        caps.Kills = step.Kills;
        for (int kind = 0; kind < ZombieKindCount; ++kind) {
            // Reads the cap the previous step left and overwrites it, so the steps build on one
            // another.
            caps.Caps[kind] = capAfterStep(step, kind, caps.Caps[kind]);
        }
        after.push_back(caps);
    }
    return after;
}
