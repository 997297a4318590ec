// A fresh process's world, and the picture catalogue it loads.
#include "support.h"

#include "render/render.h"
#include "world/world.h"

#include <set>

namespace {

using WorldTest = GameTest;

TEST_F(WorldTest, FreshProcessValues) {
    // The kinds differ only in DeathDY: 50 for LuZhangZombies, 20 for the other two. The other
    // defaults are shared, so one loop checks all three tables.
    const struct {
        const ZombieRecord* Table;
        int32_t DeathDY;
    } kinds[] = {{CommonZombies, 20}, {LuZhangZombies, 50}, {SCZombies, 20}};
    for (const auto& kind : kinds) {
        // A sample from both ends instead of the whole table. Record 0 matters in itself:
        // worldFault() expects it to keep HP and X at -1 throughout a game.
        for (int i : {0, 1, 9999, 10000}) {
            const ZombieRecord& z = kind.Table[i];
            EXPECT_FLOAT_EQ(z.X, -1.0f);
            EXPECT_FLOAT_EQ(z.Y, -1.0f);
            EXPECT_EQ(z.HP, -1);
            EXPECT_EQ(z.DeathDX, -60);
            EXPECT_EQ(z.DeathDY, kind.DeathDY);
            EXPECT_EQ(z.Alive, 0);
        }
    }
    EXPECT_EQ(CherryBombs[0].X, -1);
    EXPECT_EQ(CherryBombs[CherryBombRecords - 1].Y, -1);
    EXPECT_EQ(Peas[PeaRecords - 1].Alive, 0);
    // Release starts at 1 because record 0 is kept for the defaults; worldFault() rejects a
    // release index below 1.
    EXPECT_EQ(NextCommon, 1);
    EXPECT_EQ(NextLuZhang, 1);
    EXPECT_EQ(NextSC, 1);
    EXPECT_EQ(PeaCount, 0);
    EXPECT_EQ(ThrownCherryBombs, 0);
    EXPECT_EQ(ShooterX, 300);
    EXPECT_EQ(ShooterY, 300);
    EXPECT_EQ(FacingRight, 1);
    EXPECT_EQ(ShooterStep, 10);
    EXPECT_EQ(Sun, 200);
    EXPECT_EQ(Life, 5);
    EXPECT_EQ(KillNumber, 0);
    EXPECT_EQ(CommonCap, 3);
    EXPECT_EQ(LuZhangCap, 2);
    EXPECT_EQ(SCCap, 1);
    EXPECT_EQ(AlmanacX, 130);
    EXPECT_EQ(AlmanacY, 70);
}

TEST_F(WorldTest, CatalogueHoldsEveryPictureOnce) {
    const std::vector<CatalogueEntry>& catalogue = imageCatalogue();
    EXPECT_EQ(catalogue.size(), 230u);
    // Sets drop repeats, so their sizes against the 230 entries show duplicates: 230 images means
    // no two entries share one, and 229 paths means exactly one path occurs twice.
    std::set<std::string> paths;
    std::set<const KitImage*> images;
    for (const CatalogueEntry& entry : catalogue) {
        paths.insert(cataloguePath(entry));
        images.insert(entry.Image);
    }
    EXPECT_EQ(paths.size(), 229u); // seedbank.png at two sizes
    EXPECT_EQ(images.size(), 230u);
    // Paths are compared exactly, letter case and odd spellings included, so renaming a folder
    // breaks these lines.
    EXPECT_TRUE(paths.count("RESOURCE/IMG/IMG_COMMENZOMBIE/czb_die3.png"));
    EXPECT_TRUE(paths.count("RESOURCE/IMG/IMG_SFSS/sfssz14.png"));
    EXPECT_TRUE(paths.count("RESOURCE/IMG/IMG_LuZhangZombie/LZ20.png"));
    EXPECT_TRUE(paths.count("RESOURCE/IMG/IMG_Almanac/ZZXX01.png"));
}

// Window-sized pictures follow the settings in force when they are loaded.
TEST_F(WorldTest, LoadSizesFollowTheWindow) {
    WindowWidth = 1200;
    WindowHeight = 800;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        // Neither -1 is an expected size, so a call that leaves a value unset fails in every
        // branch, even where 0 is expected.
        int width = -1, height = -1;
        catalogueLoadSize(entry, width, height);
        const std::string file = entry.File;
        if (file == "background1.jpg") {
            // Only the width follows the window here: the height stays 700 although WindowHeight
            // is 800.
            EXPECT_EQ(width, 1200);
            EXPECT_EQ(height, 700);
        } else if (file == "Start.png" || file == "MainPage.png") {
            EXPECT_EQ(width, 1200);
            EXPECT_EQ(height, 800);
        } else if (entry.Image == &ImgSeedbank200) {
            // Matched by its image and ahead of the file names, because seedbank.png is loaded at
            // two sizes and the name alone would lead to the 100 x 100 case.
            EXPECT_EQ(width, 200);
            EXPECT_EQ(height, 100);
        } else if (file == "sun.png" || file == "seedbank.png") {
            EXPECT_EQ(width, 100);
            EXPECT_EQ(height, 100);
        } else if (file == "Almanac.png") {
            EXPECT_EQ(width, 60);
            EXPECT_EQ(height, 60);
        } else {
            // Any picture not named above must report 0 x 0, so a new entry with a load size of
            // its own needs a branch here.
            EXPECT_EQ(width, 0) << file;
            EXPECT_EQ(height, 0) << file;
        }
    }
}

} // namespace
