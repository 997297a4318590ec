// render.h -- the window, every picture of the game, drawAlpha, and the frame.
#pragma once

#include "../kit/kit.h"

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Pictures. Each is loaded once by initGraphics and never changed afterwards.

constexpr int WdssFrames = 13, SfssFrames = 15, JqwdFrames = 13, SxssFrames = 16;
constexpr int CzbFrames = 22, LZFrames = 21, SCZBFrames = 23, CzbDieFrames = 10;
constexpr int CherryBombFrames = 7;
constexpr int AlmanacPages = 5;

// IMG_BACKGROUND
extern KitImage ImgBackground1;   // background1.jpg: the lawn, WindowWidth x (WindowHeight - 100)
extern KitImage ImgMainPage;      // MainPage.png: menu, window-sized
extern KitImage ImgStart;         // Start.png: title, window-sized
extern KitImage ImgPauseBG;       // PauseBG.png
extern KitImage ImgZombiesWin;    // ZombiesWin.png: game over
extern KitImage ImgQuit;          // QUIT.png: pause button of the top strip
extern KitImage ImgSun;           // sun.png, 100 x 100
extern KitImage ImgSeedbank100;   // seedbank.png, 100 x 100
extern KitImage ImgSeedbank200;   // seedbank.png, 200 x 100
extern KitImage ImgAlmanacButton; // Almanac.png, 60 x 60

// IMG_Almanac, in page order WF, ZB, PT, WD, ZZXX: normal (..00) and highlighted (..01)
extern KitImage ImgAlmanacPage[AlmanacPages];
extern KitImage ImgAlmanacPageLit[AlmanacPages];

// Shooter sets: right-facing and left-facing series of each class
extern KitImage ImgWdssY[WdssFrames], ImgWdssZ[WdssFrames];
extern KitImage ImgSfss[SfssFrames], ImgSfssZ[SfssFrames];
extern KitImage ImgJqwd[JqwdFrames], ImgJqwdZ[JqwdFrames];
extern KitImage ImgSxss[SxssFrames], ImgSxssZ[SxssFrames];

// Zombies
extern KitImage ImgCzb[CzbFrames];
extern KitImage ImgCzbDie[CzbDieFrames];
extern KitImage ImgLZ[LZFrames];
extern KitImage ImgSCZB[SCZBFrames];

// Peas
extern KitImage ImgPea, ImgIcePea, ImgFirePea0, ImgFirePea1, ImgFirePea00, ImgFirePea11;

// Cherry bombs and cards
extern KitImage ImgCherryBomb[CherryBombFrames];
extern KitImage ImgCherryBombBoom;
extern KitImage ImgCardSfss, ImgCardJqwd, ImgCardSxss, ImgCherryBombCard, ImgCherryBombGray;

// How a catalogue picture is sized when it is loaded.
enum class LoadSize {
    Natural, // the file's own size
    Fixed,   // Width x Height of the entry
    Window,  // WindowWidth x WindowHeight
    Lawn,    // WindowWidth x (WindowHeight - 100)
};

struct CatalogueEntry {
    const char* Folder; // under RESOURCE/IMG
    const char* File;
    KitImage* Image;
    LoadSize Size;
    int Width; // for LoadSize::Fixed
    int Height;
};

// Every picture the game loads, in load order: 229 entries from 228 files
// (seedbank.png is loaded at two sizes).
const std::vector<CatalogueEntry>& imageCatalogue();

// "RESOURCE/IMG/<folder>/<file>"
std::string cataloguePath(const CatalogueEntry& entry);

// The width and height an entry is loaded at, with the settings in force now;
// 0 x 0 for a natural-size picture.
void catalogueLoadSize(const CatalogueEntry& entry, int& width, int& height);

// ---------------------------------------------------------------------------
// Window

// Called once by main before anything is drawn: creates the window, clears it,
// loads every picture at its load size, begins batch drawing. Pictures that
// fail to load are collected for startUpProblems().
void initGraphics();

// The files that could not be loaded by initGraphics, one path each.
const std::vector<std::string>& missingPictures();

// Blends image into the window picture at (x, y) by its per-pixel alpha:
// out = d * (255 - a) / 255 + s * a / 255 per channel, each quotient truncated,
// clipped to the window, top byte of each written word 0.
void drawAlpha(const KitImage& image, int x, int y);

// ---------------------------------------------------------------------------
// The frame of a game in progress

// Composes, paces and shows one frame: the lawn, the top strip, the HUD, then
// the game's sprites; sleeps FrameDelay milliseconds and only then shows it.
// Called by the game loop before its first pass and once in every pass.
void drawFrame();

// The top strip's texts and the pea-kind icon. Called by drawFrame only.
void drawHud();
