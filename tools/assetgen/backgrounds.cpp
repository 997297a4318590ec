// backgrounds.cpp -- IMG_BACKGROUND: the lawn, the title and menu screens,
// the pause panel, the game-over sign and the icons of the top strip.
#include "screen_art.h"
#include "word_places.h"
#include "xorshift.h"

#include "world/tables.h"
#include "world/world.h"

#include <cmath>
#include <vector>

namespace {

const char* const Folder = "IMG_BACKGROUND";

// The last lane's stripe is as deep as a lane at the shipped row span; below
// it one more stripe reaches the bottom of the lawn.
constexpr int LastLaneDepth = 100;

// The stripes' edges in lawn-picture pixels: the game draws the lawn below the
// top strip, and the zombies of each lane walk with their heads at the lane's
// top, so every lane starts a stripe.
std::vector<int> stripeEdges(int height) {
    std::vector<int> edges;
    for (int lane = 0; lane < LaneCount; ++lane) {
        edges.push_back(laneTopY(RowSpan, lane) - LawnTop);
    }
    edges.push_back(edges.back() + LastLaneDepth);
    edges.push_back(height);
    return edges;
}

// The lawn fills the window below the strip; the title and the menu fill the
// whole window. They are drawn for the shipped window, where the game shows
// them unscaled and the painted buttons lie exactly on the mouse regions.
void paintLawn(const std::string& root) {
    const int width = WindowWidth, height = WindowHeight - LawnTop;
    const std::vector<int> edges = stripeEdges(height);
    cairo_surface_t* canvas = newCanvas(width, height);
    cairo_t* cr = cairo_create(canvas);

    // The edge of the flower bed above the first lane.
    cairo_rectangle(cr, 0, 0, width, edges[0]);
    setColor(cr, rgb(0x6a4a2a));
    cairo_fill(cr);
    // Lanes in alternating mowing stripes, each checked faintly in columns so
    // the lawn reads as turf without competing with the sprites.
    for (int lane = 0; lane + 1 < static_cast<int>(edges.size()); ++lane) {
        const double top = edges[lane], bottom = edges[lane + 1];
        cairo_rectangle(cr, 0, top, width, bottom - top);
        setColor(cr, lane % 2 == 0 ? Grass : GrassShade);
        cairo_fill(cr);
        for (int column = 0; column < 10; ++column) {
            if ((column + lane) % 2 == 0) {
                cairo_rectangle(cr, column * 100.0, top, 100, bottom - top);
                setColor(cr, White, 0.045);
                cairo_fill(cr);
            }
        }
        cairo_rectangle(cr, 0, top, width, 2);
        setColor(cr, FoliageShade, 0.18);
        cairo_fill(cr);
    }

    // Grass tufts and a few daisies, scattered by a fixed generator.
    XorShift random{0x1a3b5c7du};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6);
    for (int tuft = 0; tuft < 420; ++tuft) {
        const double x = random.between(40, 960), y = random.between(12, 598);
        for (int blade = -1; blade <= 1; ++blade) {
            cairo_move_to(cr, x + blade * 2.5, y);
            cairo_line_to(cr, x + blade * 4.5, y - random.between(4, 8));
        }
        setColor(cr, rgb(0x2f7a1f), 0.35);
        cairo_stroke(cr);
    }
    for (int flower = 0; flower < 26; ++flower) {
        const double x = random.between(60, 940), y = random.between(15, 595);
        for (int petal = 0; petal < 5; ++petal) {
            const double a = petal * 2 * Pi / 5;
            circlePath(cr, {x + 3 * std::cos(a), y + 3 * std::sin(a)}, 2.2);
        }
        setColor(cr, White, 0.85);
        cairo_fill(cr);
        cairo_arc(cr, x, y, 1.7, 0, 2 * Pi);
        setColor(cr, SunGold);
        cairo_fill(cr);
    }

