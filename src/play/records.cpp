// records.cpp -- where every new pea, bomb and released zombie gets its record.
#include "play.h"

#include "../kit/kit.h"

bool takePeaRecords(int32_t count, int32_t* indices) {
    if (count <= 0 || count > MostVolleyPeas) {
        return false;
    }
    if (PeaCount <= LastPea - count) {
        for (int32_t k = 0; k < count; ++k) {
            indices[k] = PeaCount + 1 + k;
        }
        PeaCount += count;
        return true;
    }
    int32_t found = 0;
    for (int32_t i = 1; i <= LastPea && found < count; ++i) {
        if (Peas[i].Alive == 0) {
            indices[found++] = i;
        }
    }
    if (found < count) {
        return false;
    }
    // A taken-back record starts as a fresh one would: a fire pea's flicker
    // begins at its first picture.
    for (int32_t k = 0; k < count; ++k) {
        Peas[indices[k]] = PeaRecord{};
    }
    if (indices[count - 1] > PeaCount) {
        PeaCount = indices[count - 1];
    }
    return true;
}

int32_t takeCherryBombRecord() {
    if (ThrownCherryBombs < LastCherryBomb) {
        return ++ThrownCherryBombs;
    }
    for (int32_t i = 1; i <= LastCherryBomb; ++i) {
        CherryBombRecord& bomb = CherryBombs[i];
        if (bomb.Active == 1 && bomb.Done == 1) {
            bomb = UnthrownCherryBomb;
            return i;
        }
    }
    return 0;
}

int32_t takeZombieRecord(const ZombieKind& kind) {
    ZombieKindState& live = stateOf(kind);
    if (live.Next <= LastZombie) {
        return live.Next++;
    }
    for (int32_t i = 1; i <= LastZombie; ++i) {
        const ZombieRecord& z = live.Records[i];
        if (z.Dying == 1 && z.Frame == -1) {
            placeZombie(kind, i);
            return i;
        }
    }
    return 0;
}

void placeZombie(const ZombieKind& kind, int32_t index) {
    // Seeded by the second and the index: records with the same index placed
    // within the same second share a lane across the kinds.
    const auto seconds = static_cast<uint32_t>(kitCalendarSeconds());
    kitSeedRandom(seconds + static_cast<uint32_t>(index) * static_cast<uint32_t>(index));
    const int32_t row = kitNextRandom() % LaneCount;
    ZombieKindState& live = stateOf(kind);
    ZombieRecord& z = live.Records[index];
    z = unplacedZombie(kind);
    z.Y = static_cast<float>(laneTopY(RowSpan, row) + kind.PlacementDY);
    z.X = static_cast<float>(WindowWidth * ZombieStartXFactor);
    z.Speed = z.BaseSpeed = static_cast<float>(live.Speed * 0.1);
    z.HP = live.HP;
}
