// peas.cpp -- volleys, flight, hits and the drawing of peas.
//
// Every walk over the peas goes through the roster of live peas, in index
// order, which is the order of a walk over the whole table that skips the
// spent records.
#include "play.h"

#include "../audio/audio.h"
#include "../render/render.h"

#include <algorithm>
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
            const int32_t index = indices[next++];
            PeaRecord& pea = Peas[index];
            pea.X = firstX + VolleyColumnSpacing * column;
            pea.Y = ShooterY + shooter.RowDY[row];
            pea.Kind = PeaKind;
            pea.Direction = FacingRight;
            pea.Alive = 1;
            addToRoster(LivePeas, index);
        }
    }
    // Once for the whole volley, whether or not the sun suffices: the end of
    // the pass decides whether the game goes on.
    Sun -= peaVolleyCost(PeaKind);
}

void advancePeas() {
    for (int32_t r = 0; r < LivePeas.Count; ++r) {
        PeaRecord& pea = Peas[LivePeas.Index[r]];
        if (pea.Alive == 1) {
            pea.X += pea.Direction == 0 ? -PeaSpeed : PeaSpeed;
        }
    }
}

namespace {

// A live zombie of one kind as the hit test sees it: its position cut toward
// zero, and its place in index order.
struct Target {
    ZombieRecord* Zombie;
    int32_t X, Y;
};

// The targets of one kind, sorted into 8-pixel columns of x (folded into a
// fixed number of buckets), each bucket in index order. A pea can only hit
// a zombie whose x is within 7 of its own, so it looks into at most three
// columns instead of at every zombie.
constexpr int ColumnShift = 3;
constexpr int Buckets = 256;
Target Targets[LastZombie];
int32_t BucketStart[Buckets + 1];
int32_t Sorted[LastZombie]; // target numbers, bucket by bucket

int32_t bucketOf(int64_t x) {
    return static_cast<int32_t>((x >> ColumnShift) & (Buckets - 1));
}

void sortTargets(int32_t count) {
    std::fill(std::begin(BucketStart), std::end(BucketStart), 0);
    for (int32_t t = 0; t < count; ++t) {
        ++BucketStart[bucketOf(Targets[t].X) + 1];
    }
    for (int b = 0; b < Buckets; ++b) {
        BucketStart[b + 1] += BucketStart[b];
    }
    int32_t fill[Buckets];
    std::copy(BucketStart, BucketStart + Buckets, fill);
    for (int32_t t = 0; t < count; ++t) {
        Sorted[fill[bucketOf(Targets[t].X)]++] = t;
    }
}

// The first target in index order whose hit window holds the pea, or -1.
int32_t firstHit(const PeaRecord& pea, int32_t reach) {
    int32_t first = -1;
    int32_t lastBucket = -1;
    for (int64_t column = (int64_t{pea.X} - (PeaHitHalfWidth - 1)) >> ColumnShift;
         column <= (int64_t{pea.X} + (PeaHitHalfWidth - 1)) >> ColumnShift; ++column) {
        const int32_t bucket = static_cast<int32_t>(column & (Buckets - 1));
        if (bucket == lastBucket) {
            continue;
        }
        lastBucket = bucket;
        for (int32_t s = BucketStart[bucket]; s < BucketStart[bucket + 1]; ++s) {
            const int32_t t = Sorted[s];
            if (first != -1 && t >= first) {
                break; // the bucket is in index order: nothing earlier follows
            }
            const int64_t dy = int64_t{pea.Y} - Targets[t].Y;
            const int64_t dx = int64_t{pea.X} - Targets[t].X;
            if (dy >= -PeaHitAbove && dy < reach && std::llabs(dx) < PeaHitHalfWidth) {
                first = t;
            }
        }
    }
    return first;
}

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

// Drops the peas that are no longer live from the roster.
void dropSpentPeas() {
    int32_t kept = 0;
    for (int32_t r = 0; r < LivePeas.Count; ++r) {
        const int32_t index = LivePeas.Index[r];
        if (Peas[index].Alive == 1) {
            LivePeas.Index[kept++] = index;
        }
    }
    LivePeas.Count = kept;
}

} // namespace

void testPeaHits() {
    // Nothing moves during the test, so removing every pea at an edge first is
    // the same as removing each just before its own tests.
    const double leftEdge = WindowWidth * PeaLeftEdgeFactor;
    const double rightEdge = WindowWidth * PeaRightEdgeFactor;
    for (int32_t r = 0; r < LivePeas.Count; ++r) {
        PeaRecord& pea = Peas[LivePeas.Index[r]];
        if (pea.X <= leftEdge || pea.X >= rightEdge) {
            pea.Alive = 0;
        }
    }
    for (const ZombieKind& kind : ZombieKinds) {
        int32_t targets = 0;
        ZombieKindState& live = stateOf(kind);
        const ZombieRoster& roster = live.Roster;
        for (int32_t r = 0; r < roster.Count; ++r) {
            ZombieRecord& z = live.Records[roster.Index[r]];
            if (z.Alive == 1) {
                Targets[targets++] = {&z, static_cast<int32_t>(z.X), static_cast<int32_t>(z.Y)};
            }
        }
        if (targets == 0) {
            continue;
        }
        sortTargets(targets);
        for (int32_t r = 0; r < LivePeas.Count; ++r) {
            PeaRecord& pea = Peas[LivePeas.Index[r]];
            if (pea.Alive != 1) {
                continue;
            }
            // The SC kind's shield faces right: a pea flying right splats on it
            // harmlessly, and only peas flying one way or the other hit at all.
            if (kind.ShieldFacesRight && pea.Direction != 0 && pea.Direction != 1) {
                continue;
            }
            const int32_t hit = firstHit(pea, kind.HitReach);
            if (hit < 0) {
                continue;
            }
            playSplat();
            if (!(kind.ShieldFacesRight && pea.Direction == 1)) {
                applyHit(pea, *Targets[hit].Zombie);
            }
            pea.Alive = 0;
        }
    }
    dropSpentPeas();
}

void drawPeas() {
    for (int32_t r = 0; r < LivePeas.Count; ++r) {
        PeaRecord& pea = Peas[LivePeas.Index[r]];
        if (pea.Alive != 1) {
            continue;
        }
        // A fire pea flickers between its two pictures, starting with the first.
        const KitImage* picture = peaPicture(pea.Kind, pea.Direction != 0 ? 1 : 0, pea.Flicker);
        if (picture != nullptr) {
            drawAlpha(*picture, pea.X, pea.Y);
        }
        if (pea.Kind >= 0 && pea.Kind < PeaKindCount && flickers(PeaKinds[pea.Kind])) {
            pea.Flicker = pea.Flicker == 0 ? 1 : 0;
        }
    }
}
