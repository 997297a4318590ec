// tables.h -- the game's tables: zombie kinds, pea kinds, shooter classes,
// wave stages and upgrade cards, each written once.
//
// The rules, the drawing, the HUD, the tests and the asset generator all read
// these rows, so a number changed here changes everywhere at once. Pictures
// are named by folder and file stem; the catalogue turns the names into the
// loaded pictures.
#pragma once

#include "texts.h"
#include "world.h"

#include <cstdint>
#include <iterator>
#include <optional>

// ---------------------------------------------------------------------------
// Zombie kinds

struct ZombieKind {
    const char* Name;        // for messages and tests
    const char* DisplayName; // the player's name for it: almanac, manual, settings messages
    // Its settings: the lines of Config.ini that hold its cap, its speed
    // (tenths of a pixel per pass) and its hit points, and the values the
    // shipped file gives them. The settings reader reads them into the kind's
    // state (world.h's ZombieStates).
    int32_t CapLine, ShippedCap;
    int32_t SpeedLine, ShippedSpeed;
    int32_t HPLine, ShippedHP;
    // Released only once KillNumber is at least this; always when empty.
    std::optional<int32_t> ReleaseKills;
    int32_t PlacementDY; // y offset from the lane's top
    int32_t DeathDX;     // where the death pictures stand from the walking ones
    int32_t DeathDY;
    int32_t Reward;   // sun per kill, edge reach or blast
    int32_t HitReach; // a pea hits from 10 above the zombie's y to just above y + this
    // Peas flying right only splat against its shield.
    bool ShieldFacesRight;
    // Walk cycle: Folder/<WalkStem>0.png .. <WalkStem><WalkFrames - 1>.png
    const char* Folder;
    const char* WalkStem;
    int32_t WalkFrames;
};

// In the order every pass treats them: common, LuZhang, SC; row k describes
// ZombieStates[k].
inline constexpr ZombieKind ZombieKinds[] = {
    {.Name = "common",
     .DisplayName = "普通僵尸",
     .CapLine = 9,
     .ShippedCap = 3,
     .SpeedLine = 22,
     .ShippedSpeed = 5,
     .HPLine = 31,
     .ShippedHP = 100,
     .ReleaseKills = std::nullopt,
     .PlacementDY = 0,
     .DeathDX = -60,
     .DeathDY = 20,
     .Reward = 7,
     .HitReach = 100,
     .ShieldFacesRight = false,
     .Folder = "IMG_COMMENZOMBIE",
     .WalkStem = "czb",
     .WalkFrames = 22},
    {.Name = "LuZhang",
     .DisplayName = "路障僵尸",
     .CapLine = 10,
     .ShippedCap = 2,
     .SpeedLine = 23,
     .ShippedSpeed = 4,
     .HPLine = 32,
     .ShippedHP = 200,
     .ReleaseKills = 60,
     .PlacementDY = -20,
     .DeathDX = -60,
     .DeathDY = 50,
     .Reward = 15,
     .HitReach = 135,
     .ShieldFacesRight = false,
     .Folder = "IMG_LuZhangZombie",
     .WalkStem = "LZ",
     .WalkFrames = 21},
    {.Name = "SC",
     .DisplayName = "SC 僵尸",
     .CapLine = 11,
     .ShippedCap = 1,
     .SpeedLine = 24,
     .ShippedSpeed = 6,
     .HPLine = 33,
     .ShippedHP = 300,
     .ReleaseKills = 120,
     .PlacementDY = -5,
     .DeathDX = -60,
     .DeathDY = 20,
     .Reward = 20,
     .HitReach = 135,
     .ShieldFacesRight = true,
     .Folder = "IMG_SCZOMBIES",
     .WalkStem = "SCZB",
     .WalkFrames = 23},
};
static_assert(std::size(ZombieKinds) == ZombieKindCount,
              "one row per record of live state (world.h's ZombieKindCount)");