    // The garden path at the left edge, where the zombies must not arrive.
    cairo_rectangle(cr, 0, 0, 34, height);
    setColor(cr, rgb(0xcdb88c));
    cairo_fill(cr);
    for (int slab = 0; slab < 12; ++slab) {
        const double y = slab * 52.0 - 10 + (slab % 2) * 8;
        roundedRect(cr, 4 + (slab % 2) * 3, y, 24, 44, 8);
        shadeOutline(cr, rgb(0xe4dcc8), rgb(0xa89c84), y, y + 44, rgb(0x6f6450), 2);
    }
    cairo_rectangle(cr, 34, 0, 3, height);
    setColor(cr, CoatDark, 0.6);
    cairo_fill(cr);

    // A hedge along the right edge, where the zombies come from.
    for (int bump = 0; bump < 16; ++bump) {
        const double y = bump * 40.0 - 5;
        cairo_arc(cr, width - 8 + (bump % 2) * 4, y, 24, 0, 2 * Pi);
        shadeOutline(cr, Foliage, FoliageShade, y - 24, y + 24, FoliageInk, 2.5);
    }
    cairo_destroy(cr);
    saveJpeg(canvas, imagePath(root, Folder, "background1.jpg"), 90);
}

void paintTitle(const std::string& root) {
    cairo_surface_t* canvas = newCanvas(WindowWidth, WindowHeight);
    cairo_t* cr = cairo_create(canvas);
    paintCountryside(cr, WindowWidth, WindowHeight, 360);
    paintSmilingSun(cr, 915, 80, 42);

    centredLabel(cr, "Tolvane-Ultimate", 84, 470, 150, SunYellow, Ink, 9);
    paintPlacedLabel(cr, TitleSubtitlePlace, pictureWord(Subtitle), White, LeafDark);

    // A shooter on the left firing at a cone zombie peeking over a hedge.
    paintZombieBust(cr, 800, 470, 1.5, 1);
    softShadow(cr, {810, 600}, 170, 14);
    for (int bump = 0; bump < 7; ++bump) {
        const double x = 690 + bump * 40.0;
        cairo_arc(cr, x, 560, 34, Pi, 2 * Pi);
        cairo_line_to(cr, x + 34, 600);
        cairo_line_to(cr, x - 34, 600);
        cairo_close_path(cr);
        shadeOutline(cr, GrassShade, FoliageShade, 526, 600, FoliageInk, 3);
    }
    paintShooterFigure(cr, 200, 590, 2.0, true);
    for (int pea = 0; pea < 3; ++pea) {
        paintPeaBall(cr, 370 + pea * 95.0, 450 - pea * 4.0, 14, PeaLight, PeaDark);
    }
    paintPlacedButton(cr, TitleStartPlace, pictureWord(TitleStartLabel), GreenButton);
    paintPlacedButton(cr, TitleOptionsPlace, pictureWord(OptionsLabel), WoodButton);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "Start.png"));
}

void paintMenu(const std::string& root) {
    cairo_surface_t* canvas = newCanvas(WindowWidth, WindowHeight);
    cairo_t* cr = cairo_create(canvas);
    paintCountryside(cr, WindowWidth, WindowHeight, 330);
    paintSmilingSun(cr, 90, 90, 40);

    centredLabel(cr, "Tolvane-Ultimate", 52, 290, 215, SunYellow, Ink, 7);
    paintPlacedLabel(cr, MenuSubtitlePlace, pictureWord(Subtitle), White, LeafDark);

    // The start board hangs on two posts; the posts stand below its region.
    for (int post = 0; post < 2; ++post) {
        const double x = 560 + post * 260.0;
        cairo_rectangle(cr, x, 238, 18, 210);
        shadeOutline(cr, WoodLight, WoodDark, 238, 448, Ink, 3);
    }
    paintPlacedButton(cr, MenuStartPlace, pictureWord(MenuStartLabel), GreenButton);

    paintShooterFigure(cr, 250, 620, 1.9, true);
    paintZombieBust(cr, 560, 560, 1.0, 2);
    // A low stone wall in front of the zombie and under the small buttons.
    roundedRect(cr, 470, 600, 210, 100, 10);
    shadeOutline(cr, rgb(0xbfb6a4), rgb(0x857b6a), 600, 700, rgb(0x4a4238), 3);
    for (int stone = 0; stone < 4; ++stone) {
        cairo_move_to(cr, 500 + stone * 50.0, 602);
        cairo_line_to(cr, 500 + stone * 50.0, 650);
    }
    cairo_move_to(cr, 472, 650);
    cairo_line_to(cr, 678, 650);
    setColor(cr, rgb(0x4a4238), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    paintPlacedButton(cr, MenuDeveloperPlace, pictureWord(MenuDeveloperLabel), WoodButton);
    paintPlacedButton(cr, MenuAlmanacPlace, pictureWord(MenuAlmanacLabel), GreenButton);
    paintPlacedButton(cr, MenuSavePlace, pictureWord(MenuSaveLabel), WoodButton);
    paintPlacedButton(cr, MenuOptionsPlace, pictureWord(OptionsLabel), WoodButton);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "MainPage.png"));
}

