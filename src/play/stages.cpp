// stages.cpp -- the wave stages: the kill count raises the caps and changes
// the music.
#include "play.h"

#include "../audio/audio.h"

namespace {

void startStageMusic(StageMusic music) {
    switch (music) {
    case StageMusic::None:
        return;
    case StageMusic::Water:
        startWaterMusic();
        return;
    case StageMusic::Conveyor:
        startConveyorMusic();
        return;
    case StageMusic::Climax:
        startClimaxMusic();
        return;
    }
}

} // namespace

void updateStage() {
    // The steps are tried in order against the stage each one leaves, so a
    // kill count that jumped (a loaded game) fires every step it passed, each
    // with its music, in one call.
    const int32_t kills = KillNumber;
    for (int32_t place = 0; place < StageStepCount; ++place) {
        const StageStep& step = StageSteps[place];
        if (kills < step.Kills || Stage != place) {
            continue;
        }
        startStageMusic(step.Music);
        for (int kind = 0; kind < ZombieKindCount; ++kind) {
            int32_t& cap = ZombieStates[kind].Cap;
            cap = capAfterStep(step, kind, cap);
        }
        Stage = place + 1;
    }
}
