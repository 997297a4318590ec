// soak.cpp -- a bot plays one long game on the headless kit and the world is
// checked after every pass.
//
// The bot moves, fires every pea kind, changes kind, throws cherry bombs,
// pauses and goes on, opens the almanac, and now and then goes back to the
// main menu through the pause screen and starts the game again, all through
// the game's own routines and scripted input. After every step the world's
// invariants must hold and KillNumber must have grown by exactly the zombies
// that ended. Run under AddressSanitizer and UndefinedBehaviorSanitizer, a
// read or write past any table is reported at once.
//
// usage: tolvane_soak PASSES [SEED]   (exit code 0 when every pass was whole)
#include "kit/headless.h"
#include "shell/shell.h"
#include "world/tables.h"
#include "world/world.h"
#include "world_invariants.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Long enough to run through every table many times over: the lawn never
// stops, whatever the bot does.
constexpr int32_t Plenty = 1000000000;

[[noreturn]] void fail(long pass, const std::string& what) {
    std::fprintf(stderr, "tolvane_soak: pass %ld: %s\n", pass, what.c_str());
    std::exit(1);
}

void clickAt(int x, int y) {
    headlessPushMessage(MessageMouseMove, x, y);
    headlessPushMessage(MessageLeftDown, 0, 0);
}

// E, then the pause screen's back-to-menu region, which ends the pass; then
// the menu's start region, and the game starts again, as the loop at the
// top runs them. The soak goes on with the passes itself, as the new game
// would.
void backToTheMenuAndStartAgain(long pass) {
    headlessPushKey('e');
    clickAt(PauseMenuRegion.X0, PauseMenuRegion.Y0);
    runPass();
    if (MenuRequested == 0) {
        fail(pass, "the pause screen did not go back to the menu");
    }
    MenuRequested = 0;
    clickAt(MenuStartRegion.X0, MenuStartRegion.Y0);
    runMainMenu();
    startGame();
    const std::vector<std::string> media = headlessLogLines("media ");
    if (media.empty() || media.back() != "media play ksmusic repeat") {
        fail(pass, "going back to the menu did not start the game again");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tolvane_soak PASSES [SEED]\n");
        return 2;
    }
    const long passes = std::strtol(argv[1], nullptr, 10);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;

    // A folder of its own with the shipped settings.
    std::string folder = (std::filesystem::temp_directory_path() / "tolvane-soak-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("tolvane_soak");
        return 2;
    }
    std::filesystem::copy_file(std::filesystem::path(TOLVANE_SOURCE_DIR) / "game" / "Config.ini",
                               std::filesystem::path(folder) / "Config.ini");
    std::filesystem::current_path(folder);

    headlessReset();
    resetWorld();
    kitCreateWindow(WindowWidth, WindowHeight);
    headlessSetCalendarSeconds(1700000000);
    startGame();
    Life = Plenty;
    Sun = Plenty;

    std::mt19937 random(seed);
    const char moves[] = {'w', 'a', 's', 'd'};
    ZombieSnapshot before;
    long menus = 0, pauses = 0, almanacs = 0;
    for (long pass = 0; pass < passes; ++pass) {
        headlessClearLog();
        headlessSetCalendarSeconds(1700000000 + pass / 50);
        before.take();
        const int32_t kills = KillNumber;
        const int roll = static_cast<int>(random() % 10000);
        if (roll < 4) {
            backToTheMenuAndStartAgain(pass);
            ++menus;
        } else {
            if (roll < 4000) {
                headlessPushKey(random() % 2 == 0 ? 'j' : 'J');
            } else if (roll < 7500) {
                headlessPushKey(moves[random() % 4]);
            } else if (roll < 8300) {
                headlessPushKey('q');
            } else if (roll < 8800) {
                headlessPushKey('p');
            } else if (roll < 8830) {
                headlessPushKey('e');
                clickAt(PauseContinueRegion.X0, PauseContinueRegion.Y0);
                ++pauses;
            } else if (roll < 8840) {
                headlessPushKey('m');
                headlessPushAnswer(false);
                for (int page = 0; page < 5; ++page) {
                    clickAt(AlmanacNextRegion.X0, AlmanacNextRegion.Y0);
                }
                headlessPushMessage(MessageOther, 0, 0);
                ++almanacs;
            }
            runPass();
        }
        if (KillNumber - kills != before.endedSince()) {
            fail(pass, "KillNumber grew by " + std::to_string(KillNumber - kills) + ", " +
                           std::to_string(before.endedSince()) + " zombies ended");
        }
        if (GameOver != 0) {
            fail(pass, "the game ended with sun and lives to spare");
        }
        const std::string fault = worldFault();
        if (!fault.empty()) {
            fail(pass, fault);
        }
        // Keep the bot supplied, as a long game's rewards would.
        if (Sun < Plenty / 2) {
            Sun = Plenty;
        }
        if (CherryBombCount < 1) {
            CherryBombCount = 5;
        }
        // Classes in turn, so every volley is fired.
        if (pass % 20000 == 19999) {
            PeaClass = (PeaClass + 1) % ShooterClassCount;
        }
    }
    std::printf("tolvane_soak: %ld passes whole: %d kills, stage %d, %ld pauses, %ld almanacs, "
                "%ld returns to the menu; release indices %d %d %d, %d peas and %d bombs used\n",
                passes, KillNumber, Stage, pauses, almanacs, menus, NextCommon, NextLuZhang, NextSC,
                PeaCount, ThrownCherryBombs);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