// A rounded wooden panel with a parchment face, the frame of dialogs.
void paintPanel(cairo_t* cr, double width, double height, double radius) {
    roundedRect(cr, 2, 2, width - 4, height - 4, radius);
    shadeOutline(cr, WoodLight, WoodDark, 0, height, Ink, 4);
    roundedRect(cr, 14, 14, width - 28, height - 28, radius - 10);
    shadeOutline(cr, Parchment, ParchmentShade, 14, height - 14, WoodDark, 2.5);
}

void paintPause(const std::string& root) {
    const int width = PausePanelWidth, height = PausePanelHeight;
    cairo_surface_t* canvas = newCanvas(width, height);
    cairo_t* cr = cairo_create(canvas);
    paintPanel(cr, width, height, 26);
    paintPlacedLabel(cr, PauseHeadingPlace, pictureWord(PauseHeading), SunYellow, Ink);
    paintPlacedLabel(cr, PauseLinePlace, pictureWord(PauseLine), rgb(0x6a4a2a), Parchment);
    paintPlacedButton(cr, PauseContinuePlace, pictureWord(PauseContinueLabel), GreenButton);
    paintPlacedButton(cr, PauseMenuPlace, pictureWord(PauseMenuLabel), WoodButton);
    paintPlacedButton(cr, PauseOptionsPlace, pictureWord(OptionsLabel), WoodButton);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "PauseBG.png"));
}

// A box the game draws a value into, in the colour its texts' boxes have.
void paintValueBox(cairo_t* cr, double x0, double y0, double x1, double y1) {
    roundedRect(cr, x0, y0, x1 - x0 + 1, y1 - y0 + 1, 5);
    setColor(cr, rgb(OptionsValueBack));
    cairo_fill_preserve(cr);
    setColor(cr, WoodDark, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The options panel: every label and button of the screen; the game draws
// the values, the bars' levels and the focus over it.
void paintOptions(const std::string& root) {
    cairo_surface_t* canvas = newCanvas(OptionsPanelWidth, OptionsPanelHeight);
    cairo_t* cr = cairo_create(canvas);
    paintPanel(cr, OptionsPanelWidth, OptionsPanelHeight, 30);
    paintPlacedLabel(cr, OptionsHeadingPlace, pictureWord(OptionsHeading), SunYellow, Ink);
    const int dx = OptionsPanelAt.X, dy = OptionsPanelAt.Y;
    constexpr int Settings = static_cast<int>(std::size(OptionsSettingLabels));
    for (int row = 0; row < OptionsListedRows; ++row) {
        const char* label =
            row < Settings ? OptionsSettingLabels[row] : ActionLabels[row - Settings + 1];
        paintPlacedLabel(cr, optionsLabelPlace(row), pictureWord(label), rgb(0x5a3a1a), Parchment);
        const Region at = inPicture(optionsRowRegion(row), dx, dy);
        if (row < 2) {
            // A level: a step down, the bar's track, a step up, its number.
            paintButton(cr, {OptionsControlX0 - dx, OptionsLevelDownX1 - dx, at.Y0, at.Y1}, "-", 20,
                        WoodButton);
            paintButton(cr, {OptionsLevelUpX0 - dx, OptionsLevelUpX1 - dx, at.Y0, at.Y1}, "+", 20,
                        WoodButton);
            roundedRect(cr, OptionsBarX0 - dx, at.Y0 + 4, OptionsBarX1 - OptionsBarX0 + 1,
                        at.Y1 - at.Y0 - 7, 6);
            fillOutline(cr, WoodDark, Ink, 2);
            paintValueBox(cr, OptionsLevelTextX - 6 - dx, at.Y0, OptionsControlX1 - dx, at.Y1);
        } else {
            paintValueBox(cr, OptionsControlX0 - dx, at.Y0, OptionsControlX1 - dx, at.Y1);
        }
    }
    paintPlacedButton(cr, OptionsRestorePlace, pictureWord(OptionsRestoreLabel), WoodButton);
    paintPlacedButton(cr, OptionsBackPlace, pictureWord(OptionsBackLabel), GreenButton);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "OptionsBG.png"));
}

