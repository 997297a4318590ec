// shell.h -- start-up, the title screen, the main menu and the game loop.
//
// The screens never return to main: the process ends at the end of a lost
// game or through the menu's save region. Each screen blocks on the kit's
// wait for the next input message and redraws once per message.
#pragma once

#include "../kit/kit.h"

// A fixed mouse region in window pixels, both bounds inclusive. Regions do not
// scale with the window: the pictures are scaled, the regions stay put.
struct Region {
    int X0, X1, Y0, Y1;
    constexpr bool contains(int x, int y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
};

constexpr Region TitleStartArea{305, 683, 614, 672};
constexpr Region MenuStartRegion{501, 894, 106, 236};
constexpr Region MenuSaveRegion{897, 957, 570, 626};
constexpr Region MenuAlmanacRegion{821, 864, 586, 631};
constexpr Region MenuDeveloperRegion{693, 798, 521, 610};
constexpr Region PauseContinueRegion{324, 471, 471, 526};
constexpr Region PauseMenuRegion{517, 650, 473, 526};
constexpr Region AlmanacNextRegion{651, 769, 501, 549};

// Start-up before main: the settings, the shooter's step, then the tables'
// defaults, in that order. The game runs it during static initialisation;
// tests run it through resetWorld.
void startUpWorld();

// A fresh process's world: every value back to its start, then startUpWorld.
void resetWorld();

// Called by main right after initGraphics: tells the player once, in the
// window, about settings that were replaced and pictures that are missing.
void showStartUpProblems();

// Plays the main theme and returns when the title's start area is clicked.
void runTitleScreen();

// The main menu: start a game, save and quit, the almanac, developer mode.
// Called by main and by the pause screen's back-to-menu action.
[[noreturn]] void runMainMenu();

// The one game loop, called by the menu's start region.
[[noreturn]] void runGame();

// The pieces of runGame, each run by it in this order; tests drive them one
// at a time. startGame offers the saved progress, places the zombies once a
// process, switches the music and draws the first frame. runPass runs one
// pass and ends with the end test. gameOver shows the lost game and ends the
// process, after starting a new one if the player wants.
void startGame();
void runPass();
[[noreturn]] void gameOver();

// Called by the game loop once a pass, right after the frame: pauses and
// resumes the game tracks, and in between runs the pause screen when the
// player asked for it. Does not return when the player goes back to the menu.
void checkPause();

// The almanac's five pages, after offering the web page with more about the
// game. Called by the menu's almanac region and by the frame when the player
// asked for it during a game; returns after the last page.
void runAlmanac();

// The end test at the end of a pass: the game is lost when Sun is below 0 or
// Life below 1.
void endTest();
