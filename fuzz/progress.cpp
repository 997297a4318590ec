// progress.cpp -- fuzz target: the progress load (with the recovery at
// start-up that may run before it) over arbitrary progress files and journal.
//
// The input's first two bytes say which of the five files and the journal
// are missing and which one is a folder; the rest is split at 0xFF bytes into
// their contents. Afterwards: a whole journal has been carried out and a
// broken one changed nothing, no temporary is left, the load prompt never
// takes a Life below 1 or a class the shooter does not have, every message is
// valid UTF-8, and a save of any values reads back the same.
#include "fuzz_support.h"

#include "config/config.h"
#include "world/world.h"

#include <sys/stat.h>
#include <vector>

namespace {

// In the order of the input's parts; the journal last.
const char* const Paths[] = {"User_Sun.ini",        "User_KillNumber.ini", "User_PeaClass.ini",
                             "User_CherryBomb.ini", "User_Life.ini",       "User_Progress.journal"};
int32_t* const Live[] = {&Sun, &KillNumber, &PeaClass, &CherryBombCount, &Life};
int32_t* const Saved[] = {&SavedSun, &SavedKillNumber, &SavedPeaClass, &SavedCherryBombCount,
                          &SavedLife};

std::vector<std::string> snapshot() {
    std::vector<std::string> contents;
    for (int i = 0; i < 5; ++i) {
        struct stat info {};
        contents.push_back(lstat(Paths[i], &info) != 0 ? "(missing)"
                           : S_ISREG(info.st_mode)     ? readFile(Paths[i])
                                                       : "(other)");
    }
    return contents;
}

bool onlyOurFilesLeft() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        bool ours = false;
        for (const char* path : Paths) {
            ours = ours || name == path;
        }
        if (!ours) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InScratchFolder inScratch;
    if (size < 2) {
        return 0;
    }
    fuzz::clearFolder();
    // Byte 0: bit i set, Paths[i] is missing. Byte 1 modulo 8: the index of
    // a path that is a folder, when below 6.
    const uint8_t missing = data[0];
    const int folder = data[1] % 8;
    std::vector<std::string> parts(1);
    for (size_t i = 2; i < size; ++i) {
        if (data[i] == 0xFF && parts.size() < 6) {
            parts.emplace_back();
        } else {
            parts.back().push_back(static_cast<char>(data[i]));
        }
    }
    parts.resize(6);
    for (int i = 0; i < 6; ++i) {
        if (i == folder) {
            std::filesystem::create_directory(Paths[i]);
        } else if (!(missing & (1 << i))) {
            writeFile(Paths[i], parts[static_cast<size_t>(i)]);
        }
    }
    const bool journal = std::filesystem::is_regular_file(Paths[5]);
    const std::vector<std::string> before = snapshot();

    recoverProgressSave();
    const std::vector<std::string> recovered = snapshot();
    fuzz::check(onlyOurFilesLeft(), "the recovery leaves no temporary");
    if (journal && !std::filesystem::exists(Paths[5])) {
        // Carried out, or found broken and removed: the files hold the
        // journal's values, or stayed exactly as they were.
        bool carriedOut = true;
        for (int i = 0; i < 5; ++i) {
            const std::string line =
                std::string(Paths[i]) + " " + recovered[static_cast<size_t>(i)] + "\n";
            carriedOut = carriedOut && parts[5].find(line) != std::string::npos;
        }
        fuzz::check(carriedOut || recovered == before,
                    "a journal is carried out whole or not at all");
    }

    Sun = 200, KillNumber = 0, PeaClass = 0, CherryBombCount = 0, Life = 5;
    loadProgress();
    takeOverSavedProgress();
    for (const std::string& problem : takeProgressProblems()) {
        fuzz::check(fuzz::validUtf8(problem), "a message is valid UTF-8");
        fuzz::check(problem.find(".ini") != std::string::npos ||
                        problem.find(".journal") != std::string::npos,
                    "a message names its file");
    }
    fuzz::quiet();
    fuzz::check(Life >= 1, "the load prompt never takes a Life below 1");
    fuzz::check(PeaClass >= 0 && PeaClass <= 3, "the shooter keeps a class it has");

    // Any values save and read back as they were (a Life below 1 and a Sun
    // below 0 are no saved values, and the class is taken only when the
    // shooter has it).
    int32_t values[5];
    for (int i = 0; i < 5; ++i) {
        int32_t value = 0;
        for (size_t k = 0; k < 4 && 4 * i + k < parts[0].size(); ++k) {
            value = static_cast<int32_t>(static_cast<uint32_t>(value) << 8 |
                                         static_cast<uint8_t>(parts[0][4 * i + k]));
        }
        values[i] = *Live[i] = value;
    }
    const std::vector<std::string> beforeSave = snapshot();
    std::string failure;
    const bool saved = saveProgress(&failure);
    fuzz::quiet();
    fuzz::check(saved == (folder > 5), "a save fails exactly when a folder is in a file's way");
    fuzz::check(onlyOurFilesLeft(), "a save leaves no temporary");
    if (!saved) {
        fuzz::check(snapshot() == beforeSave, "a failed save changes no file");
        fuzz::check(fuzz::validUtf8(failure), "the failure is valid UTF-8");
        return 0;
    }
    loadProgress();
    takeProgressProblems();
    fuzz::quiet();
    for (int i = 0; i < 5; ++i) {
        const bool noValue =
            (Saved[i] == &SavedLife && values[i] < 1) || (Saved[i] == &SavedSun && values[i] < 0);
        fuzz::check(*Saved[i] == (noValue ? 0 : values[i]), "a save reads back as it was");
    }
    return 0;
}
