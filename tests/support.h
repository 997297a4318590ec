// support.h -- what the tests share: a scratch folder, a fresh game, the
// player's mouse and a saved game.
#pragma once

#include "headless_input.h"
#include "platform.h"

#include "config/config.h"
#include "kit/headless.h"
#include "shell/shell.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef TOLVANE_GAME_DIR // only the test programs built beside the game folder know it
// Links the game folder's generated RESOURCE tree into the current (scratch)
// folder, as a started game finds it; false when the build made no pictures,
// for the caller to skip.
inline bool linkGameResources() {
    const std::filesystem::path resource = std::filesystem::path(TOLVANE_GAME_DIR) / "RESOURCE";
    if (!std::filesystem::exists(resource)) {
        return false;
    }
    linkFolder(resource, "RESOURCE");
    return true;
}
#endif

// Runs a test inside a new empty folder of its own, so that the files it
// reads and writes (Config.ini, User_*.ini) never touch another test's.
class ScratchFolder {
public:
    ScratchFolder() : previous_(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        std::random_device seed;
        std::mt19937_64 random(seed());
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("tolvane-" + std::to_string(random() % 1000000000));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
            }
        }
        if (path_.empty()) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        // Other users may look in: some checks run as an unprivileged user.
        fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        fs::current_path(path_);
    }
    ~ScratchFolder() {
        namespace fs = std::filesystem;
        fs::current_path(previous_);
        std::error_code ignored;
        // Folders a test locked must open again before they can be removed.
        for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
            if (entry.is_directory(ignored)) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Copies the shipped settings into the current folder, over any there: the
// old file is removed first, since mingw's library refuses to copy over one
// whatever the options say.
inline void installShippedConfig() {
    std::filesystem::remove("Config.ini");
    std::filesystem::copy_file(std::filesystem::path(TOLVANE_SOURCE_DIR) / "game" / "Config.ini",
                               "Config.ini");
}

// The kit as a new process has it, with a 1000 x 700 window and an empty log;
// the world is left as it is.
inline void freshKit() {
    headlessReset();
    kitCreateWindow(1000, 700);
    headlessClearLog();
}

// The five values a save holds, in the order the menu's save writes them.
struct SavedSet {
    int32_t Sun, KillNumber, PeaClass, CherryBombCount, Life;
};

// The set as five progress files in the current folder, as a save leaves
// them; true when every file was written.
inline bool writeSavedSet(const SavedSet& set) {
    return writeValueFile("User_Sun.ini", set.Sun) &&
           writeValueFile("User_KillNumber.ini", set.KillNumber) &&
           writeValueFile("User_PeaClass.ini", set.PeaClass) &&
           writeValueFile("User_CherryBomb.ini", set.CherryBombCount) &&
           writeValueFile("User_Life.ini", set.Life);
}

// The set as the running game's values, which a save writes.
inline void setLiveSet(const SavedSet& set) {
    Sun = set.Sun;
    KillNumber = set.KillNumber;
    PeaClass = set.PeaClass;
    CherryBombCount = set.CherryBombCount;
    Life = set.Life;
}

// A fixture for routines of the game: a scratch folder with the shipped
// settings, a fresh world as a new process has it, and an empty 1000 x 700
// window on the headless kit with an empty log.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        installShippedConfig();
        headlessReset();
        resetWorld();
        freshKit();
    }
    ScratchFolder folder_;
};

// Runs a routine that may never return until the script ends it; returns
// the exit code it ended with, or -1 when the script ran out first.
template <typename Routine> int runUntilStopped(Routine routine) {
    try {
        routine();
    } catch (const KitExited& exited) {
        return exited.Code;
    } catch (const KitScriptEnded&) {
        return -1;
    }
    ADD_FAILURE() << "the routine returned";
    return -2;
}
