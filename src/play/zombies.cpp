// zombies.cpp -- zombies: placement, release, walking, the left edge, drawing.
//
// Every per-pass walk goes over a kind's roster, the records on the lawn in
// index order; a record off the roster is one these walks would leave alone,
// so the results are those of a walk over all 10000 records.
#include "play.h"

#include "../render/render.h"

int32_t rowY(int32_t row) {
    return laneTopY(RowSpan, row);
}

void placeZombies() {
    for (const ZombieKind& kind : ZombieKinds) {
        for (int32_t i = 1; i <= LastZombie; ++i) {
            placeZombie(kind, i);
        }
    }
}

void releaseZombies() {
    // The kill count at the top of the pass decides for all three kinds.
    const int32_t kills = KillNumber;
    for (const ZombieKind& kind : ZombieKinds) {
        if (kind.ReleaseKills.has_value() && kills < *kind.ReleaseKills) {
            continue;
        }
        ZombieKindState& live = stateOf(kind);
        if (live.Alive >= live.Cap) {
            continue;
        }
        const int32_t index = takeZombieRecord(kind);
        if (index == 0) {
            continue;
        }
        live.Alive += 1;
        live.Records[index].Alive = 1;
        addToRoster(live.Roster, index);
    }
}

void endZombie(const ZombieKind& kind, ZombieRecord& zombie) {
    zombie.Alive = 0;
    zombie.Dying = 1;
    Sun += kind.Reward;
    KillNumber += 1;
    stateOf(kind).Alive -= 1;
}

void walkZombies() {
    for (const ZombieKind& kind : ZombieKinds) {
        ZombieKindState& live = stateOf(kind);
        for (int32_t r = 0; r < live.Roster.Count; ++r) {
            ZombieRecord& z = live.Records[live.Roster.Index[r]];
            if (z.Alive != 1) {
                continue;
            }
            // A zombie killed here does not move in this pass.
            if (z.HP < 1) {
                endZombie(kind, z);
            } else {
                z.X -= z.Speed;
            }
        }
    }
}

void checkZombieEdge() {
    for (const ZombieKind& kind : ZombieKinds) {
        ZombieKindState& live = stateOf(kind);
        for (int32_t r = 0; r < live.Roster.Count; ++r) {
            ZombieRecord& z = live.Records[live.Roster.Index[r]];
            // x cut toward zero: 0.99 and -0.5 are at the edge, 1.0 is not.
            if (z.Alive == 1 && static_cast<int32_t>(z.X) <= 0) {
                endZombie(kind, z);
                Life -= 1;
            }
        }
    }
}

void drawZombie(const ZombieKind& kind, ZombieRecord& zombie) {
    const int kindIndex = static_cast<int>(&kind - ZombieKinds);
    ZombieRecord& z = zombie;
    if (z.Alive == 1) {
        const int32_t lastWalkFrame = kind.WalkFrames - 1;
        if (z.Frame >= 0 && z.Frame <= lastWalkFrame) {
            drawAlpha(ImgZombieWalk[kindIndex][z.Frame], static_cast<int32_t>(z.X),
                      static_cast<int32_t>(z.Y));
        }
        z.Frame = z.Frame == lastWalkFrame ? 0 : z.Frame + 1;
        return;
    }
    if (z.Dying != 1 || z.Frame < 0) {
        return;
    }
    // Every death starts at its first picture, whatever walk frame it ended on.
    if (z.DeathStarted == 0) {
        z.Frame = 0;
        z.DeathStarted = 1;
    }
    if (z.Frame < DeathFrames) {
        drawAlpha(ImgCzbDie[z.Frame], static_cast<int32_t>(z.X + static_cast<float>(z.DeathDX)),
                  static_cast<int32_t>(z.Y + static_cast<float>(z.DeathDY)));
    }
    z.Frame = z.Frame >= DeathFrames - 1 ? -1 : z.Frame + 1;
}

void drawZombies(const ZombieKind& kind) {
    ZombieKindState& live = stateOf(kind);
    ZombieRoster& roster = live.Roster;
    int32_t kept = 0;
    for (int32_t r = 0; r < roster.Count; ++r) {
        const int32_t index = roster.Index[r];
        ZombieRecord& z = live.Records[index];
        drawZombie(kind, z);
        if (z.Alive == 1 || (z.Dying == 1 && z.Frame >= 0)) {
            roster.Index[kept++] = index;
        }
    }
    roster.Count = kept;
}
