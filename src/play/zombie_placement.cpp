// zombie_placement.cpp -- where every zombie of the process starts.
#include "play.h"

#include "../kit/kit.h"
#include "../world/world.h"

#include <cstdlib>

namespace {

const ZombieKind Kinds[] = {
    {.Table = CommonZombies,
     .SpeedSetting = &CommonSpeed,
     .HPSetting = &CommonHP,
     .PlacementDY = 0},
    {.Table = LuZhangZombies,
     .SpeedSetting = &LuZhangSpeed,
     .HPSetting = &LuZhangHP,
     .PlacementDY = -20},
    {.Table = SCZombies, .SpeedSetting = &SCSpeed, .HPSetting = &SCHP, .PlacementDY = -5},
};

constexpr double LaneFactors[5] = {0.01, 0.2, 0.4, 0.6, 0.79};
constexpr double StartXFactor = 0.935;

} // namespace

int32_t rowY(int32_t row) {
    return static_cast<int32_t>(RowSpan * LaneFactors[row] + 100);
}

void placeZombies() {
    for (const ZombieKind& kind : Kinds) {
        for (int32_t i = 1; i <= LastZombie; ++i) {
            // Seeded by the second and the index: records with the same index
            // placed within the same second share a lane across the kinds.
            const auto seconds = static_cast<uint32_t>(kitCalendarSeconds());
            std::srand(seconds + static_cast<uint32_t>(i * i));
            const int32_t row = std::rand() % 5;
            ZombieRecord& z = kind.Table[i];
            z.Y = static_cast<float>(rowY(row) + kind.PlacementDY);
            z.X = static_cast<float>(WindowWidth * StartXFactor);
            z.Speed = z.BaseSpeed = static_cast<float>(*kind.SpeedSetting * 0.1);
            z.HP = *kind.HPSetting;
            z.Alive = 0;
            z.Frame = 0;
            z.Dying = 0;
            z.DeathStarted = 0;
        }
    }
}
