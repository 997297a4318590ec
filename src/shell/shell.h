// shell.h -- start-up, the title screen, the main menu and the game loop.
//
// The screens never return to main: the process ends at the end of a lost
// game or through the menu's save region. Each screen blocks on the kit's
// wait for the next input message and redraws once per message.
#pragma once

#include "../kit/kit.h"
#include "../world/layout.h"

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

// Composes, paces and shows one frame of a game: the lawn, the strip and the
// HUD, then the cherry bombs with their blasts and grant, the cards, the
// shooter, the peas and the zombies, the almanac when the player asked for
// it, the frame delay, and only then the flush that shows it. Every
// animation of the game advances one step here. Called by the game loop
// before its first pass and once in every pass.
void drawFrame();

// The end test at the end of a pass: the game is lost when Sun is below 0 or
// Life below 1.
void endTest();
