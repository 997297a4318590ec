// game_frame.cpp -- one frame of a game as the game itself draws it, for the
// mock-ups: the game's loader reads the generated pictures at the game's load
// sizes, and the game's own routines draw the lawn, the strip, the HUD and
// the sprites into the headless backend's window picture.
#include "assetgen.h"
#include "sheets.h"

#include "kit/headless.h"
#include "kit/kit.h"
#include "render/render.h"
#include "world/layout.h"
#include "world/tables.h"
#include "world/world.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every picture of the catalogue, from the tree at root rather than from the
// working folder's RESOURCE. A picture that cannot be read is named on
// stderr; the loader leaves its placeholder in the frame.
void loadCatalogue(const std::string& root) {
    std::vector<KitImageLoad> batch;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        KitImageLoad load;
        load.Image = entry.Image;
        load.Path = (std::filesystem::path(root) / "IMG" / entry.Folder / entry.File).string();
        catalogueLoadSize(entry, load.Width, load.Height);
        batch.push_back(std::move(load));
    }
    kitStartLoadingImages(batch);
    kitFinishLoadingImages();
    for (const KitImageLoad& load : batch) {
        if (!load.Loaded) {
            std::fprintf(stderr, "tolvane-assetgen: cannot read %s\n", load.Path.c_str());
        }
    }
}

// The things in play over the lawn: a thrown cherry bomb, a card, the
// shooter at its start with a volley's first pea at its barrel and more peas
// ahead, zombies in several lanes at their kinds' offsets (one just released
// at the right edge) and one dying.
void drawThingsInPlay() {
    drawAlpha(ImgCherryBomb[3], 120, 500);
    drawAlpha(ImgCard[0], UpgradeCards[0].X, UpgradeCards[0].Y);
    drawAlpha(ImgShooter[PeaClass].Right[0], ShooterX, ShooterY);
    const int32_t peaX = ShooterX + VolleyRightOffset;
    drawAlpha(*peaPicture(0, 1, 0), peaX, ShooterY);
    drawAlpha(*peaPicture(0, 1, 0), peaX + 120, ShooterY);
    drawAlpha(*peaPicture(1, 1, 0), peaX + 240, ShooterY);
    drawAlpha(*peaPicture(2, 1, 0), peaX + 350, ShooterY);
    const auto zombie = [](int kind, int frame, int32_t x, int lane) {
        drawAlpha(ImgZombieWalk[kind][frame], x,
                  laneTopY(RowSpan, lane) + ZombieKinds[kind].PlacementDY);
    };
    const auto startX = static_cast<int32_t>(WindowWidth * ZombieStartXFactor);
    zombie(0, 0, startX, 0);
    zombie(0, 7, 760, 2);
    drawAlpha(ImgCzbDie[4], 600 + ZombieKinds[0].DeathDX,
              laneTopY(RowSpan, 1) + ZombieKinds[0].PlacementDY + ZombieKinds[0].DeathDY);
    zombie(1, 5, startX, 3);
    zombie(2, 9, 640, 4);
}

Rgb colourOf(const std::string& hex) {
    return rgb(static_cast<unsigned>(std::stoul(hex, nullptr, 16)));
}

// One text the HUD drew, from the headless log's "text X Y FG BG|TEXT": the
// game's words at its place in its colours, over its opaque box, in the
// generator's face at the game's size.
void drawLoggedText(cairo_t* cr, const std::string& line) {
    int x = 0, y = 0;
    char fg[7] = {}, bg[7] = {};
    const size_t bar = line.find('|');
    if (bar == std::string::npos ||
        std::sscanf(line.c_str(), "text %d %d %6s %6s|", &x, &y, fg, bg) != 4) {
        giveUp("the game drew a text the mock-up cannot read: %s", line.c_str());
    }
    const std::string words = line.substr(bar + 1);
    cairo_surface_t* scratch = newCanvas(1, 1);
    cairo_t* measure = cairo_create(scratch);
    const double width = drawText(measure, words, 16, 0, 0, White);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    cairo_rectangle(cr, x, y, width, 20);
    setColor(cr, colourOf(bg));
    cairo_fill(cr);
    drawText(cr, words, 16, x, y, colourOf(fg));
}

} // namespace

cairo_surface_t* drawGameFrame(const std::string& root) {
    loadCatalogue(root);
    headlessReset();
    kitCreateWindow(WindowWidth, WindowHeight);
    kitClearWindow();
    // The first strip of a game draws its first text in the colours the
    // window starts with; a frame of a game in progress takes the label
    // colours the frame before left, as the second strip here does.
    drawLawnAndStrip();
    headlessClearLog();
    drawLawnAndStrip();
    const std::vector<std::string> texts = headlessLogLines("text ");
    drawThingsInPlay();

    const KitImage& window = kitWindow();
    cairo_surface_t* canvas = newCanvas(window.Width, window.Height);
    cairo_surface_flush(canvas);
    unsigned char* data = cairo_image_surface_get_data(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    for (int y = 0; y < window.Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < window.Width; ++x) {
            row[x] = 0xff000000u | window.Pixels[static_cast<size_t>(y) * window.Width + x];
        }
    }
    cairo_surface_mark_dirty(canvas);
    // The headless backend records the texts instead of drawing them.
    cairo_t* cr = cairo_create(canvas);
    for (const std::string& line : texts) {
        drawLoggedText(cr, line);
    }
    cairo_destroy(cr);
    return canvas;
}