void paintGameOver(const std::string& root) {
    const int width = 600, height = 500;
    cairo_surface_t* canvas = newCanvas(width, height);
    cairo_t* cr = cairo_create(canvas);
    // The zombie stands behind the sign and grips its top edge.
    paintZombieBust(cr, 440, 150, 1.6, 0);
    for (int post = 0; post < 2; ++post) {
        const double x = 150 + post * 280.0;
        cairo_rectangle(cr, x, 380, 22, 110);
        shadeOutline(cr, WoodLight, WoodDark, 380, 490, Ink, 4);
    }
    cairo_save(cr);
    cairo_translate(cr, 300, 290);
    cairo_rotate(cr, -0.04);
    roundedRect(cr, -260, -110, 520, 220, 24);
    shadeOutline(cr, WoodPale, WoodDark, -110, 110, Ink, 5);
    for (int plank = -1; plank <= 1; plank += 2) {
        cairo_move_to(cr, -250, plank * 36.0);
        cairo_line_to(cr, 250, plank * 36.0);
    }
    setColor(cr, WoodDeep, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    paintPlacedLabel(cr, GameOverHeadingPlace, pictureWord(GameOverHeading), White, Ink);
    paintPlacedLabel(cr, GameOverLinePlace, pictureWord(GameOverLine), Coral, Ink);
    cairo_restore(cr);
    // Two grey-green hands over the top edge of the sign.
    for (int hand = 0; hand < 2; ++hand) {
        const double x = 360 + hand * 130.0, y = 178 - hand * 5.0;
        roundedRect(cr, x - 22, y - 16, 44, 30, 10);
        shadeOutline(cr, SkinLight, SkinDark, y - 16, y + 14, Ink, 3.5);
        for (int finger = 0; finger < 4; ++finger) {
            roundedRect(cr, x - 20 + finger * 10.5, y + 6, 9, 20, 4);
            shadeOutline(cr, SkinLight, SkinDark, y + 6, y + 26, Ink, 2.5);
        }
    }
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "ZombiesWin.png"));
}

void paintPauseButton(const std::string& root) {
    cairo_surface_t* canvas = newCanvas(64, 38);
    cairo_t* cr = cairo_create(canvas);
    roundedRect(cr, 1.5, 1.5, 61, 35, 10);
    shadeOutline(cr, ButtonGreen, ButtonGreenShade, 1, 37, Ink, 3);
    roundedRect(cr, 5, 4, 54, 13, 6);
    setColor(cr, White, 0.28);
    cairo_fill(cr);
    for (int bar = 0; bar < 2; ++bar) {
        roundedRect(cr, 22 + bar * 13.0, 9, 8, 20, 2.5);
        fillOutline(cr, Cream, Ink, 2);
    }
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "QUIT.png"));
}