// The live state of a kind: its table, roster, counters and settings.
inline ZombieKindState& stateOf(const ZombieKind& kind) {
    return ZombieStates[&kind - ZombieKinds];
}

// A zombie's record before its placement, as the default fill leaves every
// record of its kind; placement starts from it too, so a taken-back record is
// placed exactly as a fresh one.
constexpr ZombieRecord unplacedZombie(const ZombieKind& kind) {
    return {.X = -1.0f,
            .Y = -1.0f,
            .Speed = 0.0f,
            .BaseSpeed = 0.0f,
            .HP = -1,
            .Alive = 0,
            .Frame = 0,
            .Dying = 0,
            .DeathStarted = 0,
            .DeathDX = kind.DeathDX,
            .DeathDY = kind.DeathDY};
}

// Every kind dies the same way: czb_die0.png .. czb_die9.png.
inline constexpr const char* DeathFolder = "IMG_COMMENZOMBIE";
inline constexpr const char* DeathStem = "czb_die";
constexpr int32_t DeathFrames = 10;

// Lanes: a lane's top y is RowSpan * factor + 100, cut toward zero.
constexpr int LaneCount = 5;
inline constexpr double LaneFactors[LaneCount] = {0.01, 0.2, 0.4, 0.6, 0.79};
constexpr int32_t LaneBaseY = 100;
constexpr int32_t laneTopY(int32_t rowSpan, int lane) {
    return static_cast<int32_t>(rowSpan * LaneFactors[lane] + LaneBaseY);
}
// Every zombie starts at this share of the window's width.
constexpr double ZombieStartXFactor = 0.935;

// ---------------------------------------------------------------------------
// Pea kinds, turned through by the next-pea-kind action

// (Named ...Row because PeaKind is the shooter's current kind.)
struct PeaKindRow {
    const char* Name; // the HUD's name for it
    int32_t Cost;     // sun per volley, whatever its size
    int32_t Damage;   // hit points a hit takes
    float SlowsTo;    // a hit sets the zombie's speed to this; 0 leaves it
    bool Thaws;       // a hit gives the zombie back its placement speed
    int32_t HudIconX; // the HUD's icon stands at (HudIconX, PeaIconY)
    // Pictures under IMG_PEA. A fire pea alternates two pictures per frame.
    const char* Right[2]; // flying right, phases 0 and 1 (one picture: phase 1 null)
    const char* Left[2];  // flying left
};

constexpr int PeaKindCount = 3;
inline constexpr const char* PeaFolder = "IMG_PEA";

inline constexpr PeaKindRow PeaKinds[PeaKindCount] = {
    {.Name = "普通豌豆",
     .Cost = 1,
     .Damage = 20,
     .SlowsTo = 0.0f,
     .Thaws = false,
     .HudIconX = 135,
     .Right = {"pea.png", nullptr},
     .Left = {"pea.png", nullptr}},
    {.Name = "寒冰豌豆",
     .Cost = 2,
     .Damage = 20,
     .SlowsTo = 0.6f,
     .Thaws = false,
     .HudIconX = 135,
     .Right = {"icepea.png", nullptr},
     .Left = {"icepea.png", nullptr}},
    {.Name = "火焰豌豆",
     .Cost = 3,
     .Damage = 50,
     .SlowsTo = 0.0f,
     .Thaws = true,
     .HudIconX = 120,
     .Right = {"firepea0.png", "firepea1.png"},
     .Left = {"firepea00.png", "firepea11.png"}},
};

// A kind with two pictures a way alternates them on every drawn frame.
constexpr bool flickers(const PeaKindRow& kind) {
    return kind.Right[1] != nullptr;
}

// A volley of a kind outside the table costs what the last kind costs.
constexpr int32_t peaVolleyCost(int32_t kind) {
    return kind >= 0 && kind < PeaKindCount ? PeaKinds[kind].Cost : PeaKinds[PeaKindCount - 1].Cost;
}

