// play.h -- the gameplay: the shooter and its keys, peas, zombies, cherry
// bombs, upgrade cards and wave stages.
//
// The game loop runs the per-pass routines in its fixed order; the frame
// composer runs the per-frame ones (animations, the bomb grant, the cards) in
// its drawing order. All of them work on the world's globals directly.
#pragma once

#include "../world/tables.h"
#include "../world/world.h"

#include <cstdint>

// ---------------------------------------------------------------------------
// The shooter (shooter.cpp)

// Once a pass, after the peas moved: at most one key code, never waiting.
// Moves and turns the shooter, fires, changes the pea kind, throws a bomb, or
// asks for the pause screen or the almanac.
void handleKey();

// Once a frame, after the cards: the shooter's picture for its class and
// facing, then the next animation frame.
void drawShooter();

// ---------------------------------------------------------------------------
// Peas (peas.cpp)

// The fire action (J unless the player rebound it): the current class's volley at the shooter, paid
// once by the kind.
void fireVolley();

// Once a pass, before the keys: every live pea moves PeaSpeed its way.
void advancePeas();

// Once a pass, after the keys: peas at the lawn's edges go; every other live
// pea hits the first zombie (common before LuZhang before SC, lower index
// first) whose hit window it is in. Costs in proportion to the peas and the
// zombies on the lawn, not to the tables' sizes.
void testPeaHits();

// Once a frame, after the shooter and before the zombies.
void drawPeas();

// ---------------------------------------------------------------------------
// Zombies (zombies.cpp)

// Lane top y for row 0..4.
int32_t rowY(int32_t row);

// Once a process, at the first game start: every record of the three kinds
// gets a lane, the start x near the right edge, and its speed and hit points
// from the settings.
void placeZombies();

// First in every pass: at most one zombie of each kind comes onto the lawn,
// while its kind is under its cap and, for the later kinds, once enough have
// been killed.
void releaseZombies();

// Third in every pass: zombies without hit points end as kills; the others
// walk left by their speed.
void walkZombies();

// Last in every pass but the end test: a zombie at the left edge ends, pays
// like a kill and costs a life.
void checkZombieEdge();

// Once a frame, after the peas: the kind's zombies on the lawn in index
// order, walking or dying; a zombie whose death has been shown leaves the
// roster.
void drawZombies(const ZombieKind& kind);

// One record: its walk picture and next walk frame, or its next death frame.
void drawZombie(const ZombieKind& kind, ZombieRecord& zombie);

// A live zombie ends: it starts dying, pays its kind's reward and counts as a
// kill. Shared by the death in walkZombies, the edge and the blast.
void endZombie(const ZombieKind& kind, ZombieRecord& zombie);

// ---------------------------------------------------------------------------
// Cherry bombs (cherry_bombs.cpp)

// The bomb action (P unless rebound): one bomb from the stock lands 200 px ahead of the shooter.
void throwCherryBomb();

// Once a frame, after the HUD: one step of every bomb in flight, in index
// order; the ninth step explodes it.
void animateCherryBombs();
void animateCherryBomb(CherryBombRecord& bomb);

// The explosion: every live zombie in the square around the bomb ends.
void blastCherryBomb(const CherryBombRecord& bomb);

// Once a frame, after the bombs: one bomb for each multiple of
// KillsPerCherryBomb that KillNumber stands on.
void grantCherryBombs();

// ---------------------------------------------------------------------------
// Upgrade cards (cards.cpp)

// Once a frame, after the grant: shows the card the kill count or the sun has
// earned, and collects a card the shooter stands on.
void updateCards();

// ---------------------------------------------------------------------------
// Wave stages (stages.cpp)

// Second in every pass: every stage step the kill count has reached, in
// order, with its music and caps.
void updateStage();

// ---------------------------------------------------------------------------
// Records (records.cpp)
//
// Each table hands out its records here and nowhere else. A counter that has
// reached its table's last record takes back spent records instead, lowest
// index first, so a long game never runs out; when none is free the action is
// refused and costs nothing. Nothing is ever written past a table.

constexpr int MostVolleyPeas = 12;

// count records for a volley, increasing, into indices; a taken-back record
// is cleared. PeaCount is raised to the highest. False when there are not
// enough: the volley is refused whole.
bool takePeaRecords(int32_t count, int32_t* indices);

// The record for a throw, ThrownCherryBombs raised to it; a taken-back record
// gets its start values. 0 when none is free.
int32_t takeCherryBombRecord();

// The record a release puts on the lawn: the kind's release index, or a
// record whose death has been shown, placed afresh. 0 when none is free.
int32_t takeZombieRecord(const ZombieKind& kind);

// Placement of one record (lane, start x, speed, hit points, fresh state).
void placeZombie(const ZombieKind& kind, int32_t index);