// Two planks whose grain repeats every 100 px, so tiles join seamlessly and a
// tile stretched to 200 px still looks like the same wood.
void paintPlanks(cairo_t* cr, int width, int height) {
    for (int plank = 0; plank < 2; ++plank) {
        const double top = plank * 50.0;
        cairo_rectangle(cr, 0, top, width, 50);
        cairo_pattern_t* wood = cairo_pattern_create_linear(0, top, 0, top + 50);
        cairo_pattern_add_color_stop_rgb(wood, 0, 0.80, 0.58, 0.33);
        cairo_pattern_add_color_stop_rgb(wood, 1, 0.60, 0.39, 0.19);
        cairo_set_source(cr, wood);
        cairo_fill(cr);
        cairo_pattern_destroy(wood);
        for (int grain = 0; grain < 5; ++grain) {
            const double base = top + 7 + grain * 9.0;
            cairo_move_to(cr, 0, base);
            for (int x = 0; x <= width; x += 4) {
                cairo_line_to(cr, x, base + 2.2 * std::sin((x / 100.0 + grain * 0.3) * 2 * Pi));
            }
        }
        setColor(cr, WoodDeep, 0.25);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_rectangle(cr, 0, top, width, 2);
        setColor(cr, White, 0.22);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, top + 47, width, 3);
        setColor(cr, rgb(0x3a2410), 0.55);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, 1.5, height);
    setColor(cr, rgb(0x3a2410), 0.45);
    cairo_fill(cr);
}

void paintSeedbank(const std::string& root) {
    cairo_surface_t* canvas = newCanvas(100, 100);
    cairo_t* cr = cairo_create(canvas);
    paintPlanks(cr, 100, 100);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "seedbank.png"));
}

// The game draws nothing under the sun icon before blending it, so the icon
// carries its own wooden tile: otherwise the corner of the strip would show
// whatever screen came before the game.
void paintSunIcon(const std::string& root) {
    cairo_surface_t* canvas = newCanvas(100, 100);
    cairo_t* cr = cairo_create(canvas);
    paintPlanks(cr, 100, 100);
    // The sun count is printed over the lower part, so the face sits high.
    paintSmilingSun(cr, 50, 42, 25);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "sun.png"));
}

void paintAlmanacIcon(const std::string& root) {
    cairo_surface_t* canvas = newCanvas(60, 60);
    cairo_t* cr = cairo_create(canvas);
    // Pages peeking out on the right, then the cover with a pea emblem.
    roundedRect(cr, 14, 8, 38, 46, 4);
    fillOutline(cr, Parchment, Ink, 2.5);
    for (int line = 0; line < 4; ++line) {
        cairo_move_to(cr, 47, 14 + line * 10.0);
        cairo_line_to(cr, 51, 14 + line * 10.0);
    }
    setColor(cr, rgb(0xa89c84));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, 7, 4, 38, 50, 5);
    shadeOutline(cr, LeafLight, LeafDark, 4, 54, Ink, 3);
    cairo_rectangle(cr, 10, 6, 5, 46);
    setColor(cr, FoliageShade, 0.6);
    cairo_fill(cr);
    paintPeaBall(cr, 29, 24, 8, rgb(0xc8f090), rgb(0x7ccf3c));
    roundedRect(cr, 18, 38, 22, 7, 2);
    fillOutline(cr, SunYellow, Ink, 1.5);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, Folder, "Almanac.png"));
}

} // namespace

void makeWordedBackgrounds(const std::string& root) {
    paintTitle(root);
    paintMenu(root);
    paintPause(root);
    paintOptions(root);
    paintGameOver(root);
}

void makeBackgrounds(const std::string& root) {
    paintLawn(root);
    paintTitle(root);
    paintMenu(root);
    paintPause(root);
    paintOptions(root);
    paintGameOver(root);
    paintPauseButton(root);
    paintSunIcon(root);
    paintSeedbank(root);
    paintAlmanacIcon(root);
}
