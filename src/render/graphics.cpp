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

void initGraphics() {
    // The pictures are decoded on every core while the window opens.
    std::vector<KitImageLoad> batch;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        KitImageLoad load;
        load.Image = entry.Image;
        load.Path = cataloguePath(entry);
        catalogueLoadSize(entry, load.Width, load.Height);
        batch.push_back(std::move(load));
    }
    kitStartLoadingImages(batch);
    kitCreateWindow(WindowWidth, WindowHeight);
    kitClearWindow();
    kitFinishLoadingImages();
    missing().clear();
    for (const KitImageLoad& load : batch) {
        // seedbank.png is loaded twice; name a missing file once.
        if (!load.Loaded && (missing().empty() || missing().back() != load.Path)) {
            missing().push_back(load.Path);
            std::fprintf(stderr, "tolvane-ultimate: cannot load picture %s\n", load.Path.c_str());
        }
    }
    kitBeginBatch();
}

const std::vector<std::string>& missingPictures() {
    return missing();
}
