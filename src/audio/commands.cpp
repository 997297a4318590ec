// commands.cpp -- the media command texts, from the sound catalogue.
#include "commands.h"

#include <array>

namespace {

SoundCommands makeCommands(const SoundFile& sound) {
    SoundCommands c;
    c.Path = std::string(SoundFolder) + "/" + sound.File;
    // A sound without an alias gets its Path alone; its command texts stay empty.
    if (sound.Alias == nullptr) {
        return c;
    }
    const std::string alias = sound.Alias;
    c.Open = "open " + c.Path + " alias " + alias;
    c.Play = "play " + alias + (sound.Loops ? " repeat" : "");
    // Resuming is also a play command, but it repeats by ResumeLoops, so a track can loop
    // differently after a pause than at its start.
    c.Resume = "play " + alias + (sound.ResumeLoops ? " repeat" : "");
    c.Pause = "pause " + alias;
    c.Close = "close " + alias;
    return c;
}

} // namespace

// The texts are built once, on the first call, so the returned reference stays valid between
// frames and calls.
const SoundCommands& commandsFor(const SoundFile& sound) {
    static const std::array<SoundCommands, SoundFileCount> all = [] {
        std::array<SoundCommands, SoundFileCount> made;
        for (int i = 0; i < SoundFileCount; ++i) {
            made[i] = makeCommands(*SoundFiles[i]);
        }
        return made;
    }();
    // The match is by address, not content: a copy of a catalogue entry falls through to the empty
    // commands below.
    for (int i = 0; i < SoundFileCount; ++i) {
        if (SoundFiles[i] == &sound) {
            return all[i];
        }
    }
    static const SoundCommands none;
    return none;
}
