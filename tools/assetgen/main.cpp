// main.cpp -- tolvane-assetgen RESOURCE_DIR [--sheets OUT_DIR]
//
// Writes the whole RESOURCE tree: the same inputs give the same bytes. With
// --sheets it also writes the contact sheet and the mock-ups into OUT_DIR.
#include "assetgen.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--sheets") == 0)) {
        std::fprintf(stderr, "usage: tolvane-assetgen RESOURCE_DIR [--sheets OUT_DIR]\n");
        return 2;
    }
    const std::string root = argv[1];
    makeBackgrounds(root);
    makeAlmanacPages(root);
    makeShooters(root);
    makeZombies(root);
    makeItems(root);
    makeSounds(root);
    if (argc == 4) {
        makeSheets(root, argv[3]);
    }
    return 0;
}
