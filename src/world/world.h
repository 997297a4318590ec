// world.h -- every value and table of the game, in one place.
//
// The game's state is plain global storage that lives for the whole process.
// Routines everywhere read and change it directly; world.cpp defines each
// value exactly once. Nothing here is reset when a game starts: a game started
// again from the menu continues with what the previous one left.
#pragma once

#include "../kit/kit.h"

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Records

struct ZombieRecord {
    float X;              // left x; walks left by Speed per pass while alive
    float Y;              // top y; set by placement only
    float Speed;          // pixels per pass; ice pea sets 0.6, fire pea restores BaseSpeed
    float BaseSpeed;      // the placement speed, read back by a fire pea's thaw
    int32_t HP;           // dies when below 1 while alive
    uint8_t Alive;        // 1 from release until death, the left edge or a blast
    int32_t Frame;        // walk frame while alive; death frame 0..9, -1 when finished
    uint8_t Dying;        // the death animation is to be played; never cleared
    uint8_t DeathStarted; // the first death frame has been drawn
    int32_t DeathDX;      // x offset of the death sprites (-60)
    int32_t DeathDY;      // y offset of the death sprites (20, 50 for LuZhang)
};

struct PeaRecord {
    int32_t X;         // left x; moves by PeaSpeed per pass
    int32_t Y;         // top y; never changes
    int32_t Kind;      // 0 normal, 1 ice, 2 fire
    int32_t Direction; // 1 flies right, 0 flies left
    int32_t Flicker;   // image phase of a fire pea
    uint8_t Alive;     // 1 from firing until a hit or the lawn's edge
};

struct CherryBombRecord {
    int32_t X;      // ShooterX + 200 facing right, - 200 facing left
    int32_t Y;      // ShooterY at the throw; the blast square is centred here
    int32_t BlastY; // y of the explosion picture
    int32_t Frame;  // animation step 0..14
    uint8_t Active; // thrown
    uint8_t Done;   // animation over
};

// ---------------------------------------------------------------------------
// Tables. Index 0 of every table is never used. A table whose counter has
// reached its last record takes back spent records (see play's recycling).

constexpr int ZombieRecords = 10001; // indices 1..10000 hold the zombies of a kind
constexpr int LastZombie = 10000;
constexpr int PeaRecords = 20000;
constexpr int LastPea = PeaRecords - 1;
constexpr int CherryBombRecords = 10000;
constexpr int LastCherryBomb = CherryBombRecords - 1;

extern PeaRecord Peas[PeaRecords];
extern CherryBombRecord CherryBombs[CherryBombRecords];

// The records of one zombie kind that are on the lawn, in increasing index
// order: alive, or dying with frames of their death still to show. Every
// per-pass walk over a kind goes through its roster, so a pass costs in
// proportion to the zombies on the lawn rather than to the 10000 records;
// a record off the roster is one that every such walk would skip. Kept by
// the routines that release zombies and finish their deaths.
struct ZombieRoster {
    int32_t Count;
    int32_t Index[LastZombie];
};

// The live peas, in increasing index order, for the same reason: the pea
// table is walked several times a pass and holds 20000 records. Kept by the
// volley (which adds) and the hit test (which drops the peas it removed).
struct PeaRoster {
    int32_t Count;
    int32_t Index[PeaRecords];
};

extern PeaRoster LivePeas;

// Puts index on the roster, in order; nothing when it is there already.
void addToRoster(ZombieRoster& roster, int32_t index);
void addToRoster(PeaRoster& roster, int32_t index);

// Builds every roster afresh from its table. For tests that set records by
// hand; the game keeps its rosters as it goes.
void rebuildRosters();

// ---------------------------------------------------------------------------
// Zombie kinds: one record of live state per kind, in the order of the kinds'
// rows (tables.h's ZombieKinds), which hold everything about a kind that does
// not change in play.

constexpr int ZombieKindCount = 3;
constexpr int CommonKind = 0;
constexpr int LuZhangKind = 1;
constexpr int SCKind = 2;

struct ZombieKindState {
    ZombieRecord Records[ZombieRecords]; // the kind's table
    ZombieRoster Roster;                 // its records on the lawn
    int32_t Next;                        // next record to release
    int32_t Alive;                       // records alive now
    int32_t Cap;                         // most alive at once: settings, then the stages
    int32_t Speed;                       // setting: tenths of a pixel per pass
    int32_t HP;                          // setting: hit points at placement
};

extern ZombieKindState ZombieStates[ZombieKindCount];

