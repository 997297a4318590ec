// main.cpp -- tolvane-assetgen RESOURCE_DIR [--manual DIR] [--icons DIR] [--sheets DIR]
//
// Writes the whole RESOURCE tree: the same inputs give the same bytes. With
// --manual it also writes the game's manual, with --icons the desktop icons,
// with --sheets the contact sheet and the mock-ups, each into its DIR.
#include "assetgen.h"

#include "config/config.h"
#include "world/world.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// The settings the game ships with, read by the game's own reader into the
// world's settings and start values, where the almanac's numbers and the
// mock-ups' HUD read them. The reader opens "Config.ini" in the working
// directory, so the run steps into the shipped file's folder for the read and
// back out. A shipped file the game would complain about is a broken build,
// not a reason to quote the reader's fallback numbers.
void readShippedSettings(const std::filesystem::path& folder) {
    clearWorld();
    std::error_code error;
    const std::filesystem::path back = std::filesystem::current_path(error);
    if (!error) {
        std::filesystem::current_path(folder, error);
    }
    if (error) {
        giveUp("cannot read the shipped settings in %s: %s", folder.c_str(),
               error.message().c_str());
    }
    readSettings();
    std::filesystem::current_path(back, error);
    if (error) {
        giveUp("cannot return to %s: %s", back.c_str(), error.message().c_str());
    }
    // The reader has printed each problem on stderr as it found it.
    if (!takeSettingsProblems().empty()) {
        giveUp("the shipped settings %s are not usable (see above)",
               (folder / "Config.ini").c_str());
    }
}

// The outputs beside the RESOURCE tree, each asked for by an option.
struct Outputs {
    std::string Manual; // --manual DIR: the manual's page
    std::string Icons;  // --icons DIR: the desktop icons
    std::string Sheets; // --sheets DIR: the contact sheet and the mock-ups
};

bool readOptions(int argc, char** argv, Outputs& out) {
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc) {
            return false;
        }
        const std::string option = argv[i];
        std::string* target = option == "--manual"   ? &out.Manual
                              : option == "--icons"  ? &out.Icons
                              : option == "--sheets" ? &out.Sheets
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
        std::fprintf(stderr, "usage: tolvane-assetgen RESOURCE_DIR [--manual DIR] [--icons DIR] "
                             "[--sheets DIR]\n");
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
    if (!outputs.Sheets.empty()) {
        makeSheets(root, outputs.Sheets);
    }
    return 0;
}
