// graphics.cpp -- the window and the loading of every picture at start-up.
#include "render.h"

#include "../world/world.h"

#include <cstdio>

namespace {

std::vector<std::string>& missing() {
    static std::vector<std::string> paths;
    return paths;
}

} // namespace

namespace {

// The pictures being loaded, in catalogue order, and where the title's own
// picture stands among them: it is loaded at once, the rest on every core
// while the title shows.
std::vector<KitImageLoad>& loads() {
    static std::vector<KitImageLoad> batch;
    return batch;
}
KitImageLoad TitleLoad;
size_t TitleAt = 0;
bool Loading = false;
// The language the batch's worded pictures were chosen in.
Language BatchLanguage = Language::Chinese;

} // namespace

void startGraphics() {
    finishGraphics();
    std::vector<KitImageLoad>& batch = loads();
    batch.clear();
    for (const CatalogueEntry& entry : imageCatalogue()) {
        KitImageLoad load;
        load.Image = entry.Image;
        load.Path = cataloguePath(entry);
        catalogueLoadSize(entry, load.Width, load.Height);
        if (entry.Image == &ImgStart) {
            TitleLoad = std::move(load);
            TitleAt = batch.size();
        } else {
            batch.push_back(std::move(load));
        }
    }
    // The window and the title's picture first, with the processor to
    // themselves; then the rest on every core, behind the title screen.
    kitCreateWindow(WindowWidth, WindowHeight);
    kitClearWindow();
    TitleLoad.Loaded =
        kitLoadImage(*TitleLoad.Image, TitleLoad.Path.c_str(), TitleLoad.Width, TitleLoad.Height);
    BatchLanguage = PlayerLanguage;
    kitStartLoadingImages(batch);
    Loading = true;
    kitBeginBatch();
}

void finishGraphics() {
    if (!Loading) {
        return;
    }
    kitFinishLoadingImages();
    Loading = false;
    std::vector<KitImageLoad> all = loads();
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(TitleAt), TitleLoad);
    missing().clear();
    for (const KitImageLoad& load : all) {
        // seedbank.png is loaded twice; name a missing file once.
        if (!load.Loaded && (missing().empty() || missing().back() != load.Path)) {
            missing().push_back(load.Path);
            std::fprintf(stderr, "tolvane-ultimate: cannot load picture %s\n", load.Path.c_str());
        }
    }
    // The player switched the language on the title screen meanwhile.
    if (BatchLanguage != PlayerLanguage) {
        loadWordedPictures();
    }
}

void loadWordedPictures() {
    for (const CatalogueEntry& entry : imageCatalogue()) {
        if (!catalogueWorded(entry) || (Loading && entry.Image != &ImgStart)) {
            continue;
        }
        int width = 0;
        int height = 0;
        catalogueLoadSize(entry, width, height);
        const std::string path = cataloguePath(entry);
        if (!kitLoadImage(*entry.Image, path.c_str(), width, height)) {
            std::fprintf(stderr, "tolvane-ultimate: cannot load picture %s\n", path.c_str());
        }
    }
    if (!Loading) {
        BatchLanguage = PlayerLanguage;
    }
}

void initGraphics() {
    startGraphics();
    finishGraphics();
}

const std::vector<std::string>& missingPictures() {
    return missing();
}
