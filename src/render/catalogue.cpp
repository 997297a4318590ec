// catalogue.cpp -- every picture the game loads, where it lives and its size.
//
// The numbered series come from the game's tables (shooter classes, zombie
// kinds, pea kinds, cherry bomb, cards), so a table and its pictures cannot
// disagree on a count or a name.
#include "render.h"

#include "../world/layout.h"
#include "../world/world.h"

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>

// Pairs each picture file with the global KitImage it belongs in and the size it should be loaded
// at. The list is built once, on the first call that needs it, and building it also fills the
// table that peaPicture answers from. The entries hold addresses of the globals here and carry no
// language, so cataloguePath works out the file to open at each call, from the player's language
// and what is on disk. catalogueLoadSize turns an entry's size rule into a width and height.
KitImage ImgBackground1, ImgMainPage, ImgStart, ImgPauseBG, ImgOptionsBG, ImgZombiesWin, ImgQuit,
    ImgSun;
KitImage ImgSeedbank100, ImgSeedbank200, ImgAlmanacButton;
KitImage ImgAlmanacPage[AlmanacPageCount], ImgAlmanacPageLit[AlmanacPageCount];
ShooterPictures ImgShooter[ShooterClassCount];
// One row per zombie kind; a kind with fewer walk pictures than the row holds gets no entries for
// the rest.
KitImage ImgZombieWalk[ZombieKindCount][MostWalkFrames];
KitImage ImgCzbDie[DeathFrames];
KitImage ImgCherryBomb[CherryBombFrames], ImgCherryBombBoom;
KitImage ImgCard[UpgradeCardCount];
KitImage ImgCherryBombCard, ImgCherryBombGray;

