// peas.cpp -- volleys, flight, hits and the drawing of peas.
#include "play.h"

#include "../audio/audio.h"
#include "../render/render.h"

#include <cstdlib>

void fireVolley() {
    // A class outside the table fires nothing and costs nothing.
    if (PeaClass < 0 || PeaClass >= ShooterClassCount) {
        return;
    }
    const ShooterClass& shooter = ShooterClasses[PeaClass];
    int32_t indices[MostVolleyPeas];
    if (!takePeaRecords(volleySize(shooter), indices)) {
        return;
    }
    // Facing right the first column is 50 px right of the shooter; facing
    // left the last column is at the shooter's x.
    const int32_t firstX = FacingRight != 0
                               ? ShooterX + VolleyRightOffset
                               : ShooterX - VolleyColumnSpacing * (shooter.Columns - 1);
    int32_t next = 0;
    for (int32_t row = 0; row < shooter.Rows; ++row) {
        for (int32_t column = 0; column < shooter.Columns; ++column) {
            PeaRecord& pea = Peas[indices[next++]];
            pea.X = firstX + VolleyColumnSpacing * column;
            pea.Y = ShooterY + shooter.RowDY[row];
            pea.Kind = PeaKind;
            pea.Direction = FacingRight;
            pea.Alive = 1;
        }
    }
    // Once for the whole volley, whether or not the sun suffices: the end of
    // the pass decides whether the game goes on.
    Sun -= peaVolleyCost(PeaKind);
}

void advancePeas() {
    for (int32_t i = 1; i <= PeaCount; ++i) {
        PeaRecord& pea = Peas[i];
        if (pea.Alive == 1) {
            pea.X += pea.Direction == 0 ? -PeaSpeed : PeaSpeed;
        }
    }
}

namespace {

// A live zombie of one kind as the hit test sees it: positions cut toward zero.
struct Target {
    ZombieRecord* Zombie;
    int32_t X, Y;
};

// At most every record of a kind is on the lawn at once.
Target Targets[LastZombie];

void applyHit(const PeaRecord& pea, ZombieRecord& zombie) {
    if (pea.Kind < 0 || pea.Kind >= PeaKindCount) {
        return;
    }
    const PeaKindRow& kind = PeaKinds[pea.Kind];
    if (kind.SlowsTo != 0.0f) {
        zombie.Speed = kind.SlowsTo;
    }
    zombie.HP -= kind.Damage;
    if (kind.Thaws) {
        zombie.Speed = zombie.BaseSpeed;
    }
}

} // namespace

void testPeaHits() {
    // Nothing moves during the test, so removing every pea at an edge first is
    // the same as removing each just before its own tests.
    const double leftEdge = WindowWidth * PeaLeftEdgeFactor;
    const double rightEdge = WindowWidth * PeaRightEdgeFactor;
    for (int32_t i = 1; i <= PeaCount; ++i) {
        PeaRecord& pea = Peas[i];
        if (pea.Alive == 1 && (pea.X <= leftEdge || pea.X >= rightEdge)) {
            pea.Alive = 0;
        }
    }
    for (const ZombieKind& kind : ZombieKinds) {
        // The kind's live zombies in index order: the lowest index is hit first.
        int32_t targets = 0;
        const ZombieRoster& roster = *kind.Roster;
        for (int32_t r = 0; r < roster.Count; ++r) {
            ZombieRecord& z = kind.Table[roster.Index[r]];
            if (z.Alive == 1) {
                Targets[targets++] = {&z, static_cast<int32_t>(z.X), static_cast<int32_t>(z.Y)};
            }
        }
        if (targets == 0) {
            continue;
        }
        for (int32_t i = 1; i <= PeaCount; ++i) {
            PeaRecord& pea = Peas[i];
            if (pea.Alive != 1) {
                continue;
            }
            // The SC kind's shield faces right: a pea flying right splats on it
            // harmlessly, and only peas flying one way or the other hit at all.
            const bool harmless = kind.ShieldFacesRight && pea.Direction == 1;
            if (kind.ShieldFacesRight && pea.Direction != 0 && pea.Direction != 1) {
                continue;
            }
            for (int32_t t = 0; t < targets; ++t) {
                const int64_t dy = int64_t{pea.Y} - Targets[t].Y;
                const int64_t dx = int64_t{pea.X} - Targets[t].X;
                if (dy < -PeaHitAbove || dy >= kind.HitReach || std::llabs(dx) >= PeaHitHalfWidth) {
                    continue;
                }
                playSplat();
                if (!harmless) {
                    applyHit(pea, *Targets[t].Zombie);
                }
                pea.Alive = 0;
                break;
            }
        }
    }
}

void drawPeas() {
    for (int32_t i = 1; i <= PeaCount; ++i) {
        PeaRecord& pea = Peas[i];
        if (pea.Alive != 1) {
            continue;
        }
        // A fire pea flickers between its two pictures, starting with the first.
        const int32_t phase = pea.Flicker;
        const KitImage* picture = peaPicture(pea.Kind, pea.Direction != 0 ? 1 : 0, phase);
        if (picture != nullptr) {
            drawAlpha(*picture, pea.X, pea.Y);
        }
        if (pea.Kind >= 0 && pea.Kind < PeaKindCount && flickers(PeaKinds[pea.Kind])) {
            pea.Flicker = pea.Flicker == 0 ? 1 : 0;
        }
    }
}
