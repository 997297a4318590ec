// catalogue.cpp -- every picture the game loads, where it lives and its size.
#include "render.h"

#include "../world/world.h"

#include <deque>
#include <string>

KitImage ImgBackground1, ImgMainPage, ImgStart, ImgPauseBG, ImgZombiesWin, ImgQuit, ImgSun;
KitImage ImgSeedbank100, ImgSeedbank200, ImgAlmanacButton;
KitImage ImgAlmanacPage[AlmanacPages], ImgAlmanacPageLit[AlmanacPages];
KitImage ImgWdssY[WdssFrames], ImgWdssZ[WdssFrames];
KitImage ImgSfss[SfssFrames], ImgSfssZ[SfssFrames];
KitImage ImgJqwd[JqwdFrames], ImgJqwdZ[JqwdFrames];
KitImage ImgSxss[SxssFrames], ImgSxssZ[SxssFrames];
KitImage ImgCzb[CzbFrames], ImgCzbDie[CzbDieFrames], ImgLZ[LZFrames], ImgSCZB[SCZBFrames];
KitImage ImgPea, ImgIcePea, ImgFirePea0, ImgFirePea1, ImgFirePea00, ImgFirePea11;
KitImage ImgCherryBomb[CherryBombFrames], ImgCherryBombBoom;
KitImage ImgCardSfss, ImgCardJqwd, ImgCardSxss, ImgCherryBombCard, ImgCherryBombGray;

namespace {

// A numbered series: prefix0.png .. prefix<count-1>.png, natural size.
struct Series {
    const char* Folder;
    const char* Prefix;
    KitImage* Images;
    int Count;
};

const Series NumberedSeries[] = {
    {"IMG_WDSS", "wdss_z", ImgWdssZ, WdssFrames},
    {"IMG_WDSS", "wdss_y", ImgWdssY, WdssFrames},
    {"IMG_SFSS", "sfss", ImgSfss, SfssFrames},
    {"IMG_SFSS", "sfssz", ImgSfssZ, SfssFrames},
    {"IMG_JQWD", "jqwd", ImgJqwd, JqwdFrames},
    {"IMG_JQWD", "jqwdz", ImgJqwdZ, JqwdFrames},
    {"IMG_SXSS", "sxss", ImgSxss, SxssFrames},
    {"IMG_SXSS", "sxssz", ImgSxssZ, SxssFrames},
    {"IMG_COMMENZOMBIE", "czb", ImgCzb, CzbFrames},
    {"IMG_COMMENZOMBIE", "czb_die", ImgCzbDie, CzbDieFrames},
    {"IMG_LuZhangZombie", "LZ", ImgLZ, LZFrames},
    {"IMG_SCZOMBIES", "SCZB", ImgSCZB, SCZBFrames},
    {"IMG_CherryBomb", "CherryBomb", ImgCherryBomb, CherryBombFrames},
};

// Page order of the almanac: the shooters, the zombies, then three opaque pages.
const char* const AlmanacPageNames[AlmanacPages] = {"WF", "ZB", "PT", "WD", "ZZXX"};

// Names of numbered files must outlive the catalogue that points into them; a
// deque never moves its elements as it grows.
std::deque<std::string>& numberedNames() {
    static std::deque<std::string> names;
    return names;
}

std::vector<CatalogueEntry> buildCatalogue() {
    std::vector<CatalogueEntry> c;
    const char* bg = "IMG_BACKGROUND";
    c.push_back({bg, "background1.jpg", &ImgBackground1, LoadSize::Lawn, 0, 0});
    c.push_back({bg, "MainPage.png", &ImgMainPage, LoadSize::Window, 0, 0});
    c.push_back({bg, "Start.png", &ImgStart, LoadSize::Window, 0, 0});
    c.push_back({bg, "PauseBG.png", &ImgPauseBG, LoadSize::Natural, 0, 0});
    c.push_back({bg, "ZombiesWin.png", &ImgZombiesWin, LoadSize::Natural, 0, 0});
    c.push_back({bg, "QUIT.png", &ImgQuit, LoadSize::Natural, 0, 0});
    c.push_back({bg, "sun.png", &ImgSun, LoadSize::Fixed, 100, 100});
    c.push_back({bg, "seedbank.png", &ImgSeedbank100, LoadSize::Fixed, 100, 100});
    c.push_back({bg, "seedbank.png", &ImgSeedbank200, LoadSize::Fixed, 200, 100});
    c.push_back({bg, "Almanac.png", &ImgAlmanacButton, LoadSize::Fixed, 60, 60});

    std::deque<std::string>& names = numberedNames();
    for (int page = 0; page < AlmanacPages; ++page) {
        names.push_back(std::string(AlmanacPageNames[page]) + "00.png");
        c.push_back(
            {"IMG_Almanac", names.back().c_str(), &ImgAlmanacPage[page], LoadSize::Natural, 0, 0});
        names.push_back(std::string(AlmanacPageNames[page]) + "01.png");
        c.push_back({"IMG_Almanac", names.back().c_str(), &ImgAlmanacPageLit[page],
                     LoadSize::Natural, 0, 0});
    }
    for (const Series& s : NumberedSeries) {
        for (int n = 0; n < s.Count; ++n) {
            names.push_back(std::string(s.Prefix) + std::to_string(n) + ".png");
            c.push_back({s.Folder, names.back().c_str(), &s.Images[n], LoadSize::Natural, 0, 0});
        }
    }

    const char* pea = "IMG_PEA";
    c.push_back({pea, "pea.png", &ImgPea, LoadSize::Natural, 0, 0});
    c.push_back({pea, "icepea.png", &ImgIcePea, LoadSize::Natural, 0, 0});
    c.push_back({pea, "firepea0.png", &ImgFirePea0, LoadSize::Natural, 0, 0});
    c.push_back({pea, "firepea1.png", &ImgFirePea1, LoadSize::Natural, 0, 0});
    c.push_back({pea, "firepea00.png", &ImgFirePea00, LoadSize::Natural, 0, 0});
    c.push_back({pea, "firepea11.png", &ImgFirePea11, LoadSize::Natural, 0, 0});
    c.push_back(
        {"IMG_CherryBomb", "CherryBomb_BOOM.png", &ImgCherryBombBoom, LoadSize::Natural, 0, 0});
    const char* card = "IMG_CARD";
    c.push_back({card, "sfss.png", &ImgCardSfss, LoadSize::Natural, 0, 0});
    c.push_back({card, "jqwd.png", &ImgCardJqwd, LoadSize::Natural, 0, 0});
    c.push_back({card, "sxss.png", &ImgCardSxss, LoadSize::Natural, 0, 0});
    c.push_back({card, "CherryBombCard.png", &ImgCherryBombCard, LoadSize::Natural, 0, 0});
    c.push_back({card, "CherryBombGray.png", &ImgCherryBombGray, LoadSize::Natural, 0, 0});
    return c;
}

} // namespace

const std::vector<CatalogueEntry>& imageCatalogue() {
    static const std::vector<CatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

std::string cataloguePath(const CatalogueEntry& entry) {
    return std::string("RESOURCE/IMG/") + entry.Folder + "/" + entry.File;
}

void catalogueLoadSize(const CatalogueEntry& entry, int& width, int& height) {
    switch (entry.Size) {
    case LoadSize::Natural:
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
        height = WindowHeight - 100;
        return;
    }
    width = height = 0;
}
