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
    case StageMusic::None:
        break;
    }
    return "";
}

std::vector<StageCaps> stageCaps() {
    static_assert(ZombieKindCount == 3, "a step names the caps of three kinds");
    StageCaps caps{0, {CommonCap, LuZhangCap, SCCap}};
    std::vector<StageCaps> after = {caps};
    for (const StageStep& step : StageSteps) {
        caps.Kills = step.Kills;
        caps.Caps[0] = step.CommonCap.value_or(caps.Caps[0]);
        caps.Caps[1] = step.LuZhangCap.value_or(caps.Caps[1]);
        caps.Caps[2] = step.SCCap.value_or(caps.Caps[2]);
        after.push_back(caps);
    }
    return after;
}
