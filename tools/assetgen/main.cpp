// main.cpp -- tolvane-assetgen RESOURCE_DIR [--sheets OUT_DIR]
//
// Writes the whole RESOURCE tree: the same inputs give the same bytes. With
// --sheets it also writes the contact sheet and the mock-ups into OUT_DIR.
#include "assetgen.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--sheets") == 0)) {
        std::fprintf(stderr, "usage: tolvane-assetgen RESOURCE_DIR [--sheets OUT_DIR]\n");
        return 2;
    }
    const std::string root = argv[1];
    // Made here, before two threads race to make it.
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) {
        cannotWrite(root, error.message().c_str());
    }
    // Rendering the music takes several times as long as all the pictures
    // and leaves a core idle while it encodes, so the pictures are drawn
    // meanwhile. Each family writes only its own files.
    std::thread sounds(makeSounds, root);
    makeBackgrounds(root);
    makeAlmanacPages(root);
    makeShooters(root);
    makeZombies(root);
    makeItems(root);
    sounds.join();
    if (argc == 4) {
        makeSheets(root, argv[3]);
    }
    return 0;
}
