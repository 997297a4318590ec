// world.cpp -- the single definition of every value of world.h.
#include "world.h"

#include <algorithm>

ZombieRecord CommonZombies[ZombieRecords];
ZombieRecord LuZhangZombies[ZombieRecords];
ZombieRecord SCZombies[ZombieRecords];
PeaRecord Peas[PeaRecords];
CherryBombRecord CherryBombs[CherryBombRecords];

int32_t WindowHeight, WindowWidth, RowSpan, FrameDelay, KillsPerCherryBomb;
int32_t CommonSpeed, LuZhangSpeed, SCSpeed, ShooterStepSetting, PeaSpeed;
int32_t CommonHP, LuZhangHP, SCHP;

int32_t ShooterX = 300;
int32_t ShooterY = 300;
int32_t FacingRight = 1;
int32_t PeaKind, ShooterStep, PeaClass, ShooterFrame;

int32_t Sun, KillNumber, Life, CherryBombCount, Stage;

int32_t NextCommon = 1, NextLuZhang = 1, NextSC = 1;
int32_t CommonAlive, LuZhangAlive, SCAlive;
int32_t CommonCap, LuZhangCap, SCCap;

int32_t PeaCount, ThrownCherryBombs;

uint8_t GameOver, PauseRequested, AlmanacRequested;
int32_t InitialPlacementDone;
uint8_t CherryGrantLatch;

uint8_t SfssCardShown, JqwdCardShown, SxssCardShown;
uint8_t SfssCardTaken, JqwdCardTaken, SxssCardTaken;
int32_t SfssCardX, SfssCardY, JqwdCardX, JqwdCardY;
uint8_t SunMilestone;

int32_t AlmanacPage;
uint8_t AlmanacHover;
int32_t AlmanacX = 130, AlmanacY = 70;
uint8_t AlmanacDone;
InputMessage AlmanacMessage;

int32_t SavedSun, SavedKillNumber, SavedPeaClass, SavedCherryBombCount, SavedLife;

void clearWorld() {
    std::fill_n(CommonZombies, ZombieRecords, ZombieRecord{});
    std::fill_n(LuZhangZombies, ZombieRecords, ZombieRecord{});
    std::fill_n(SCZombies, ZombieRecords, ZombieRecord{});
    std::fill_n(Peas, PeaRecords, PeaRecord{});
    std::fill_n(CherryBombs, CherryBombRecords, CherryBombRecord{});

    WindowHeight = WindowWidth = RowSpan = FrameDelay = KillsPerCherryBomb = 0;
    CommonSpeed = LuZhangSpeed = SCSpeed = ShooterStepSetting = PeaSpeed = 0;
    CommonHP = LuZhangHP = SCHP = 0;

    ShooterX = ShooterY = 300;
    FacingRight = 1;
    PeaKind = ShooterStep = PeaClass = ShooterFrame = 0;

    Sun = KillNumber = Life = CherryBombCount = Stage = 0;
    NextCommon = NextLuZhang = NextSC = 1;
    CommonAlive = LuZhangAlive = SCAlive = 0;
    CommonCap = LuZhangCap = SCCap = 0;
    PeaCount = ThrownCherryBombs = 0;

    GameOver = PauseRequested = AlmanacRequested = 0;
    InitialPlacementDone = 0;
    CherryGrantLatch = 0;

    SfssCardShown = JqwdCardShown = SxssCardShown = 0;
    SfssCardTaken = JqwdCardTaken = SxssCardTaken = 0;
    SfssCardX = SfssCardY = JqwdCardX = JqwdCardY = 0;
    SunMilestone = 0;

    AlmanacPage = 0;
    AlmanacHover = 0;
    AlmanacX = 130;
    AlmanacY = 70;
    AlmanacDone = 0;
    AlmanacMessage = InputMessage{};

    SavedSun = SavedKillNumber = SavedPeaClass = SavedCherryBombCount = SavedLife = 0;
}

namespace {

// Every record of the table, index 0 included. BaseSpeed is left alone: the
// fill never touched it.
void fillZombies(ZombieRecord* table, int32_t deathDY) {
    for (int i = 0; i < ZombieRecords; ++i) {
        ZombieRecord& z = table[i];
        z.X = -1.0f;
        z.Y = -1.0f;
        z.Speed = 0.0f;
        z.HP = -1;
        z.Alive = 0;
        z.Frame = 0;
        z.Dying = 0;
        z.DeathStarted = 0;
        z.DeathDX = -60;
        z.DeathDY = deathDY;
    }
}

} // namespace

void fillTables() {
    fillZombies(CommonZombies, 20);
    fillZombies(LuZhangZombies, 50);
    fillZombies(SCZombies, 20);
    for (CherryBombRecord& b : CherryBombs) {
        b.X = -1;
        b.Y = -1;
        b.Frame = 0;
        b.Active = 0;
        b.Done = 0;
    }
}
