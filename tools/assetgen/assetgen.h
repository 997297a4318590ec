// assetgen.h -- the asset generator: every picture and sound of the game,
// drawn and composed from code, written under one RESOURCE folder.
#pragma once

#include "palette.h"
#include "world/texts.h"

#include <cairo.h>

#include <numbers>
#include <string>

// ---------------------------------------------------------------------------
// Families of files, each written by its own source file. root is the
// RESOURCE folder; every routine writes its files at their exact paths.

void makeBackgrounds(const std::string& root);  // backgrounds.cpp: IMG_BACKGROUND
void makeAlmanacPages(const std::string& root); // almanac.cpp: IMG_Almanac
void makeShooters(const std::string& root); // shooters.cpp: IMG_WDSS, IMG_SFSS, IMG_JQWD, IMG_SXSS
void makeZombies(
    const std::string& root); // zombies.cpp: IMG_COMMENZOMBIE, IMG_LuZhangZombie, IMG_SCZOMBIES
void makeItems(const std::string& root); // items.cpp: IMG_PEA, IMG_CherryBomb, IMG_CARD

// The pictures with words, drawn again for each language but Chinese into
// root/lang/<code> (PlayerLanguage says which): the title, the menu, the pause
// panel and the game-over sign, the almanac's pages, the upgrade cards.
void makeWordedBackgrounds(const std::string& root); // backgrounds.cpp
void makeUpgradeCards(const std::string& root);      // items.cpp

// A word of a picture in the language being drawn (PlayerLanguage). A
// language whose catalogue lacks it stops the build: a picture half in
// Chinese is a missing translation, not a fallback.
std::string pictureWord(const char* chinese);

void makeSounds(const std::string& root); // sounds.cpp: SND

// items.cpp: the word an upgrade card shows, the short name of the class it
// grants ("双发" for "双发射手"); the almanac names the cards the same way.
struct UpgradeCard;
std::string upgradeCardLabel(const UpgradeCard& card);

// shooters.cpp: a right-facing shooter of a class (0..3) in an 80 x 90 box at
// the current origin, phase 0..1 in its animation cycle. The shooter frames
// and the pictures on the upgrade cards (items.cpp) are both drawn with it.
void drawShooterFigure(cairo_t* cr, int shooterClass, double phase);
// shooters.cpp: the first class's head alone, with its leaf and barrel, as in
// the first frame of its cycle and in the same box; the game's icon.
void drawShooterHead(cairo_t* cr);

// icons.cpp: the game's icon at the usual sizes of a desktop's icon theme and
// as a scalable drawing, as outDir/hicolor/<size>/apps/<the game's id>.png
// (or .svg).
void makeIcons(const std::string& outDir);

// manual.cpp: the game's manual, outDir/index.html, a web page with the
// game's tables and its pictures, linked from the RESOURCE tree at root.
void makeManual(const std::string& root, const std::string& outDir);

// shipped_settings.cpp: the settings the game ships with, read by the game's
// own reader into the world, where the almanac's numbers and the mock-ups'
// HUD read them. Gives up on a shipped file the game would complain about.
void readShippedSettings(const std::string& folder);

// ---------------------------------------------------------------------------
// Giving up (paint.cpp). The pictures and the sounds are made on two threads
// at once, so a failure ends the whole process at once with status 1: an
// ordinary exit would run the static destructors under the other thread.

// Prints "tolvane-assetgen: " and the printf-style message on one line of
// stderr, then ends the run.
[[noreturn, gnu::format(printf, 1, 2)]] void giveUp(const char* format, ...);
// Gives up on a file that could not be written, naming it and why.
[[noreturn]] void cannotWrite(const std::string& path, const char* why);

// ---------------------------------------------------------------------------
// Shared drawing helpers (paint.cpp)

// "dir/file", creating dir on the way.
std::string outputPath(const std::string& dir, const std::string& file);
// "root/IMG/folder/file", creating the folders on the way.
std::string imagePath(const std::string& root, const std::string& folder, const std::string& file);
// "root/SND/file", creating the folder on the way.
std::string soundPath(const std::string& root, const std::string& file);

// A transparent ARGB32 canvas.
cairo_surface_t* newCanvas(int width, int height);

// Writes the canvas as PNG (straight alpha) or JPEG (opaque, quality 0..100)
// and destroys it. Exits with a message naming the file when writing fails.
void savePng(cairo_surface_t* canvas, const std::string& path);
void saveJpeg(cairo_surface_t* canvas, const std::string& path, int quality);

constexpr double Pi = std::numbers::pi;

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// The colour a fraction k of the way from a to b.
Rgb mix(Rgb a, Rgb b, double k);

// The width the sprites draw their ink outline with.
constexpr double InkWidth = 3.0;

struct Pt {
    double x, y;
};

// A part's lit top and shaded bottom.
struct Tone {
    Rgb light, dark;
};

// Fills the current path with fill and strokes it with the outline colour at
// the given width: the bold cartoon outline every sprite uses.
void fillOutline(cairo_t* cr, Rgb fill, Rgb outline, double width);

// A vertical gradient fill of the current path, light at the top (soft
// shading), then the outline.
void shadeOutline(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, Rgb outline,
                  double width);

enum class Align { Left, Centre, Right };
// Draws UTF-8 text in the CJK face (WenQuanYi Micro Hei through fontconfig),
// px pixels high, with (x, y) the top of the text at the given alignment.
// Bold when bold is true. Returns the text's width in pixels.
double drawText(cairo_t* cr, const std::string& utf8, double px, double x, double y, Rgb color,
                Align align = Align::Left, bool bold = false);
// The same with a dark outline around the glyphs, for titles on pictures.
double drawOutlinedText(cairo_t* cr, const std::string& utf8, double px, double x, double y,
                        Rgb fill, Rgb outline, double outlineWidth, Align align = Align::Left);
// Wraps text to maxWidth pixels; returns the height used.
double drawParagraph(cairo_t* cr, const std::string& utf8, double px, double x, double y,
                     double maxWidth, Rgb color, double lineSpacing = 1.25);

// The current path shaded with tone from its top to its bottom, then
// outlined in ink. The gradient spans the path's own height in the current
// user space, so a part built under a rotation is still lit from the top of
// the picture.
void shadePath(cairo_t* cr, Tone tone, double width = InkWidth);

// A rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A circle sub-path.
void circlePath(cairo_t* cr, Pt c, double r);
// A closed ellipse sub-path around c, turned by angle radians.
void ellipsePath(cairo_t* cr, Pt c, double rx, double ry, double angle = 0);
// The translucent white gleam on a rounded part, an ellipse as above.
void highlight(cairo_t* cr, Pt c, double rx, double ry, double angle = 0);
// The soft shadow a figure casts on the ground under its feet.
void softShadow(cairo_t* cr, Pt c, double rx, double ry);
// Turns the drawing left for right inside a picture width pixels wide: the
// left-facing pictures are exact mirrors, so a volley leaves the same barrel
// whichever way the shooter faces.
void mirror(cairo_t* cr, int width);
