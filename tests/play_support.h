// play_support.h -- what the gameplay tests share: zombies and peas put on
// the lawn by hand, solid pictures, a fixture that clears them afterwards.
#pragma once

#include "support.h"

#include "play/play.h"
#include "render/render.h"
#include "world/tables.h"
#include "world/world.h"

#include "reference_hits.h"

#include <cstdlib>

inline const ZombieKind& Common = ZombieKinds[0];
inline const ZombieKind& LuZhang = ZombieKinds[1];
inline const ZombieKind& SC = ZombieKinds[2];

// A released zombie at (x, y), as a release would leave it: alive, counted,
// on its kind's roster, its release index past it.
inline ZombieRecord& putZombie(const ZombieKind& kind, int32_t index, float x, float y,
                               int32_t hp = 100, float speed = 0.5f) {
    ZombieRecord& z = stateOf(kind).Records[index];
    z.X = x;
    z.Y = y;
    z.Speed = z.BaseSpeed = speed;
    z.HP = hp;
    z.Alive = 1;
    z.Frame = 0;
    z.Dying = 0;
    z.DeathStarted = 0;
    stateOf(kind).Alive += 1;
    if (stateOf(kind).Next <= index) {
        stateOf(kind).Next = index + 1;
    }
    addToRoster(stateOf(kind).Roster, index);
    return z;
}

// A live pea at (x, y) in the next record, on the roster of live peas.
inline PeaRecord& putPea(int32_t x, int32_t y, int32_t kind = 0, int32_t direction = 1) {
    PeaRecord& pea = Peas[++PeaCount];
    pea = PeaRecord{.X = x, .Y = y, .Kind = kind, .Direction = direction, .Flicker = 0, .Alive = 1};
    addToRoster(LivePeas, PeaCount);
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
