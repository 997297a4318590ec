// play_support.h -- what the gameplay tests share: zombies and peas put on
// the lawn by hand, solid pictures, and the plain scan that the fast hit test
// must match.
#pragma once

#include "support.h"

#include "play/play.h"
#include "render/render.h"
#include "world/tables.h"
#include "world/world.h"

#include <cstdlib>

inline const ZombieKind& Common = ZombieKinds[0];
inline const ZombieKind& LuZhang = ZombieKinds[1];
inline const ZombieKind& SC = ZombieKinds[2];

// A released zombie at (x, y), as a release would leave it: alive, counted,
// on its kind's roster, its release index past it.
inline ZombieRecord& putZombie(const ZombieKind& kind, int32_t index, float x, float y,
                               int32_t hp = 100, float speed = 0.5f) {
    ZombieRecord& z = kind.Table[index];
    z.X = x;
    z.Y = y;
    z.Speed = z.BaseSpeed = speed;
    z.HP = hp;
    z.Alive = 1;
    z.Frame = 0;
    z.Dying = 0;
    z.DeathStarted = 0;
    *kind.Alive += 1;
    if (*kind.Next <= index) {
        *kind.Next = index + 1;
    }
    addToRoster(*kind.Roster, index);
    return z;
}

// A live pea at (x, y) in the next record.
inline PeaRecord& putPea(int32_t x, int32_t y, int32_t kind = 0, int32_t direction = 1) {
    PeaRecord& pea = Peas[++PeaCount];
    pea = PeaRecord{.X = x, .Y = y, .Kind = kind, .Direction = direction, .Flicker = 0, .Alive = 1};
    return pea;
}

// A picture of one colour, fully opaque.
inline void paintSolid(KitImage& image, int width, int height, uint32_t rgb) {
    image.Width = width;
    image.Height = height;
    image.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                        0xFF000000u | rgb);
}

inline uint32_t windowPixel(int x, int y) {
    return kitWindow().Pixels[static_cast<size_t>(y) * kitWindow().Width + x];
}

// The hit test as the rules state it: every table in order, every pea
// from 1 to PeaCount, every zombie from 1 to the release index, no roster.
// The game's fast test must leave the same state and play the same splats.
inline void referencePeaHits() {
    const double leftEdge = WindowWidth * 0.005;
    const double rightEdge = WindowWidth * 0.95;
    const int32_t reach[] = {100, 135, 135};
    for (int k = 0; k < ZombieKindCount; ++k) {
        const ZombieKind& kind = ZombieKinds[k];
        const int32_t last = *kind.Next < LastZombie ? *kind.Next : LastZombie;
        for (int32_t i = 1; i <= PeaCount; ++i) {
            PeaRecord& pea = Peas[i];
            if (pea.X <= leftEdge || pea.X >= rightEdge) {
                pea.Alive = 0;
            }
            for (int32_t j = 1; j <= last && pea.Alive == 1; ++j) {
                ZombieRecord& z = kind.Table[j];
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

// The gameplay fixture: GameTest, and every picture empty again afterwards,
// since tests paint the game's own pictures to see where things were drawn.
class PlayTest : public GameTest {
protected:
    void TearDown() override {
        for (const CatalogueEntry& entry : imageCatalogue()) {
            *entry.Image = KitImage{};
        }
    }
};