// A pea leaves the lawn at or beyond these shares of the window's width.
constexpr double PeaLeftEdgeFactor = 0.005;
constexpr double PeaRightEdgeFactor = 0.95;
// A pea hits a zombie whose x (cut toward zero) is less than this far away.
constexpr int32_t PeaHitHalfWidth = 8;
// ...and whose y is at most this far below the pea's.
constexpr int32_t PeaHitAbove = 10;

// ---------------------------------------------------------------------------
// Shooter classes: sprite sets and volleys

constexpr int ShooterClassCount = 4;
constexpr int MostVolleyRows = 3;

struct ShooterClass {
    const char* Name; // the almanac's name for it
    const char* Folder;
    const char* RightStem; // <RightStem>0.png .. facing right
    const char* LeftStem;  // facing left
    int32_t Frames;        // per facing
    // The volley: Columns peas 25 px apart in each row, rows in writing order,
    // each row's y given as an offset from the shooter's.
    int32_t Columns;
    int32_t Rows;
    int32_t RowDY[MostVolleyRows];
};

inline constexpr ShooterClass ShooterClasses[ShooterClassCount] = {
    {.Name = "单发射手",
     .Folder = "IMG_WDSS",
     .RightStem = "wdss_y",
     .LeftStem = "wdss_z",
     .Frames = 13,
     .Columns = 1,
     .Rows = 1,
     .RowDY = {0}},
    {.Name = "双发射手",
     .Folder = "IMG_SFSS",
     .RightStem = "sfss",
     .LeftStem = "sfssz",
     .Frames = 15,
     .Columns = 2,
     .Rows = 1,
     .RowDY = {0}},
    {.Name = "机枪射手",
     .Folder = "IMG_JQWD",
     .RightStem = "jqwd",
     .LeftStem = "jqwdz",
     .Frames = 13,
     .Columns = 4,
     .Rows = 1,
     .RowDY = {10}},
    {.Name = "三线射手",
     .Folder = "IMG_SXSS",
     .RightStem = "sxss",
     .LeftStem = "sxssz",
     .Frames = 16,
     .Columns = 4,
     .Rows = 3,
     .RowDY = {10, -30, 50}},
};

constexpr int32_t volleySize(const ShooterClass& shooterClass) {
    return shooterClass.Columns * shooterClass.Rows;
}

// Facing right the first pea starts this far right of the shooter's x; facing
// left the last one starts at the shooter's x.
constexpr int32_t VolleyRightOffset = 50;
constexpr int32_t VolleyColumnSpacing = 25;

// Shooter movement bounds, as shares of the window and in pixels; each is
// tested before the step.
constexpr double ShooterLeftBoundFactor = 0.006;
constexpr double ShooterRightBoundFactor = 0.91;
constexpr double ShooterLowBoundFactor = 0.85;
constexpr int32_t ShooterTopBound = 105;

// ---------------------------------------------------------------------------
// Cherry bombs

inline constexpr const char* CherryBombFolder = "IMG_CherryBomb";
inline constexpr const char* CherryBombStem = "CherryBomb"; // CherryBomb0.png .. 6
constexpr int32_t CherryBombFrames = 7;
inline constexpr const char* CherryBombBlastFile = "CherryBomb_BOOM.png";
constexpr int32_t CherryBombThrowDistance = 200; // ahead of the shooter's x
constexpr int32_t CherryBombBlastRise = 50;      // the blast picture starts this far up
constexpr int32_t CherryBombBlastDX = -50;       // ...and this far left
constexpr int32_t CherryBombBlastReach = 150;    // the blast square's half side
// The blast square is centred on this point of each zombie's sprite.
constexpr int32_t CherryBombTargetDX = 20;
constexpr int32_t CherryBombTargetDY = 50;

// ---------------------------------------------------------------------------
// Upgrade cards

