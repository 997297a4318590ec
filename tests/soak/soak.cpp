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
#include "bot_game.h"
#include "kit/headless.h"
#include "shell/shell.h"
#include "world/tables.h"
#include "world/world.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Long enough to run through every table many times over: the lawn never
// stops, whatever the bot does.
constexpr int32_t Plenty = 1000000000;

// Mostly volleys and moves, now and then a pause, the almanac or a trip
// back to the menu and into the game again.
constexpr BotMix SoakMix{
    .Menu = 4, .Fire = 3996, .Move = 3500, .Change = 800, .Bomb = 500, .Pause = 30, .Almanac = 10};

[[noreturn]] void fail(long pass, const std::string& what) {
    std::fprintf(stderr, "tolvane_soak: pass %ld: %s\n", pass, what.c_str());
    std::exit(1);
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

    BotGame bot(seed, SoakMix);
    for (long pass = 0; pass < passes; ++pass) {
        headlessSetCalendarSeconds(1700000000 + pass / 50);
        const std::string fault = bot.playPass();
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
                passes, KillNumber, Stage, bot.Pauses, bot.Almanacs, bot.Menus, NextCommon,
                NextLuZhang, NextSC, PeaCount, ThrownCherryBombs);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