// The names the game's design gives each kind's table and values, kept as
// names of the indexed state so that a reader of the design finds them.
inline constexpr auto& CommonZombies = ZombieStates[CommonKind].Records;
inline constexpr auto& LuZhangZombies = ZombieStates[LuZhangKind].Records;
inline constexpr auto& SCZombies = ZombieStates[SCKind].Records;
inline constexpr auto& CommonRoster = ZombieStates[CommonKind].Roster;
inline constexpr auto& LuZhangRoster = ZombieStates[LuZhangKind].Roster;
inline constexpr auto& SCRoster = ZombieStates[SCKind].Roster;
inline constexpr auto& NextCommon = ZombieStates[CommonKind].Next;
inline constexpr auto& NextLuZhang = ZombieStates[LuZhangKind].Next;
inline constexpr auto& NextSC = ZombieStates[SCKind].Next;
inline constexpr auto& CommonAlive = ZombieStates[CommonKind].Alive;
inline constexpr auto& LuZhangAlive = ZombieStates[LuZhangKind].Alive;
inline constexpr auto& SCAlive = ZombieStates[SCKind].Alive;
inline constexpr auto& CommonCap = ZombieStates[CommonKind].Cap;       // settings line 9
inline constexpr auto& LuZhangCap = ZombieStates[LuZhangKind].Cap;     // line 10
inline constexpr auto& SCCap = ZombieStates[SCKind].Cap;               // line 11
inline constexpr auto& CommonSpeed = ZombieStates[CommonKind].Speed;   // line 22
inline constexpr auto& LuZhangSpeed = ZombieStates[LuZhangKind].Speed; // line 23
inline constexpr auto& SCSpeed = ZombieStates[SCKind].Speed;           // line 24
inline constexpr auto& CommonHP = ZombieStates[CommonKind].HP;         // line 31
inline constexpr auto& LuZhangHP = ZombieStates[LuZhangKind].HP;       // line 32
inline constexpr auto& SCHP = ZombieStates[SCKind].HP;                 // line 33

// ---------------------------------------------------------------------------
// Settings ("Config.ini", read before main and by the developer mode's reload)

extern int32_t WindowHeight;       // line 2
extern int32_t WindowWidth;        // line 3
extern int32_t RowSpan;            // line 4: vertical spread of the five lanes
extern int32_t FrameDelay;         // line 5: milliseconds slept per frame
extern int32_t KillsPerCherryBomb; // line 6
extern int32_t ShooterStepSetting; // line 25: pixels per move key press
extern int32_t PeaSpeed;           // line 26: pixels per pass
// Lines 7, 8 and 21 are read straight into Life, Sun and KillNumber below;
// each zombie kind's cap, speed and hit points into its state above.

// ---------------------------------------------------------------------------
// The shooter

extern int32_t ShooterX;     // left x
extern int32_t ShooterY;     // top y
extern int32_t FacingRight;  // 1 right, 0 left
extern int32_t PeaKind;      // kind of the next volley: 0 normal, 1 ice, 2 fire
extern int32_t ShooterStep;  // copy of ShooterStepSetting
extern int32_t PeaClass;     // 0..3: volley pattern and sprite set
extern int32_t ShooterFrame; // next sprite image

// ---------------------------------------------------------------------------
// Score and progress

extern int32_t Sun;             // the currency; the game ends below 0 (line 8)
extern int32_t KillNumber;      // kills, edge reaches included (line 21)
extern int32_t Life;            // the game ends below 1 (line 7)
extern int32_t CherryBombCount; // bombs in stock
extern int32_t Stage;           // wave stage 0..21

// ---------------------------------------------------------------------------
// Table counters

extern int32_t PeaCount;          // highest index of Peas in use
extern int32_t ThrownCherryBombs; // highest index of CherryBombs in use

// ---------------------------------------------------------------------------
// Flags and requests

extern uint8_t GameOver;             // ends the game loop
extern uint8_t PauseRequested;       // the pause action; the pause screen clears it
extern uint8_t AlmanacRequested;     // the almanac action; the almanac clears it
extern uint8_t MenuRequested;        // the pause screen's back to the menu; the game loop clears it
extern int32_t InitialPlacementDone; // the zombies have been placed (once a process)
extern uint8_t CherryGrantLatch;     // a bomb was granted for the current multiple

// ---------------------------------------------------------------------------
// Upgrade cards: one record of live state per card, in the order of the
// cards' rows (tables.h's UpgradeCards)

constexpr int UpgradeCardCount = 3;

struct CardState {
    uint8_t Shown; // the card lies on the lawn
    uint8_t Taken; // the card has been collected
    int32_t X, Y;  // where it was shown; kept only by a card whose row says so
};

extern CardState CardStates[UpgradeCardCount];

// The design's names for them.
inline constexpr auto& SfssCardShown = CardStates[0].Shown;
inline constexpr auto& JqwdCardShown = CardStates[1].Shown;
inline constexpr auto& SxssCardShown = CardStates[2].Shown;
inline constexpr auto& SfssCardTaken = CardStates[0].Taken;
inline constexpr auto& JqwdCardTaken = CardStates[1].Taken;
inline constexpr auto& SxssCardTaken = CardStates[2].Taken;
inline constexpr auto& SfssCardX = CardStates[0].X;
inline constexpr auto& SfssCardY = CardStates[0].Y;
inline constexpr auto& JqwdCardX = CardStates[1].X;
inline constexpr auto& JqwdCardY = CardStates[1].Y;

