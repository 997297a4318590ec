// world.cpp -- the single definition of every value of world.h, and the one
// place that gives each its start value.
#include "world.h"

#include "layout.h"
#include "tables.h"

#include <algorithm>

// No initialisers here: clearWorld runs before anything reads these, in the
// game as in the tests.
ZombieKindState ZombieStates[ZombieKindCount];
PeaRecord Peas[PeaRecords];
CherryBombRecord CherryBombs[CherryBombRecords];
PeaRoster LivePeas;

int32_t WindowHeight, WindowWidth, RowSpan, FrameDelay, KillsPerCherryBomb;
int32_t ShooterStepSetting, PeaSpeed;

int32_t ShooterX, ShooterY, FacingRight, PeaKind, ShooterStep, PeaClass, ShooterFrame;

int32_t Sun, KillNumber, Life, CherryBombCount, Stage;

int32_t PeaCount, ThrownCherryBombs;

uint8_t GameOver, PauseRequested, AlmanacRequested, MenuRequested;
int32_t InitialPlacementDone;
uint8_t CherryGrantLatch;

CardState CardStates[UpgradeCardCount];
uint8_t SunMilestone;

int32_t AlmanacPage;
uint8_t AlmanacHover;
int32_t AlmanacX, AlmanacY;
uint8_t AlmanacDone;
InputMessage AlmanacMessage;

int32_t SavedSun, SavedKillNumber, SavedPeaClass, SavedCherryBombCount, SavedLife;

Language PlayerLanguage;
uint8_t LanguageChosen;
uint8_t PlayerFullscreen;
int32_t PlayerMusicVolume;
int32_t PlayerEffectsVolume;

void clearWorld() {
    // Records, roster, counters, cap and settings: all 0 but the release
    // index, which counts from the first record.
    for (ZombieKindState& kind : ZombieStates) {
        std::fill_n(kind.Records, ZombieRecords, ZombieRecord{});
        kind.Roster.Count = 0;
        kind.Next = 1;
        kind.Alive = kind.Cap = kind.Speed = kind.HP = 0;
    }
    std::fill_n(Peas, PeaRecords, PeaRecord{});
    std::fill_n(CherryBombs, CherryBombRecords, CherryBombRecord{});
    LivePeas.Count = 0;

    WindowHeight = WindowWidth = RowSpan = FrameDelay = KillsPerCherryBomb = 0;
    ShooterStepSetting = PeaSpeed = 0;

    ShooterX = ShooterY = 300;
    FacingRight = 1;
    PeaKind = ShooterStep = PeaClass = ShooterFrame = 0;

    Sun = KillNumber = Life = CherryBombCount = Stage = 0;
    PeaCount = ThrownCherryBombs = 0;

    GameOver = PauseRequested = AlmanacRequested = MenuRequested = 0;
    InitialPlacementDone = 0;
    CherryGrantLatch = 0;

    std::fill_n(CardStates, UpgradeCardCount, CardState{});
    SunMilestone = 0;

    rewindAlmanac();
    AlmanacDone = 0;
    AlmanacMessage = InputMessage{};

    SavedSun = SavedKillNumber = SavedPeaClass = SavedCherryBombCount = SavedLife = 0;

    PlayerLanguage = Language::Chinese;
    LanguageChosen = 0;
    PlayerFullscreen = 0;
    PlayerMusicVolume = FullVolume;
    PlayerEffectsVolume = FullVolume;
    resetKeyBindings();
}

void fillTables() {
    // Every record, index 0 included; BaseSpeed too, which clearWorld has
    // just left 0 on every path here.
    for (int kind = 0; kind < ZombieKindCount; ++kind) {
        std::fill_n(ZombieStates[kind].Records, ZombieRecords, unplacedZombie(ZombieKinds[kind]));
    }
    // BlastY as well: every path here comes straight from clearWorld, which
    // left it 0.
    std::fill_n(CherryBombs, CherryBombRecords, UnthrownCherryBomb);
}

void rewindAlmanac() {
    AlmanacPage = 0;
    AlmanacHover = 0;
    AlmanacX = AlmanacPageAt.X;
    AlmanacY = AlmanacPageAt.Y;
}

namespace {

// Sorted insert into a roster's index array. Additions come in increasing
// index order but for taken-back records, so this is nearly always the end.
template <typename Roster, int Room> void insertInOrder(Roster& roster, int32_t index) {
    int32_t* const begin = roster.Index;
    int32_t* const end = roster.Index + roster.Count;
    int32_t* at = end;
    while (at != begin && at[-1] > index) {
        --at;
    }
    if ((at != begin && at[-1] == index) || roster.Count >= Room) {
        return;
    }
    std::copy_backward(at, end, end + 1);
    *at = index;
    ++roster.Count;
}

} // namespace

void addToRoster(ZombieRoster& roster, int32_t index) {
    insertInOrder<ZombieRoster, LastZombie>(roster, index);
}

void addToRoster(PeaRoster& roster, int32_t index) {
    insertInOrder<PeaRoster, PeaRecords>(roster, index);
}

void rebuildRosters() {
    for (ZombieKindState& kind : ZombieStates) {
        kind.Roster.Count = 0;
        for (int32_t i = 1; i <= LastZombie; ++i) {
            const ZombieRecord& z = kind.Records[i];
            if (z.Alive == 1 || (z.Dying == 1 && z.Frame >= 0)) {
                kind.Roster.Index[kind.Roster.Count++] = i;
            }
        }
    }
    LivePeas.Count = 0;
    for (int32_t i = 1; i <= PeaCount && i <= LastPea; ++i) {
        if (Peas[i].Alive == 1) {
            LivePeas.Index[LivePeas.Count++] = i;
        }
    }
}
