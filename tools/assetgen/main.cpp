// main.cpp -- tolvane-assetgen RESOURCE_DIR [--manual DIR] [--icons DIR]
//
// Writes the whole RESOURCE tree: the same inputs give the same bytes. With
// --manual it also writes the game's manual, with --icons the desktop icons,
// each into its DIR. The contact sheet and the mock-ups are tolvane-sheets'.
#include "assetgen.h"

#include "world/world.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// The outputs beside the RESOURCE tree, each asked for by an option.
struct Outputs {
    std::string Manual; // --manual DIR: the manual's page
    std::string Icons;  // --icons DIR: the desktop icons
};

bool readOptions(int argc, char** argv, Outputs& out) {
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc) {
            return false;
        }
        const std::string option = argv[i];
        std::string* target = option == "--manual"  ? &out.Manual
                              : option == "--icons" ? &out.Icons
                                                    : nullptr;
        if (target == nullptr || !target->empty()) {
            return false;
        }
        *target = argv[i + 1];
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Outputs outputs;
    if (argc < 2 || !readOptions(argc, argv, outputs)) {
        std::fprintf(stderr, "usage: tolvane-assetgen RESOURCE_DIR [--manual DIR] [--icons DIR]\n");
        return 2;
    }
    const std::string root = argv[1];
    readShippedSettings(TOLVANE_SHIPPED_SETTINGS_DIR);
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
    // The same pictures with their words in each other language, beside the
    // Chinese ones.
    for (int language = 1; language < LanguageCount; ++language) {
        PlayerLanguage = static_cast<Language>(language);
        const std::string own = root + "/lang/" + languageCode(PlayerLanguage);
        makeWordedBackgrounds(own);
        makeAlmanacPages(own);
        makeUpgradeCards(own);
    }
    PlayerLanguage = Language::Chinese;
    if (!outputs.Icons.empty()) {
        makeIcons(outputs.Icons);
    }
    // The manual links the pictures, which are all drawn by now.
    if (!outputs.Manual.empty()) {
        makeManual(root, outputs.Manual);
    }
    sounds.join();
    return 0;
}