extern uint8_t SunMilestone; // Sun reached 5000 once

// ---------------------------------------------------------------------------
// Almanac screen

extern int32_t AlmanacPage; // page shown, 0..4; 5 means leave
extern uint8_t AlmanacHover;
extern int32_t AlmanacX, AlmanacY; // where the pages are drawn
extern uint8_t AlmanacDone;
extern InputMessage AlmanacMessage; // the last message the almanac took

// ---------------------------------------------------------------------------
// Key bindings: the keys of each action of a game (tables.h's ActionRows),
// their defaults until the player's preferences change them

enum class Action : uint8_t {
    NoAction,
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
    FireVolley,
    NextPeaKind,
    ThrowBomb,
    PauseGame,
    OpenAlmanac,
};
constexpr int ActionCount = 10; // NoAction included, at index 0
constexpr int KeysPerAction = 2;

extern int32_t ActionKeys[ActionCount]
                         [KeysPerAction]; // KitKey codes, letters in lower case; 0 none

// Every action's keys back to their defaults; part of clearWorld.
void resetKeyBindings();

// The action a key code or pad button does in a game, or NoAction. Letters act
// alike in both cases. Called by the game loop's keyboard routine and by the
// screens for their move keys.
Action actionOfKey(int code);

// A key's name as Preferences.ini writes it ("H", "Space", "Up"), "" for a
// code without one; and the code of a name (letters in either case), or 0.
std::string keyName(int code);
int keyOfName(const std::string& name);

// True for the names of the keys the kit keeps (F9, F11, F12).
bool isKitKeyName(const std::string& name);

// After the player's bindings are read: where one key is bound to two
// actions, the action the player changed (of two, the later one) gets its
// default keys back, until no key does two things. Returns each refusal.
struct KeyClash {
    Action Refused; // back to its defaults
    Action Keeps;   // the action that keeps the key
    int Key;
};
std::vector<KeyClash> settleKeyBindings();

// The options screen's binding: code becomes the action's one key, in place
// of the keys it had. A key another action has goes over to this one, and
// that action takes this one's first key in its place (Swapped, Other
// naming it); a pad button, or a key without a name Preferences.ini could
// keep, is refused and nothing changes.
enum class BindOutcome { Bound, Swapped, Refused };
struct KeyBinding {
    BindOutcome Outcome;
    Action Other; // Swapped: the action that had the key
};
KeyBinding bindKey(Action action, int code);

// ---------------------------------------------------------------------------
// Saved progress, read at every game start and offered by its load prompt

extern int32_t SavedSun, SavedKillNumber, SavedPeaClass, SavedCherryBombCount, SavedLife;

// ---------------------------------------------------------------------------
// Player preferences, kept in "Preferences.ini" apart from the tuning file

// Chinese and English by name; a further language by its number in the list
// the build writes from po/ (texts.h), LanguageCount in all.
enum class Language : int32_t { Chinese, English };

extern Language PlayerLanguage; // what the game speaks; Chinese is its first language
extern uint8_t LanguageChosen;  // the player picked it; 0 follows the desktop
// The player left the game fullscreen (F11) last time: it starts so, which a
// player with a pad alone cannot choose at each start.
extern uint8_t PlayerFullscreen;
// The music's and the effects' levels, 0 to 100 in steps of VolumeStep; 100
// is the game as loud as it was made.
constexpr int32_t FullVolume = 100;
constexpr int32_t VolumeStep = 10;
extern int32_t PlayerMusicVolume;
extern int32_t PlayerEffectsVolume;

// ---------------------------------------------------------------------------
// Start values

// Puts every value above to its start value, the one place where start
// values are written: zeros, the shooter at (300, 300) facing right, the
// release indices at 1, the almanac at (130, 70), empty rosters and zeroed
// tables. The settings, Sun, Life, KillNumber and the caps become 0 until the
// settings are read. Runs first at start-up, before the settings; tests run
// it (through resetWorld) to begin from a fresh process.
void clearWorld();

// The default fill of the zombie and cherry-bomb tables, run at start-up after
// the settings are read.
void fillTables();

// A cherry bomb's record before its throw, as the default fill leaves every
// one. A record taken back for a new throw starts from it again.
constexpr CherryBombRecord UnthrownCherryBomb{
    .X = -1, .Y = -1, .BlastY = 0, .Frame = 0, .Active = 0, .Done = 0};

// Turns the almanac to its first page, unlit, at its place: the start values
// of the pages, which clearWorld writes and every opening of the almanac
// writes again.
void rewindAlmanac();
