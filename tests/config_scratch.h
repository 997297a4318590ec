// config_scratch.h -- a scratch folder per test for the tests of the game's
// files, so that nothing they write reaches another test or the game folder.
#pragma once

#include "files.h"
#include "platform.h"
#include "support.h"

#include "config/config.h"
#include "kit/headless.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// Makes a file read-only for everyone (on Windows, its read-only attribute).
inline void makeReadOnly(const char* path) {
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A folder read-only for everyone, and writable again by its owner (which
// stops writing into it only where readOnlyFoldersHold).
inline void lockFolder(const char* path) {
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
}
inline void unlockFolder(const char* path) {
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

class ConfigScratch : public ::testing::Test {
protected:
    void SetUp() override {
        headlessReset();
        clearWorld();
        takeSettingsProblems();
        takeProgressProblems();
    }

    // The names in the scratch folder, sorted, to see what a routine left.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder Scratch;
    const std::filesystem::path& Folder = Scratch.path();
};
