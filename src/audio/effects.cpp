// effects.cpp -- the two wave effects.
#include "audio.h"
#include "commands.h"

#include "../kit/kit.h"

void playSplat() {
    kitPlayWave(commandsFor(SplatSound).Path.c_str());
}

void playCherryBombBlast() {
    kitPlayWave(commandsFor(CherryBombSound).Path.c_str());
}
