// kit_media_support.h -- what the sound tests share: the game's generated
// sound files reachable from a scratch folder.
#pragma once

#include "support.h"

#include <filesystem>
#include <fstream>
#include <string>

// Links the generated RESOURCE tree into the current folder, so the game's
// own paths ("RESOURCE/SND/...") open real tracks.
inline void linkGameResources() {
    linkFolder(std::filesystem::path(TOLVANE_GAME_DIR) / "RESOURCE", "RESOURCE");
}

// A file that is no sound at all, under a sound's name.
inline void writeNotASound(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "these are words, not music\n";
}