struct UpgradeCard {
    const char* File; // under IMG_CARD
    int32_t X, Y;     // where it lies on the lawn
    // Shown once KillNumber reaches ShowKills, or, with NeedsSunMilestone,
    // once the sun has reached SunMilestoneSun, while PeaClass is FromClass.
    int32_t ShowKills;
    bool NeedsSunMilestone;
    int32_t FromClass;
    int32_t ToClass;
    // The first card is collected whatever the class: a game loaded at a
    // higher class can still pick up a card the earlier game left lying.
    bool CollectNeedsFromClass;
    // Its state stores where it was shown (world.h's CardStates), and it is
    // collected there; a card without is collected at (X, Y).
    bool KeepsPosition;
};

inline constexpr const char* CardFolder = "IMG_CARD";
constexpr int32_t SunMilestoneSun = 5000;
constexpr int32_t CardReach = 30; // collected within this of the card's corner, inclusive

inline constexpr UpgradeCard UpgradeCards[] = {
    {.File = "sfss.png",
     .X = 400,
     .Y = 400,
     .ShowKills = 80,
     .NeedsSunMilestone = false,
     .FromClass = 0,
     .ToClass = 1,
     .CollectNeedsFromClass = false,
     .KeepsPosition = true},
    {.File = "jqwd.png",
     .X = 500,
     .Y = 500,
     .ShowKills = 160,
     .NeedsSunMilestone = false,
     .FromClass = 1,
     .ToClass = 2,
     .CollectNeedsFromClass = true,
     .KeepsPosition = true},
    {.File = "sxss.png",
     .X = 300,
     .Y = 300,
     .ShowKills = 0,
     .NeedsSunMilestone = true,
     .FromClass = 2,
     .ToClass = 3,
     .CollectNeedsFromClass = true,
     .KeepsPosition = false},
};
static_assert(std::size(UpgradeCards) == UpgradeCardCount,
              "one row per record of live state (world.h's UpgradeCardCount)");

// The live state of a card.
inline CardState& stateOf(const UpgradeCard& card) {
    return CardStates[&card - UpgradeCards];
}

// ---------------------------------------------------------------------------
// Almanac pages

// In the order they are turned: <stem>00.png shows a page, <stem>01.png the
// same page with its next-page button lit. The pages before
// FirstOpaqueAlmanacPage are blended over the frame; the later ones are
// copied without blending in both states, so they are drawn opaque.
inline constexpr const char* AlmanacFolder = "IMG_Almanac";
constexpr int AlmanacPageCount = 5;
inline constexpr const char* AlmanacPageStems[AlmanacPageCount] = {"WF", "ZB", "PT", "WD", "ZZXX"};
constexpr int FirstOpaqueAlmanacPage = 2;

// ---------------------------------------------------------------------------
// Wave stages

enum class StageMusic { None, Water, Conveyor, Climax };

// A cap a step leaves as it is.
inline constexpr std::optional<int32_t> Kept = std::nullopt;

// Step n of the table takes Stage from n to n + 1: a step's place in the
// table is its range, so the stages cannot skip or repeat a number.
struct StageStep {
    int32_t Kills; // fires once KillNumber is at least this, while Stage is the step's place
    // The caps the step writes, by kind (common, LuZhang, SC); an empty one,
    // or one the row leaves out, is left as it is.
    std::optional<int32_t> Caps[ZombieKindCount] = {};
    StageMusic Music = StageMusic::None; // sent before the caps are written
};

constexpr int StageStepCount = 21;

