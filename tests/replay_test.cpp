// Golden replays: a scripted session from the title screen into a game, run on
// the headless kit, ends with a text dump of the world and of every platform
// call, compared with a file under tests/golden. Any change of behaviour shows
// up as a diff. To accept a deliberate change, run the tests with
// TOLVANE_UPDATE_GOLDEN=1 and review the new file.
#include "support.h"

#include "config/config.h"
#include "world/world.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string dumpWorld() {
    std::ostringstream out;
    out << "Sun " << Sun << "\nKillNumber " << KillNumber << "\nLife " << Life << "\nPeaClass "
        << PeaClass << "\nCherryBombCount " << CherryBombCount << "\nStage " << Stage << "\nCaps "
        << CommonCap << " " << LuZhangCap << " " << SCCap << "\nNext " << NextCommon << " "
        << NextLuZhang << " " << NextSC << "\nAlive " << CommonAlive << " " << LuZhangAlive << " "
        << SCAlive << "\nShooter " << ShooterX << " " << ShooterY << " " << FacingRight << " "
        << PeaKind << " " << ShooterFrame << "\nPeaCount " << PeaCount << "\nThrownCherryBombs "
        << ThrownCherryBombs << "\nInitialPlacementDone " << InitialPlacementDone << "\nGameOver "
        << int{GameOver} << "\nPauseRequested " << int{PauseRequested} << "\nAlmanacRequested "
        << int{AlmanacRequested} << "\n";
    // Lanes come from the platform's random generator, so only what the
    // settings decide is dumped for the zombies.
    const ZombieRecord* tables[] = {CommonZombies, LuZhangZombies, SCZombies};
    for (const ZombieRecord* table : tables) {
        for (int i : {1, 2, 3}) {
            const ZombieRecord& z = table[i];
            out << "Zombie " << z.X << " " << z.Speed << " " << z.HP << " " << int{z.Alive} << " "
                << z.Frame << " " << int{z.Dying} << "\n";
        }
    }
    out << "-- platform calls --\n";
    for (const std::string& line : headlessLog()) {
        out << line << "\n";
    }
    return out.str();
}

void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(TOLVANE_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
    if (std::getenv("TOLVANE_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path << " (run with TOLVANE_UPDATE_GOLDEN=1)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "the replay differs from " << path;
}

using ReplayTest = GameTest;

// Title, menu, a saved game taken over, three passes of the game, then the
// window is closed and the player declines to save.
TEST_F(ReplayTest, TitleMenuLoadedGame) {
    ASSERT_TRUE(writeValueFile("User_Sun.ini", 321));
    ASSERT_TRUE(writeValueFile("User_KillNumber.ini", 12));
    ASSERT_TRUE(writeValueFile("User_PeaClass.ini", 1));
    ASSERT_TRUE(writeValueFile("User_CherryBomb.ini", 2));
    ASSERT_TRUE(writeValueFile("User_Life.ini", 4));
    headlessSetCalendarSeconds(1800000000);
    kitSetCloseHandler(saveAndQuit);

    headlessPushMessage(MessageOther, 0, 0);
    clickAt(683, 672);
    headlessPushMessage(MessageMouseMove, 10, 10);
    clickAt(501, 106);
    headlessPushAnswer(true);  // take over the save
    headlessSetFlushBudget(9); // 3 on the title, 2 in the menu, the first frame, 3 passes
    EXPECT_EQ(runUntilStopped([] {
                  showStartUpProblems();
                  runTitleScreen();
                  runMainMenu();
              }),
              -1);

    headlessPushAnswer(false); // do not save on closing
    EXPECT_EQ(runUntilStopped([] { headlessCloseWindow(); }), 0);
    kitSetCloseHandler(nullptr);
    expectGolden("title_menu_loaded_game", dumpWorld());
}

} // namespace
