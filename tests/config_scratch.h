// config_scratch.h -- a scratch folder per test for the tests of the game's
// files, so that nothing they write reaches another test or the game folder.
#pragma once

#include "files.h"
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
#include <sys/stat.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

// Runs check in a child process, as a user without the right to override
// file permissions when unprivileged is set (which is what a read-only
// file or folder means to a player; tests run as root in CI, where
// permissions alone would not stop anything). Limits the check sets on
// its process stay there. True when check returned true.
inline bool runInChild(const std::function<bool()>& check, bool unprivileged) {
    pid_t child = fork();
    if (child == 0) {
        const bool dropped =
            !unprivileged || geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

inline bool runUnprivileged(const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    return runInChild(check, true);
}
// A test that may hang on a regression (a pipe that blocks) ends instead.
inline void watchdog(unsigned seconds) {
    alarm(seconds);
}
#else
// On Windows a read-only file stops its owner too.
inline bool runUnprivileged(const std::function<bool()>& check) {
    return check();
}

// CTest's timeout stands in for the alarm.
inline void watchdog(unsigned /*seconds*/) {}
#endif

// Makes a file read-only for everyone (on Windows, its read-only attribute).
inline void makeReadOnly(const char* path) {
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Whether a read-only file keeps even its owner from writing it, as the tests
// of read-only files need. Windows does; Wine run as root does not, since its
// files are the Unix files beneath, which root may always write. POSIX
// systems give up root's rights first (runUnprivileged).
inline bool readOnlyHolds([[maybe_unused]] const char* path) {
#ifdef _WIN32
    std::ofstream probe(path, std::ios::app);
    return !probe.is_open();
#else
    return true;
#endif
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
