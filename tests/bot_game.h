// bot_game.h -- a bot that plays the game through its own routines and
// scripted input, and what must hold after each of its passes; the soak and
// the long-game test both play it.
#pragma once

#include "headless_input.h"
#include "kit/headless.h"
#include "shell/shell.h"
#include "world/layout.h"
#include "world/world.h"
#include "world_invariants.h"

#include <random>
#include <string>
#include <vector>

// How often the bot does each thing, out of 10000 passes; the passes left
// over go by without a key.
struct BotMix {
    int Menu;    // E, back to the menu, and the game started again
    int Fire;    // J (or j)
    int Move;    // W, A, S or D
    int Change;  // Q
    int Bomb;    // P
    int Pause;   // E, then Continue
    int Almanac; // M, the web page declined, the five pages leafed through
};

class BotGame {
public:
    BotGame(unsigned seed, BotMix mix) : random_(seed), mix_(mix) {}

    // One pass of the bot's choosing, after which KillNumber must have grown
    // by exactly the zombies that ended, the game must go on (the bot keeps
    // its sun and lives) and the world must be whole. Returns what went
    // wrong, or "".
    std::string playPass() {
        headlessClearLog();
        before_.take();
        const int32_t kills = KillNumber;
        int roll = static_cast<int>(random_() % 10000);
        if (roll < mix_.Menu) {
            const std::string fault = backToTheMenuAndStartAgain();
            if (!fault.empty()) {
                return fault;
            }
        } else {
            roll -= mix_.Menu;
            pushKeys(roll);
            runPass();
        }
        if (KillNumber - kills != before_.endedSince()) {
            return "KillNumber grew by " + std::to_string(KillNumber - kills) + ", " +
                   std::to_string(before_.endedSince()) + " zombies ended";
        }
        if (GameOver != 0) {
            return "the game ended with sun and lives to spare";
        }
        return worldFault();
    }

    long Menus = 0, Pauses = 0, Almanacs = 0;

private:
    void pushKeys(int roll) {
        static constexpr char Moves[] = {'w', 'a', 's', 'd'};
        if ((roll -= mix_.Fire) < 0) {
            headlessPushKey(random_() % 2 == 0 ? 'j' : 'J');
        } else if ((roll -= mix_.Move) < 0) {
            headlessPushKey(Moves[random_() % 4]);
        } else if ((roll -= mix_.Change) < 0) {
            headlessPushKey('q');
        } else if ((roll -= mix_.Bomb) < 0) {
            headlessPushKey('p');
        } else if ((roll -= mix_.Pause) < 0) {
            headlessPushKey('e');
            clickAt(PauseContinueRegion.X0, PauseContinueRegion.Y0);
            ++Pauses;
        } else if ((roll -= mix_.Almanac) < 0) {
            headlessPushKey('m');
            headlessPushAnswer(false);
            for (int page = 0; page < 5; ++page) {
                clickAt(AlmanacNextRegion.X0, AlmanacNextRegion.Y0);
            }
            headlessPushMessage(MessageOther, 0, 0);
            ++Almanacs;
        }
    }

    // E, then the pause screen's back-to-menu region, which ends the pass;
    // then the menu's start region, and the game starts again, as the loop
    // at the top runs them. The bot goes on with the passes itself, as the
    // new game would.
    std::string backToTheMenuAndStartAgain() {
        headlessPushKey('e');
        clickAt(PauseMenuRegion.X0, PauseMenuRegion.Y0);
        runPass();
        if (MenuRequested == 0) {
            return "the pause screen did not go back to the menu";
        }
        MenuRequested = 0;
        clickAt(MenuStartRegion.X0, MenuStartRegion.Y0);
        runMainMenu();
        startGame();
        const std::vector<std::string> media = headlessLogLines("media ");
        if (media.empty() || media.back() != "media play ksmusic repeat") {
            return "going back to the menu did not start the game again";
        }
        ++Menus;
        return "";
    }

    std::mt19937 random_;
    BotMix mix_;
    ZombieSnapshot before_;
};
