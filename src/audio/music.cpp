// music.cpp -- the music channels' command sequences.
#include "audio.h"
#include "commands.h"

#include "../kit/kit.h"

namespace {

void send(const std::string& command) {
    kitSendMedia(command.c_str());
}

// Opened and started as the catalogue says: looping or once.
void startTrack(const SoundFile& sound) {
    send(commandsFor(sound).Open);
    send(commandsFor(sound).Play);
}

void closeTrack(const SoundFile& sound) {
    send(commandsFor(sound).Close);
}

} // namespace

void startMainTheme() {
    startTrack(MainThemeSound);
}

void startGameMusic() {
    closeTrack(MainThemeSound);
    startTrack(OpeningSound);
}

void pauseGameTracks() {
    for (const SoundFile* track : GameTracks) {
        send(commandsFor(*track).Pause);
    }
}

// The conveyor and water tracks resume without "repeat": once resumed they
// play to their end and then stay silent until the next stage opens a track.
void resumeGameTracks() {
    for (const SoundFile* track : GameTracks) {
        send(commandsFor(*track).Resume);
    }
}

void closeGameTracks() {
    for (const SoundFile* track : GameTracks) {
        closeTrack(*track);
    }
}

// The new track starts before the old ones close, so the change has no gap.
void startWaterMusic() {
    startTrack(WaterSound);
    closeTrack(ConveyorSound);
    closeTrack(ClimaxSound);
    closeTrack(OpeningSound);
}

void startConveyorMusic() {
    closeTrack(WaterSound);
    closeTrack(ClimaxSound);
    startTrack(ConveyorSound);
}

void startClimaxMusic() {
    closeTrack(ConveyorSound);
    closeTrack(WaterSound);
    startTrack(ClimaxSound);
}

void playLoseJingle() {
    startTrack(LoseSound);
}
