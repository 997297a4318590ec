// main.cpp -- tolvane-assetgen RESOURCE_DIR [--sheets OUT_DIR]
//
// Writes the whole RESOURCE tree: the same inputs give the same bytes. With
// --sheets it also writes the contact sheet and the mock-ups into OUT_DIR.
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--sheets") == 0)) {
        std::fprintf(stderr, "usage: tolvane-assetgen RESOURCE_DIR [--sheets OUT_DIR]\n");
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
    sounds.join();
    if (argc == 4) {
        makeSheets(root, argv[3]);
    }
    return 0;
}
