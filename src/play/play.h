// play.h -- the gameplay routines: the shooter, peas, zombies, cherry bombs,
// cards and wave stages, each called by the game loop or the frame.
#pragma once

#include "../world/world.h"

#include <cstdint>

// The kinds of zombie differ only in these numbers; everything else about
// them is shared.
struct ZombieKind {
    ZombieRecord* Table;
    const int32_t* SpeedSetting; // tenths of a pixel per pass
    const int32_t* HPSetting;
    int32_t PlacementDY; // y offset from the lane's top
};

// Lane top y for row 0..4: RowSpan * (0.01, 0.2, 0.4, 0.6, 0.79) + 100.
int32_t rowY(int32_t row);

// Places every zombie of the three kinds once a process (the first game
// start): a lane drawn from the generator seeded by the second and the index,
// the start x near the right edge, speed and hit points from the settings.
void placeZombies();
