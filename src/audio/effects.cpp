// effects.cpp -- the two wave effects.
#include "audio.h"

#include "../kit/kit.h"

void playSplat() {
    kitPlayWave("RESOURCE/SND/splat.wav");
}

void playCherryBombBlast() {
    kitPlayWave("RESOURCE/SND/CherryBomb.wav");
}
