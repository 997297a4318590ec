// sound_levels.cpp -- the player's music and effects levels, one pair for
// the process: every backend's mixer takes them from the scene the player
// publishes, so no backend has a routine of its own for them.
#include "../kit.h"
#include "media.h"

#include <algorithm>

namespace kit::media {

float levelGain(int level) {
    const float part = static_cast<float>(std::clamp(level, 0, FullSoundLevel)) / FullSoundLevel;
    return part * part;
}

SoundLevels& soundLevels() {
    static constinit SoundLevels levels;
    return levels;
}

} // namespace kit::media

void kitSetSoundLevels(int music, int effects) {
    using kit::media::FullSoundLevel;
    kit::media::soundLevels() = {std::clamp(music, 0, FullSoundLevel),
                                 std::clamp(effects, 0, FullSoundLevel)};
}
