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
    kitCreateWindow(WindowWidth, WindowHeight);
    kitClearWindow();
    missing().clear();
    for (const CatalogueEntry& entry : imageCatalogue()) {
        int width = 0, height = 0;
        catalogueLoadSize(entry, width, height);
        const std::string path = cataloguePath(entry);
        if (!kitLoadImage(*entry.Image, path.c_str(), width, height)) {
            // seedbank.png is loaded twice; name a missing file once.
            if (missing().empty() || missing().back() != path) {
                missing().push_back(path);
                std::fprintf(stderr, "tolvane-ultimate: cannot load picture %s\n", path.c_str());
            }
        }
    }
    kitBeginBatch();
}

const std::vector<std::string>& missingPictures() {
    return missing();
}
