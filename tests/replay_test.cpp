// Golden replays: a scripted session from the title screen into a game, run on
// the headless kit, ends with a text dump of the world and of every platform
// call, compared with a file under tests/golden. Any change of behaviour shows
// up as a diff. To accept a deliberate change, run the tests with
// TOLVANE_UPDATE_GOLDEN=1 and review the new file.
#include "support.h"

#include "config/config.h"
#include "render/render.h"
#include "world/layout.h"
#include "world/world.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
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
    if (framesHashAsInTheGoldens()) {
        EXPECT_EQ(actual, expected.str()) << "the replay differs from " << path;
    } else {
        // Every frame's hash is left out, and the world, every text, sound and
        // question must still match.
        const auto withoutHashes = [](std::string log) {
            static const std::regex hash("flush [0-9a-f]{16}");
            return std::regex_replace(log, hash, "flush (a frame)");
        };
        EXPECT_EQ(withoutHashes(actual), withoutHashes(expected.str()))
            << "the replay differs from " << path;
    }
}

using ReplayTest = GameTest;

// Title, menu, a saved game taken over, three passes of the game, then the
// window is closed and the player declines to save.
TEST_F(ReplayTest, TitleMenuLoadedGame) {
    // The pictures loaded as a started game has them, whatever an earlier
    // test of this process left missing (on Windows the tests share one).
    if (!linkGameResources()) {
        GTEST_SKIP() << "built without the generated pictures";
    }
    initGraphics();
    ASSERT_TRUE(missingPictures().empty());
    headlessClearLog();
    ASSERT_TRUE(writeSavedSet({321, 12, 1, 2, 4}));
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
                  runMenusAndGames();
              }),
              -1);

    headlessPushAnswer(false); // do not save on closing
    EXPECT_EQ(runUntilStopped([] { headlessCloseWindow(); }), 0);
    kitSetCloseHandler(nullptr);
    expectGolden("title_menu_loaded_game", dumpWorld());
}

// The log of a long replay, shorter: a frame whose lines (but for the
// frame's hash) are those of the frame before is written as one line with
// its hash, so every shown frame stays checked and every change of the HUD,
// the music or the sounds still shows.
std::string compactLog() {
    std::ostringstream out;
    std::vector<std::string> frame, previous;
    auto endFrame = [&](const std::string& flush) {
        if (!previous.empty() && frame == previous) {
            out << "  (as above) " << flush << "\n";
        } else {
            for (const std::string& line : frame) {
                out << line << "\n";
            }
            out << flush << "\n";
        }
        previous = std::move(frame);
        frame.clear();
    };
    for (const std::string& line : headlessLog()) {
        if (line.starts_with("flush")) {
            endFrame(line);
        } else {
            frame.push_back(line);
        }
    }
    for (const std::string& line : frame) {
        out << line << "\n";
    }
    return out.str();
}

// A game played with the keys, with the generated pictures and a fixed clock:
// a save taken over (78 kills, two bombs), a walk to the right, a bomb thrown
// into the zombies, the card it earns walked onto, volleys of every kind,
// the pause screen and the almanac. Each shown frame is hashed, so a change
// in drawing shows as surely as a change in the rules. In English the
// player first clicks the title's language button, so the same game pins
// every English text it draws and asks, and the English pictures.
void playTheGame(const std::string& golden, bool inEnglish) {
    if (!linkGameResources()) {
        GTEST_SKIP() << "built without the generated pictures";
    }
    ASSERT_TRUE(writeSavedSet({500, 78, 0, 2, 3}));
    headlessSetCalendarSeconds(1800000000);
    headlessReset();
    headlessSetCalendarSeconds(1800000000);
    initGraphics();
    ASSERT_TRUE(missingPictures().empty());
    headlessClearLog();
    headlessSetFrameHashing(true);

    if (inEnglish) {
        clickAt(TitleLanguageRegion.X0 + 40, TitleLanguageRegion.Y0 + 10);
    }
    headlessPushMessage(MessageOther, 0, 0);
    clickAt(683, 672);
    headlessPushMessage(MessageMouseMove, 10, 10);
    clickAt(501, 106);
    headlessPushAnswer(true); // take over the save

    auto keys = [](const std::string& codes, int gapAfterEach = 0) {
        for (char code : codes) {
            headlessPushKey(code);
            headlessPushKeyGap(gapAfterEach);
        }
    };
    headlessPushKeyGap(20);
    keys("j", 2);
    keys("qj", 2);
    keys("qj", 2);
    keys("q");
    keys(std::string(35, 'd')); // to x 650
    keys("p");                  // the bomb lands at (850, 300)
    headlessPushKeyGap(12);     // its blast earns the card
    keys(std::string(25, 'a')); // back to x 400, facing left
    keys(std::string(10, 's')); // down to y 400: the card is taken
    keys("j", 3);               // a class-1 volley to the left
    keys("dj", 3);
    keys("e"); // the pause screen: continue
    clickAt(400, 500);
    keys("m"); // the almanac: no web page, five pages
    headlessPushAnswer(false);
    for (int page = 0; page < 5; ++page) {
        clickAt(700, 520);
    }
    headlessPushMessage(MessageOther, 0, 0);
    keys("qjqj", 1);
    // The language button's click shows the title twice more.
    headlessSetFlushBudget(inEnglish ? 202 : 200);
    EXPECT_EQ(runUntilStopped([] {
                  runTitleScreen();
                  runMenusAndGames();
              }),
              -1);
    std::string story = dumpWorld();
    story = story.substr(0, story.find("-- platform calls --"));
    expectGolden(golden, story + "-- platform calls --\n" + compactLog());
}

TEST_F(ReplayTest, PlayedGame) {
    playTheGame("played_game", false);
}

TEST_F(ReplayTest, PlayedGameInEnglish) {
    playTheGame("played_game_en", true);
    // The pictures are the process's own: the next test finds them Chinese.
    PlayerLanguage = Language::Chinese;
    loadWordedPictures();
}

} // namespace