inline constexpr StageStep StageSteps[StageStepCount] = {
    {.Kills = 10, .Caps = {5}},
    {.Kills = 20, .Caps = {10}},
    {.Kills = 40, .Caps = {15}},
    {.Kills = 60, .Caps = {20}},
    {.Kills = 70, .Caps = {Kept, 5}},
    {.Kills = 100, .Caps = {25, 10}},
    {.Kills = 200, .Caps = {30, 15, 5}},
    {.Kills = 250, .Caps = {35, 20, 8}},
    {.Kills = 300, .Caps = {Kept, Kept, 10}},
    {.Kills = 400, .Caps = {3, 2, 1}, .Music = StageMusic::Water},
    {.Kills = 550, .Caps = {13, 13, 13}},
    {.Kills = 600, .Caps = {20, 20, 20}},
    {.Kills = 650, .Caps = {30, 20, 10}},
    {.Kills = 750, .Caps = {30, 30, 30}},
    {.Kills = 800, .Caps = {40, 40, 40}},
    {.Kills = 900, .Caps = {50, 50, 50}},
    {.Kills = 1000, .Caps = {10, 10, 10}, .Music = StageMusic::Conveyor},
    {.Kills = 1200, .Caps = {100, 70, 50}},
    {.Kills = 1400, .Caps = {50, 50, 50}},
    {.Kills = 1600, .Caps = {2, 2, 2}, .Music = StageMusic::Water},
    {.Kills = 2000, .Caps = {60, 60, 60}, .Music = StageMusic::Climax},
};

// The cap a kind is left with by a step: the one the step names, or the cap
// it had before when the step names none. The stage update and the tables the
// player reads (almanac, manual) both go through here.
constexpr int32_t capAfterStep(const StageStep& step, int kind, int32_t before) {
    return step.Caps[kind].value_or(before);
}

// ---------------------------------------------------------------------------
// Sounds

// Every sound file of the game, under SoundFolder. A music file plays on a
// channel of its own, named by its alias in every media command; an effect is
// played by its path alone. The media commands, the asset generator that
// composes the files and the tests all read these rows.
inline constexpr const char* SoundFolder = "RESOURCE/SND";

enum class SoundKind { Music, Jingle, Effect };

struct SoundFile {
    const char* File;  // under SoundFolder
    const char* Alias; // the music channel; null for an effect
    SoundKind Kind;
    const char* Use; // what it sounds for
    bool Loops;      // started with "repeat": plays until it is closed
    // Resumed with "repeat" after the pause every pass of a game sends: the
    // game tracks of the later stages are not, and play out once resumed.
    bool ResumeLoops;
};

inline constexpr SoundFile MainThemeSound{.File = "MainTheme.mp3",
                                          .Alias = "ztq",
                                          .Kind = SoundKind::Music,
                                          .Use = "the title screen and the main menu",
                                          .Loops = true,
                                          .ResumeLoops = false};
inline constexpr SoundFile OpeningSound{.File = "开始.mp3",
                                        .Alias = "ksmusic",
                                        .Kind = SoundKind::Music,
                                        .Use = "a game, from its start",
                                        .Loops = true,
                                        .ResumeLoops = true};
inline constexpr SoundFile WaterSound{.File = "Water.mp3",
                                      .Alias = "ycmusic",
                                      .Kind = SoundKind::Music,
                                      .Use = "the calm stages the water steps begin",
                                      .Loops = true,
                                      .ResumeLoops = false};
inline constexpr SoundFile ConveyorSound{.File = "Conveyor.mp3",
                                         .Alias = "cgcmusic",
                                         .Kind = SoundKind::Music,
                                         .Use = "the stages the conveyor step begins",
                                         .Loops = true,
                                         .ResumeLoops = false};
inline constexpr SoundFile ClimaxSound{.File = "高潮.mp3",
                                       .Alias = "gcmusic",
                                       .Kind = SoundKind::Music,
                                       .Use = "the last stage",
                                       .Loops = true,
                                       .ResumeLoops = true};
inline constexpr SoundFile LoseSound{.File = "Lose.mp3",
                                     .Alias = "lsmusic",
                                     .Kind = SoundKind::Jingle,
                                     .Use = "game over, once",
                                     .Loops = false,
                                     .ResumeLoops = false};
inline constexpr SoundFile SplatSound{.File = "splat.wav",
                                      .Alias = nullptr,
                                      .Kind = SoundKind::Effect,
                                      .Use = "a pea hits a zombie",
                                      .Loops = false,
                                      .ResumeLoops = false};
