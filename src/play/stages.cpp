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
    for (const StageStep& step : StageSteps) {
        if (kills < step.Kills || Stage != step.From) {
            continue;
        }
        startStageMusic(step.Music);
        if (step.CommonCap) {
            CommonCap = *step.CommonCap;
        }
        if (step.LuZhangCap) {
            LuZhangCap = *step.LuZhangCap;
        }
        if (step.SCCap) {
            SCCap = *step.SCCap;
        }
        Stage = step.To;
    }
}
