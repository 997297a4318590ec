// music.cpp -- the music channels' command sequences.
#include "audio.h"

#include "../kit/kit.h"

void startMainTheme() {
    kitSendMedia("open RESOURCE/SND/MainTheme.mp3 alias ztq");
    kitSendMedia("play ztq repeat");
}

void startGameMusic() {
    kitSendMedia("close ztq");
    kitSendMedia("open RESOURCE/SND/开始.mp3 alias ksmusic");
    kitSendMedia("play ksmusic repeat");
}

void pauseGameTracks() {
    kitSendMedia("pause ksmusic");
    kitSendMedia("pause gcmusic");
    kitSendMedia("pause cgcmusic");
    kitSendMedia("pause ycmusic");
}

// The conveyor and water tracks resume without "repeat": once resumed they
// play to their end and then stay silent until the next stage opens a track.
void resumeGameTracks() {
    kitSendMedia("play ksmusic repeat");
    kitSendMedia("play gcmusic repeat");
    kitSendMedia("play cgcmusic");
    kitSendMedia("play ycmusic");
}

void closeGameTracks() {
    kitSendMedia("close ksmusic");
    kitSendMedia("close gcmusic");
    kitSendMedia("close cgcmusic");
    kitSendMedia("close ycmusic");
}

// The new track starts before the old ones close, so the change has no gap.
void startWaterMusic() {
    kitSendMedia("open RESOURCE/SND/Water.mp3 alias ycmusic");
    kitSendMedia("play ycmusic repeat");
    kitSendMedia("close cgcmusic");
    kitSendMedia("close gcmusic");
    kitSendMedia("close ksmusic");
}

void startConveyorMusic() {
    kitSendMedia("close ycmusic");
    kitSendMedia("close gcmusic");
    kitSendMedia("open RESOURCE/SND/Conveyor.mp3 alias cgcmusic");
    kitSendMedia("play cgcmusic repeat");
}

void startClimaxMusic() {
    kitSendMedia("close cgcmusic");
    kitSendMedia("close ycmusic");
    kitSendMedia("open RESOURCE/SND/高潮.mp3 alias gcmusic");
    kitSendMedia("play gcmusic repeat");
}

void playLoseJingle() {
    kitSendMedia("open RESOURCE/SND/Lose.mp3 alias lsmusic");
    kitSendMedia("play lsmusic");
}
