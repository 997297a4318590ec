// shell.h -- start-up, the title screen, the main menu and the game loop.
//
// The screens never return to main: the process ends at the end of a lost
// game or through the menu's save region. Each screen blocks on the kit's
// wait for the next input message and redraws once per message.
#pragma once

#include "../kit/kit.h"
#include "../world/layout.h"

#include <string>

// Start-up before main: the settings, the shooter's step, then the tables'
// defaults, in that order. The game runs it during static initialisation;
// tests run it through resetWorld.
void startUpWorld();

// The language the game speaks: the first of the desktop's preferred
// languages that names one (Chinese for zh*, English for any other); Chinese,
// the game's first language, when the desktop names none. Run by startUpWorld
// first, so that every text read from a file is told in it.
void chooseLanguage();

// A fresh process's world: every value back to its start, then startUpWorld.
void resetWorld();

// Called by main before the window opens: a game left fullscreen opens
// fullscreen, and every F11 from then on is kept in the preferences file (a
// player with a pad alone could not press it at each start). A file that
// cannot be written is named in the short notice over the picture.
void keepFullscreenChoice();

// Called by main right after initGraphics: tells the player once, in the
// window, about settings that were replaced and pictures that are missing.
void showStartUpProblems();

// What a key or pad button does on the screens: the arrows, the D-pad, the
// stick and the player's move keys walk the focus; Enter, Space and A press
// the focused button; Esc and B go back or answer No. Read by the title, the
// menu, the pause panel and the almanac.
enum class ScreenKey { None, Up, Down, Left, Right, Activate, Back };
ScreenKey screenKeyOf(int code);

// O, in either case: opens the options from the title, the menu and the
// pause panel, and leaves them again.
bool opensOptions(int code);

// The options screen, over whatever screen opened it: the music's and the
// effects' levels, fullscreen, the language and the keys of a game, each
// kept in Preferences.ini as soon as it changes. Returns when the player
// leaves it (Esc, B, O or Back), with the window picture as it was when it
// opened, so the screen under it goes on exactly as it was.
void runOptionsScreen();

// The language switch of the title's button and of the options: to the next
// language of the list (step 1) or the one before (-1), at once, with the
// worded pictures, and kept for the next start; a preferences file that
// cannot be written is named, and the switch holds for this run.
void switchLanguage(int step = 1);

// The title button's label: every language's name in itself; and where the
// button is, as wide as that label needs.
std::string titleLanguageLabel();
Region titleLanguageRegion();

// Hands the levels of the preferences to the kit's mixer; at start-up and at
// every change.
void applySoundLevels();

// Plays the main theme and returns when the title's start area is clicked,
// Enter, Space or A is pressed on it (where the focus starts) or a pad's
// Start is pressed; the keys also reach the language button and press it.
void runTitleScreen();

// The one loop at the top, under main: the main menu, then the game the
// player starts from it, then the menu again when they leave the game from
// the pause screen, and so on until the process ends. The menu and the game
// return to it rather than call each other, so a thousand round trips take
// no more stack than one.
[[noreturn]] void runMenusAndGames();

// The main menu: save and quit, the almanac, developer mode; returns when the
// player starts a game from it. Called by runMenusAndGames, first from main
// and then after every game the player left for the menu.
void runMainMenu();

// The one game loop, run by runMenusAndGames when the menu starts a game;
// returns when the player goes back to the menu from the pause screen. The
// pass that went there is never taken up again, and a game started from the
// menu goes on with the same lawn.
void runGame();

// The pieces of runGame, each run by it in this order; tests drive them one
// at a time. startGame offers the saved progress, places the zombies once a
// process, switches the music and draws the first frame. runPass runs one
// pass and ends with the end test, unless the player went back to the menu
// from the pause screen. gameOver shows the lost game and ends the
// process, after starting a new one if the player wants.
void startGame();
void runPass();
[[noreturn]] void gameOver();

// Called by the game loop once a pass, right after the frame: pauses and
// resumes the game tracks, and in between runs the pause screen when the
// player asked for it. Going back to the menu closes the game music, starts
// the main theme and raises MenuRequested, on which the pass ends at once.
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
