// kit_media_support.h -- what the sound tests share.
#pragma once

#include "support.h"

#include <fstream>
#include <string>

// A file that is no sound at all, under a sound's name.
inline void writeNotASound(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "these are words, not music\n";
}