namespace {

// addSeries takes one element per frame. The classes are checked by index, so one added after
// these four needs its own line here.
static_assert(MostShooterFrames >= ShooterClasses[0].Frames &&
              MostShooterFrames >= ShooterClasses[1].Frames &&
              MostShooterFrames >= ShooterClasses[2].Frames &&
              MostShooterFrames >= ShooterClasses[3].Frames);
// A longer walk cycle would make addSeries step past the kind's row of ImgZombieWalk.
constexpr bool walkCyclesFit() {
    for (const ZombieKind& kind : ZombieKinds) {
        if (kind.WalkFrames > MostWalkFrames) {
            return false;
        }
    }
    return true;
}
static_assert(walkCyclesFit(), "a zombie kind walks in more pictures than MostWalkFrames");

// Pea pictures, one per file, in the order the pea table first names them.
constexpr int MostPeaFiles = PeaKindCount * 4;
// Sized for the worst case, two directions of two phases per kind with no file shared. Shared
// files leave the slots at the end unused.
KitImage PeaFiles[MostPeaFiles];
// [kind][direction: 0 left, 1 right][phase]
const KitImage* PeaPictures[PeaKindCount][2][2];

// File names made here must outlive the catalogue that points into them; a
// deque never moves its elements as it grows.
std::deque<std::string>& madeNames() {
    // Made during buildCatalogue, so it is complete before the catalogue is and is destroyed after
    // it.
    static std::deque<std::string> names;
    return names;
}

const char* madeName(std::string name) {
    madeNames().push_back(std::move(name));
    // The pointer is taken from the stored string, not the argument, because a short string keeps
    // its characters inside the object and moving it changes their address.
    return madeNames().back().c_str();
}

// stem0.png .. stem<count-1>.png, natural size.
void addSeries(std::vector<CatalogueEntry>& c, const char* folder, const char* stem,
               KitImage* images, int count) {
    for (int n = 0; n < count; ++n) {
        // The entry keeps the address of images[n], so images must outlive the catalogue and hold
        // at least count pictures.
        c.push_back({folder, madeName(stem + std::to_string(n) + ".png"), &images[n],
                     LoadSize::Natural, 0, 0});
    }
}

// Each file once; every kind, direction and phase that names it shares it.
void addPeas(std::vector<CatalogueEntry>& c) {
    // Runs parallel to PeaFiles: files[f] is the name of the picture in PeaFiles[f].
    const char* files[MostPeaFiles] = {};
    int fileCount = 0;
    for (int kind = 0; kind < PeaKindCount; ++kind) {
        const PeaKindRow& row = PeaKinds[kind];
        const char* const* byDirection[2] = {row.Left, row.Right};
        for (int direction = 0; direction < 2; ++direction) {
            for (int phase = 0; phase < 2; ++phase) {
                // A kind with one picture shows it in both phases.
                const char* file = byDirection[direction][phase] != nullptr
                                       ? byDirection[direction][phase]
                                       : byDirection[direction][0];
                // Names are compared by their text, so equal names at different addresses still
                // match. The first name of each direction must not be null, as it is the fallback
                // for the second.
                int f = 0;
                while (f < fileCount && std::strcmp(files[f], file) != 0) {
                    ++f;
                }
                // An unmatched search ends with f at the next free slot, and f still names that
                // slot after fileCount grows. A kind with Left {a, null} and Right {b, null}, the
                // first in the table, adds two entries and fills four pointers: 0, 0, 1, 1.
                if (f == fileCount) {
                    files[fileCount++] = file;
                    c.push_back({PeaFolder, file, &PeaFiles[f], LoadSize::Natural, 0, 0});
                }
                PeaPictures[kind][direction][phase] = &PeaFiles[f];
            }
        }
    }
}

// The last two numbers of an entry count only under LoadSize::Fixed; catalogueLoadSize ignores
// them otherwise.
std::vector<CatalogueEntry> buildCatalogue() {
    std::vector<CatalogueEntry> c;
    const char* bg = "IMG_BACKGROUND";
    c.push_back({bg, "background1.jpg", &ImgBackground1, LoadSize::Lawn, 0, 0});
    c.push_back({bg, "MainPage.png", &ImgMainPage, LoadSize::Window, 0, 0});
    c.push_back({bg, "Start.png", &ImgStart, LoadSize::Window, 0, 0});
    c.push_back({bg, "PauseBG.png", &ImgPauseBG, LoadSize::Natural, 0, 0});
    c.push_back({bg, "OptionsBG.png", &ImgOptionsBG, LoadSize::Natural, 0, 0});
    c.push_back({bg, "ZombiesWin.png", &ImgZombiesWin, LoadSize::Natural, 0, 0});
    c.push_back({bg, "QUIT.png", &ImgQuit, LoadSize::Natural, 0, 0});
    c.push_back({bg, "sun.png", &ImgSun, LoadSize::Fixed, 100, 100});
    // The same file is listed twice because each size needs a KitImage of its own.
    c.push_back({bg, "seedbank.png", &ImgSeedbank100, LoadSize::Fixed, 100, 100});
    c.push_back({bg, "seedbank.png", &ImgSeedbank200, LoadSize::Fixed, 200, 100});
    c.push_back({bg, "Almanac.png", &ImgAlmanacButton, LoadSize::Fixed, 60, 60});

    for (int page = 0; page < AlmanacPageCount; ++page) {
        c.push_back({AlmanacFolder, madeName(std::string(AlmanacPageStems[page]) + "00.png"),
                     &ImgAlmanacPage[page], LoadSize::Natural, 0, 0});
        c.push_back({AlmanacFolder, madeName(std::string(AlmanacPageStems[page]) + "01.png"),
                     &ImgAlmanacPageLit[page], LoadSize::Natural, 0, 0});
    }
    for (int k = 0; k < ShooterClassCount; ++k) {
        const ShooterClass& sc = ShooterClasses[k];
        addSeries(c, sc.Folder, sc.RightStem, ImgShooter[k].Right, sc.Frames);
        addSeries(c, sc.Folder, sc.LeftStem, ImgShooter[k].Left, sc.Frames);
    }
    for (int k = 0; k < ZombieKindCount; ++k) {
        const ZombieKind& kind = ZombieKinds[k];
        addSeries(c, kind.Folder, kind.WalkStem, ImgZombieWalk[k], kind.WalkFrames);
    }
    addSeries(c, DeathFolder, DeathStem, ImgCzbDie, DeathFrames);
    addSeries(c, CherryBombFolder, CherryBombStem, ImgCherryBomb, CherryBombFrames);
    addPeas(c);
    c.push_back(
        {CherryBombFolder, CherryBombBlastFile, &ImgCherryBombBoom, LoadSize::Natural, 0, 0});
    for (int k = 0; k < UpgradeCardCount; ++k) {
        c.push_back({CardFolder, UpgradeCards[k].File, &ImgCard[k], LoadSize::Natural, 0, 0});
    }
    c.push_back({CardFolder, "CherryBombCard.png", &ImgCherryBombCard, LoadSize::Natural, 0, 0});
    c.push_back({CardFolder, "CherryBombGray.png", &ImgCherryBombGray, LoadSize::Natural, 0, 0});
    return c;
}

} // namespace

