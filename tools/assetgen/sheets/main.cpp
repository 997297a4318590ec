// main.cpp -- tolvane-sheets RESOURCE_DIR OUT_DIR
//
// Writes the contact sheet of a generated RESOURCE tree and the mock-ups of
// every screen into OUT_DIR, with the shipped settings. A tool of its own:
// the mock-ups' lawn frame is drawn by the game's own routines, and the
// generator, which links only the game's tables, settings and catalogue, need
// not be rebuilt, nor redraw every picture, whenever a rule changes.
#include "assetgen.h"
#include "sheets.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tolvane-sheets RESOURCE_DIR OUT_DIR\n");
        return 2;
    }
    readShippedSettings(TOLVANE_SHIPPED_SETTINGS_DIR);
    makeSheets(argv[1], argv[2]);
    return 0;
}
