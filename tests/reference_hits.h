// reference_hits.h -- the pea hit test as the rules state it, scan for scan:
// every zombie kind in order, every pea from 1 to PeaCount, every zombie
// record from 1 to the kind's release index. The game's own test walks the
// rosters instead; the tests hold it to this one and the benchmarks time
// the two side by side.
#pragma once

#include "kit/kit.h"
#include "world/tables.h"
#include "world/world.h"

#include <cstdint>
#include <cstdlib>

inline void referencePeaHits() {
    const double leftEdge = WindowWidth * 0.005;
    const double rightEdge = WindowWidth * 0.95;
    const int32_t reach[] = {100, 135, 135};
    for (int k = 0; k < ZombieKindCount; ++k) {
        const ZombieKind& kind = ZombieKinds[k];
        const int32_t last = stateOf(kind).Next < LastZombie ? stateOf(kind).Next : LastZombie;
        for (int32_t i = 1; i <= PeaCount; ++i) {
            PeaRecord& pea = Peas[i];
            if (pea.X <= leftEdge || pea.X >= rightEdge) {
                pea.Alive = 0;
            }
            for (int32_t j = 1; j <= last && pea.Alive == 1; ++j) {
                ZombieRecord& z = stateOf(kind).Records[j];
                if (z.Alive != 1) {
                    continue;
                }
                const int64_t dy = int64_t{pea.Y} - static_cast<int32_t>(z.Y);
                const int64_t dx = int64_t{pea.X} - static_cast<int32_t>(z.X);
                if (!(dy >= -10 && dy < reach[k] && std::llabs(dx) < 8)) {
                    continue;
                }
                if (k == 2 && pea.Direction != 0 && pea.Direction != 1) {
                    continue;
                }
                kitPlayWave("RESOURCE/SND/splat.wav");
                if (!(k == 2 && pea.Direction == 1)) {
                    if (pea.Kind == 0) {
                        z.HP -= 20;
                    } else if (pea.Kind == 1) {
                        z.Speed = 0.6f;
                        z.HP -= 20;
                    } else if (pea.Kind == 2) {
                        z.HP -= 50;
                        z.Speed = z.BaseSpeed;
                    }
                }
                pea.Alive = 0;
            }
        }
    }
}