const std::vector<CatalogueEntry>& imageCatalogue() {
    // Nothing called from buildCatalogue may call imageCatalogue or peaPicture, since re-entering
    // a static while it is being initialised is undefined.
    static const std::vector<CatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

// Gives null for any index out of range. A pointer returned says where the picture belongs, not
// that its pixels have been loaded.
const KitImage* peaPicture(int32_t kind, int32_t direction, int32_t phase) {
    imageCatalogue(); // the pea pictures are sorted out as the catalogue is built
    if (kind < 0 || kind >= PeaKindCount || direction < 0 || direction > 1 || phase < 0 ||
        phase > 1) {
        return nullptr;
    }
    return PeaPictures[kind][direction][phase];
}

// Decides by the address of the image, not the file name. A new picture with words in it counts as
// wordless, and gets the Chinese path in every language, until it is added here.
bool catalogueWorded(const CatalogueEntry& entry) {
    const KitImage* image = entry.Image;
    auto within = [image](const KitImage* first, int count) {
        return image >= first && image < first + count;
    };
    return image == &ImgStart || image == &ImgMainPage || image == &ImgPauseBG ||
           image == &ImgOptionsBG || image == &ImgZombiesWin ||
           within(ImgAlmanacPage, AlmanacPageCount) ||
           within(ImgAlmanacPageLit, AlmanacPageCount) || within(ImgCard, UpgradeCardCount);
}

// Only builds the name and never looks at the disk. Start.png gives
// RESOURCE/IMG/IMG_BACKGROUND/Start.png in Chinese, and has lang and the language code after
// RESOURCE otherwise; sun.png gives the first form in every language.
std::string cataloguePathIn(const CatalogueEntry& entry, Language language) {
    const std::string inFolder = std::string("IMG/") + entry.Folder + "/" + entry.File;
    if (language == Language::Chinese || !catalogueWorded(entry)) {
        return "RESOURCE/" + inFolder;
    }
    return std::string("RESOURCE/lang/") + languageCode(language) + "/" + inFolder;
}

std::string cataloguePath(const CatalogueEntry& entry) {
    if (PlayerLanguage != Language::Chinese && catalogueWorded(entry)) {
        std::string own = cataloguePathIn(entry, PlayerLanguage);
        // With an error code the check does not throw: a missing or unreadable file just falls
        // through to the Chinese picture.
        std::error_code error;
        if (std::filesystem::is_regular_file(own, error)) {
            return own;
        }
    }
    return cataloguePathIn(entry, Language::Chinese);
}

void catalogueLoadSize(const CatalogueEntry& entry, int& width, int& height) {
    switch (entry.Size) {
    case LoadSize::Natural:
        // Zero by zero stands for the file's own size.
        width = height = 0;
        return;
    case LoadSize::Fixed:
        width = entry.Width;
        height = entry.Height;
        return;
    case LoadSize::Window:
        width = WindowWidth;
        height = WindowHeight;
        return;
    case LoadSize::Lawn:
        width = WindowWidth;
        // The lawn picture fills the window's width but only the height below LawnTop.
        height = WindowHeight - LawnTop;
        return;
    }
    // Reached only by a Size outside the four cases, which is treated as natural.
    width = height = 0;
}
