// strip.cpp -- the lawn and the top strip that every frame of a game starts with.
#include "render.h"

#include "../world/layout.h"
#include "../world/world.h"

void drawLawnAndStrip() {
    kitCopyImage(ImgBackground1, 0, LawnTop);
    drawAlpha(ImgSun, SunIconAt.X, SunIconAt.Y);
    kitCopyImage(ImgSeedbank200, WideTileAt.X, WideTileAt.Y);
    for (int32_t x : NarrowTileXs) {
        kitCopyImage(ImgSeedbank100, x, NarrowTileY);
    }
    drawAlpha(ImgAlmanacButton, AlmanacButtonAt.X, AlmanacButtonAt.Y);
    drawAlpha(ImgQuit, QuitPictureAt.X, QuitPictureAt.Y);
    // The card is grey while the stock is empty, a negative stock included.
    drawAlpha(CherryBombCount < 1 ? ImgCherryBombGray : ImgCherryBombCard, CherryBombCardAt.X,
              CherryBombCardAt.Y);
    drawHud();
}
