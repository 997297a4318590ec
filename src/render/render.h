// render.h -- the window, every picture of the game, drawAlpha, and the lawn,
// strip and HUD that every frame of a game starts with.
#pragma once

#include "../kit/kit.h"
#include "../world/layout.h"
#include "../world/tables.h"
#include "../world/texts.h"

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Pictures. Each is loaded once by initGraphics and never changed afterwards.
// The series of the game's tables (shooter classes, zombie kinds, pea kinds,
// cherry bomb, cards) are indexed as those tables are.

constexpr int MostShooterFrames = 16;
constexpr int MostWalkFrames = 23;

// IMG_BACKGROUND
extern KitImage ImgBackground1;   // background1.jpg: the lawn, WindowWidth x (WindowHeight - 100)
extern KitImage ImgMainPage;      // MainPage.png: menu, window-sized
extern KitImage ImgStart;         // Start.png: title, window-sized
extern KitImage ImgPauseBG;       // PauseBG.png
extern KitImage ImgOptionsBG;     // OptionsBG.png: the options screen's panel
extern KitImage ImgZombiesWin;    // ZombiesWin.png: game over
extern KitImage ImgQuit;          // QUIT.png: pause button of the top strip
extern KitImage ImgSun;           // sun.png, 100 x 100
extern KitImage ImgSeedbank100;   // seedbank.png, 100 x 100
extern KitImage ImgSeedbank200;   // seedbank.png, 200 x 100
extern KitImage ImgAlmanacButton; // Almanac.png, 60 x 60

// IMG_Almanac, in page order WF, ZB, PT, WD, ZZXX: normal (..00) and highlighted (..01)
extern KitImage ImgAlmanacPage[AlmanacPageCount];
extern KitImage ImgAlmanacPageLit[AlmanacPageCount];

// Each shooter class's two series; only the first Frames of each are loaded.
struct ShooterPictures {
    KitImage Right[MostShooterFrames];
    KitImage Left[MostShooterFrames];
};
extern ShooterPictures ImgShooter[ShooterClassCount];

// Each zombie kind's walk cycle, and the death every kind shares.
extern KitImage ImgZombieWalk[ZombieKindCount][MostWalkFrames];
extern KitImage ImgCzbDie[DeathFrames];

// The picture of a pea of this kind flying this way (1 right, 0 left) in this
// flicker phase (0 or 1; a kind with one picture has it in both phases). Null
// for a kind, direction or phase outside the table. The HUD's icon of a kind
// is its right-flying phase-0 picture.
const KitImage* peaPicture(int32_t kind, int32_t direction, int32_t phase);

// Cherry bombs and cards
extern KitImage ImgCherryBomb[CherryBombFrames];
extern KitImage ImgCherryBombBoom;
extern KitImage ImgCard[UpgradeCardCount]; // in the order of UpgradeCards
extern KitImage ImgCherryBombCard, ImgCherryBombGray;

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

// Every picture the game loads, in load order: one entry per file, but for
// seedbank.png, which is loaded at two sizes.
const std::vector<CatalogueEntry>& imageCatalogue();

// Whether the picture carries words (the title, the menu, the pause panel, the
// game-over sign, the almanac pages, the upgrade cards): those are drawn once
// for each language, the others serve every language.
bool catalogueWorded(const CatalogueEntry& entry);

// Where the picture of a language lives: "RESOURCE/IMG/<folder>/<file>" for
// Chinese and for every picture without words, "RESOURCE/lang/<code>/IMG/
// <folder>/<file>" for a worded one in another language.
std::string cataloguePathIn(const CatalogueEntry& entry, Language language);

// The file the game loads the picture from in the player's language: the
// language's own, or the Chinese one where the language has none.
std::string cataloguePath(const CatalogueEntry& entry);

// The width and height an entry is loaded at, with the settings in force now;
// 0 x 0 for a natural-size picture.
void catalogueLoadSize(const CatalogueEntry& entry, int& width, int& height);

// ---------------------------------------------------------------------------
// Window

// Called once by main before anything is drawn: creates the window, clears
// it, loads the title's picture and begins batch drawing, while every other
// picture loads on every core of the processor, so the title shows at once.
void startGraphics();

// Waits for the pictures that startGraphics left loading, and collects the
// files that could not be loaded for missingPictures(). Called by main once
// the title screen is done, before anything else is drawn.
void finishGraphics();

// Called when the player switches the language: the worded pictures are
// loaded again in the new one. While startGraphics's batch still loads, only
// the title's picture is (the title is showing); finishGraphics does the rest.
void loadWordedPictures();

// Both at once: the whole catalogue loaded when it returns.
void initGraphics();

// The files that could not be loaded, in catalogue order, one path each.
const std::vector<std::string>& missingPictures();

// Blends image into the window picture at (x, y) by its per-pixel alpha:
// out = d * (255 - a) / 255 + s * a / 255 per channel, each quotient truncated,
// clipped to the window, top byte of each written word 0.
void drawAlpha(const KitImage& image, int x, int y);

// Fills the window picture's pixels x0..x1, y0..y1 (inclusive, clipped to the
// window) with the colour 0xRRGGBB: the focus ring's sides, the options'
// level bars.
void fillRect(int x0, int y0, int x1, int y1, uint32_t rgb);

// A gold ring around region, a little outside it: the button the keys or a
// pad would press. Drawn by the screens only once the player has used a key
// there, so a player with the mouse never sees it.
void drawFocusFrame(const Region& region);

// A key's name as the player reads it, in the game's language: letters and
// digits as themselves, the keys Preferences.ini names by an English word in
// words ("空格" / "Space"), and "?" for a key without a name. An action's
// keys as the HUD and the options show them ("W / 方向键上"); a pad button's
// name ("A", "Start", "十字键上").
std::string keyLabel(int code);
std::string actionKeysLabel(Action action);
// The same key in as little room as a keycap: the arrows as arrows and the
// long words shortened ("Spc"); for the HUD's hints, which have a tile each.
std::string shortKeyLabel(int code);
std::string padButtonLabel(int code);

// ---------------------------------------------------------------------------
// The top strip of a game's frame

// The lawn, the top strip and its cards, then the HUD: the part of a game's
// frame that the game's sprites are drawn over. Called by the frame
// composer first in every frame.
void drawLawnAndStrip();

// The top strip's texts and the pea-kind icon. Called by drawLawnAndStrip.
void drawHud();
