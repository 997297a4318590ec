// fuzz_support.h -- what the fuzz targets share: a private scratch folder to
// work in, quiet game messages, and checks of their properties.
#pragma once

#include "files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdio_ext.h>
#include <string>
#include <unistd.h>

namespace fuzz {

// The folder each run works in: made once (in memory when /dev/shm exists,
// since a save flushes every file) and removed at exit. The game's own
// messages on stderr are buffered and dropped by quiet(), so thousands of
// runs a second do not flood the log; the sanitizers and libFuzzer write
// straight to the descriptor or flush at once, so nothing of theirs is lost.
inline const std::string& scratchFolder() {
    // Never destroyed: the removal at exit still needs the name.
    static const std::string* const folder = [] {
        std::string pattern =
            std::filesystem::exists("/dev/shm")
                ? std::string("/dev/shm/tolvane-fuzz-XXXXXX")
                : (std::filesystem::temp_directory_path() / "tolvane-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("scratch folder");
            std::abort();
        }
        static char buffer[1 << 17];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
        return new std::string(pattern);
    }();
    return *folder;
}

// Works inside the scratch folder while it lives: the game names its files
// relative to the working folder, while libFuzzer's own paths (corpus,
// artifacts) must keep meaning what they meant.
class InScratchFolder {
public:
    InScratchFolder() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (previous_ < 0 || chdir(scratchFolder().c_str()) != 0) {
            std::perror("scratch folder");
            std::abort();
        }
    }
    ~InScratchFolder() {
        if (fchdir(previous_) != 0) {
            std::abort();
        }
        close(previous_);
    }
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;

private:
    int previous_;
};

// Drops what the game wrote on stderr since the last call.
inline void quiet() {
    __fpurge(stderr);
}

// Empties the scratch folder.
inline void clearFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(entry.path());
    }
}

// Every message for the player must be valid UTF-8: the notice shows it.
inline bool validUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Stops the run with a message when a property does not hold; libFuzzer
// keeps the input that did it.
inline void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::fflush(stderr);
        std::abort();
    }
}

} // namespace fuzz
