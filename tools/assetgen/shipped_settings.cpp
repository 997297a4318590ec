// shipped_settings.cpp -- the shipped Config.ini, read with the game's own
// reader, for the generator and the mock-ups alike.
#include "assetgen.h"

#include "config/config.h"
#include "world/world.h"

#include <filesystem>
#include <string>

// The reader opens "Config.ini" in the working directory, so the run steps
// into the shipped file's folder for the read and back out. A shipped file the game would complain
// about is a broken build, not a reason to quote the reader's fallback numbers.
void readShippedSettings(const std::string& shippedFolder) {
    const std::filesystem::path folder = shippedFolder;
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