inline constexpr SoundFile CherryBombSound{.File = "CherryBomb.wav",
                                           .Alias = nullptr,
                                           .Kind = SoundKind::Effect,
                                           .Use = "a cherry bomb blasts",
                                           .Loops = false,
                                           .ResumeLoops = false};

// The whole catalogue: exactly the files of SoundFolder.
constexpr int SoundFileCount = 8;
inline constexpr const SoundFile* SoundFiles[SoundFileCount] = {
    &MainThemeSound, &OpeningSound, &WaterSound, &ConveyorSound,
    &ClimaxSound,    &LoseSound,    &SplatSound, &CherryBombSound};

// The four game tracks, in the order the pause, the resume and the closes
// treat them, always all four together.
constexpr int GameTrackCount = 4;
inline constexpr const SoundFile* GameTracks[GameTrackCount] = {&OpeningSound, &ClimaxSound,
                                                                &ConveyorSound, &WaterSound};

// ---------------------------------------------------------------------------
// The player's actions in a game, and the keys and pad buttons that do them

struct ActionRow {
    Action What;
    const char* Name;               // its key in Preferences.ini
    const char* Description;        // for the manual and the game folder's README
    int DefaultKeys[KeysPerAction]; // KitKey codes, letters in lower case; 0 none
    int PadButton;                  // KitPad code; pads are not rebound
};

// Rows 1.. in the order of Action; row 0 stands for NoAction.
inline constexpr ActionRow ActionRows[ActionCount] = {
    {Action::NoAction, "", "", {0, 0}, 0},
    {Action::MoveUp, "MoveUp", "move up", {'w', KitKeyUp}, KitPadUp},
    {Action::MoveDown, "MoveDown", "move down", {'s', KitKeyDown}, KitPadDown},
    {Action::MoveLeft, "MoveLeft", "move left (and face left)", {'a', KitKeyLeft}, KitPadLeft},
    {Action::MoveRight,
     "MoveRight",
     "move right (and face right)",
     {'d', KitKeyRight},
     KitPadRight},
    {Action::FireVolley, "Fire", "fire a volley", {'j', 0}, KitPadA},
    {Action::NextPeaKind, "NextPeaKind", "next pea kind", {'q', 0}, KitPadX},
    {Action::ThrowBomb, "Bomb", "throw a cherry bomb", {'p', 0}, KitPadY},
    {Action::PauseGame, "Pause", "pause", {'e', 0}, KitPadStart},
    {Action::OpenAlmanac, "Almanac", "open the almanac", {'m', 0}, KitPadBack},
};

// What the options screen calls each action, beside its keys (index as
// ActionRows); the generator paints them on the screen's panel.
inline constexpr const char* ActionLabels[ActionCount] = {
    "",
    sayLater("向上移动"),
    sayLater("向下移动"),
    sayLater("向左移动"),
    sayLater("向右移动"),
    sayLater("发射豌豆"),
    sayLater("换豌豆"),
    sayLater("扔樱桃炸弹"),
    sayLater("暂停游戏"),
    sayLater("打开图鉴"),
};

// The names of the keys a player can bind, as Preferences.ini and the manual
// write them. Letters and digits are named by themselves (A, 7); these are
// the others.
struct KeyName {
    const char* Name;
    int Code;
};

inline constexpr KeyName NamedKeys[] = {
    {"Up", KitKeyUp}, {"Down", KitKeyDown},   {"Left", KitKeyLeft}, {"Right", KitKeyRight},
    {"Space", ' '},   {"Enter", KitKeyEnter}, {"Tab", KitKeyTab},   {"Backspace", KitKeyBackspace},
};

// Keys the kit keeps for itself (kit.h), named so a binding to one can be
// refused by name.
inline constexpr const char* KitKeyNames[] = {"F9", "F11", "F12"};
