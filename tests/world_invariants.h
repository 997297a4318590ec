// world_invariants.h -- what must hold of the world after every pass, for
// the long bot game and the soak: every live count equals the records alive,
// every roster holds exactly the records on the lawn (or the live peas) in
// index order, record 0 of every table keeps its defaults, and no counter
// points past its table.
#pragma once

#include "world/tables.h"
#include "world/world.h"

#include <cstdint>
#include <string>
#include <vector>

// "" when the world is whole, else what is wrong.
inline std::string worldFault() {
    for (const ZombieKind& kind : ZombieKinds) {
        const std::string name = kind.Name;
        const ZombieRoster& roster = stateOf(kind).Roster;
        int32_t alive = 0;
        int32_t onRoster = 0; // the roster's entries matched so far, in order
        for (int32_t i = 1; i <= LastZombie; ++i) {
            const ZombieRecord& z = stateOf(kind).Records[i];
            alive += z.Alive == 1;
            if (z.Alive == 1 || (z.Dying == 1 && z.Frame >= 0)) {
                if (onRoster >= roster.Count || roster.Index[onRoster] != i) {
                    return name + " record " + std::to_string(i) +
                           " is on the lawn but not in its place on the roster";
                }
                ++onRoster;
            }
        }
        if (onRoster != roster.Count) {
            return name + " roster holds records that are not on the lawn";
        }
        if (stateOf(kind).Alive != alive) {
            return name + " live count " + std::to_string(stateOf(kind).Alive) +
                   ", records alive " + std::to_string(alive);
        }
        const ZombieRecord& zero = stateOf(kind).Records[0];
        if (zero.Alive != 0 || zero.Dying != 0 || zero.HP != -1 || zero.X != -1.0f) {
            return name + " record 0 was touched";
        }
        if (stateOf(kind).Next < 1 || stateOf(kind).Next > LastZombie + 1) {
            return name + " release index " + std::to_string(stateOf(kind).Next);
        }
    }
    if (PeaCount < 0 || PeaCount > LastPea || ThrownCherryBombs < 0 ||
        ThrownCherryBombs > LastCherryBomb) {
        return "a table counter points past its table";
    }
    int32_t onRoster = 0;
    for (int32_t i = 1; i <= PeaCount; ++i) {
        if (Peas[i].Alive == 1) {
            if (onRoster >= LivePeas.Count || LivePeas.Index[onRoster] != i) {
                return "pea " + std::to_string(i) + " is live but not in its place on the roster";
            }
            ++onRoster;
        }
    }
    if (onRoster != LivePeas.Count) {
        return "the roster of live peas holds spent peas";
    }
    if (Peas[0].Alive != 0 || Peas[0].X != 0 || CherryBombs[0].Active != 0) {
        return "record 0 of the peas or bombs was touched";
    }
    return "";
}

// What each zombie record was at one moment, to count the zombies that ended
// between then and now. A zombie ended when it is not alive now and it was
// alive then, or came onto the lawn in between: released from a record past
// the release index, or from a record whose death had been shown (taken back).
struct ZombieSnapshot {
    struct Record {
        uint8_t Alive, Dying;
        int32_t Frame;
    };
    std::vector<Record> Records[ZombieKindCount];
    int32_t Next[ZombieKindCount] = {};

    void take() {
        for (int k = 0; k < ZombieKindCount; ++k) {
            const ZombieKind& kind = ZombieKinds[k];
            Records[k].resize(ZombieRecords);
            for (int32_t i = 0; i < ZombieRecords; ++i) {
                const ZombieRecord& z = stateOf(kind).Records[i];
                Records[k][i] = {z.Alive, z.Dying, z.Frame};
            }
            Next[k] = stateOf(kind).Next;
        }
    }

    int32_t endedSince() const {
        int32_t ended = 0;
        for (int k = 0; k < ZombieKindCount; ++k) {
            const ZombieKind& kind = ZombieKinds[k];
            for (int32_t i = 0; i < ZombieRecords; ++i) {
                const Record& then = Records[k][i];
                const ZombieRecord& now = stateOf(kind).Records[i];
                if (now.Alive == 1) {
                    continue;
                }
                const bool releasedSince =
                    (i >= Next[k] && i < stateOf(kind).Next) ||
                    (then.Dying == 1 && then.Frame == -1 && (now.Dying != 1 || now.Frame != -1));
                ended += then.Alive == 1 || releasedSince;
            }
        }
        return ended;
    }
};
