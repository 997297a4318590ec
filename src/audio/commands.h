// commands.h -- the media command texts of each sound file, made from the
// sound catalogue (audio only).
#pragma once

#include "../world/tables.h"

#include <string>

// Every text the game sends for one sound, written out once so that a pass of
// the game sends its eight pause and resume commands without building any.
// The commands of an effect (no alias) are empty; it only has a path.
struct SoundCommands {
    std::string Path;   // "RESOURCE/SND/MainTheme.mp3"
    std::string Open;   // "open RESOURCE/SND/MainTheme.mp3 alias ztq"
    std::string Play;   // "play ztq repeat", or "play lsmusic" for a sound that plays once
    std::string Resume; // "play ksmusic repeat", or "play cgcmusic" for a track that plays out
    std::string Pause;  // "pause ksmusic"
    std::string Close;  // "close ksmusic"
};

// The texts of a sound of the catalogue (one of SoundFiles).
const SoundCommands& commandsFor(const SoundFile& sound);
