// progress_save.cpp -- saving the five progress files as one set, and
// finishing at start-up a save that was cut short.
//
// The five files are replaced one after another, and a process can die
// between any two replacements. The journal makes the set whole: once it is in
// place the new set counts as saved, and a start that finds it writes the set
// again before anything reads the files. Before it is in place nothing the
// player sees has changed.
#include "config.h"
#include "file_steps.h"
#include "progress_files.h"

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* JournalHeading = "Tolvane-Ultimate progress";
constexpr const char* JournalEnd = "end";

// Removes what an interrupted save or recovery left behind: the hidden
// temporaries of the five files and of the journal. Only names that
// writeTemporary makes are touched, and only regular files.
void removeLeftoverTemporaries() {
    std::error_code error;
    std::vector<std::string> leftovers;
    for (fs::directory_iterator entry(".", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        bool ours = isTemporaryOf(name, JournalPath);
        for (const ProgressFile& file : ProgressFiles) {
            ours = ours || isTemporaryOf(name, file.Path);
        }
        std::error_code ignored;
        if (ours && entry->is_regular_file(ignored) && !entry->is_symlink(ignored)) {
            leftovers.push_back(name);
        }
    }
    for (const std::string& name : leftovers) {
        removeStep(name);
    }
    if (!leftovers.empty()) {
        syncFolderStep(JournalPath);
    }
}

std::string failureText(const std::string& what, int error) {
    return sayf("%s（%s）", {what, describeError(error)});
}

// Before the journal is in place nothing has changed.
std::string keptText(const std::string& what, int error) {
    return sayf("无法写入 %s，五个存档文件都保留了原来的内容", {failureText(what, error)});
}

} // namespace

std::string journalText(const int32_t (&values)[ProgressFileCount]) {
    std::string text = std::string(JournalHeading) + "\n";
    for (int index : SaveOrder) {
        text += std::string(ProgressFiles[index].Path) + " " + std::to_string(values[index]) + "\n";
    }
    return text + JournalEnd + "\n";
}

bool readJournal(bool* whole, int32_t (&values)[ProgressFileCount]) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(JournalPath, error))) {
        return false;
    }
    *whole = false;
    std::string content;
    if (!readValueFileWhole(JournalPath, O_RDONLY, &content)) {
        return true;
    }
    // Read each value where its line should be, then demand that the whole
    // text is exactly what those values make: anything cut short, added or
    // changed fails.
    size_t at = content.find('\n');
    for (int index : SaveOrder) {
        if (at == std::string::npos) {
            return true;
        }
        const std::string prefix = std::string(ProgressFiles[index].Path) + " ";
        const size_t end = content.find('\n', at + 1);
        const std::string line =
            content.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        if (line.compare(0, prefix.size(), prefix) != 0 ||
            !convertLineToInt(line.substr(prefix.size()), &values[index])) {
            return true;
        }
        at = end;
    }
    *whole = journalText(values) == content;
    return true;
}

bool saveProgress(std::string* failure) {
    int32_t values[ProgressFileCount];
    for (int i = 0; i < ProgressFileCount; ++i) {
        values[i] = *ProgressFiles[i].Live;
    }

    // A folder in a file's place could not be replaced once the journal is
    // in place; it is better found before anything changes.
    for (int index : SaveOrder) {
        std::error_code error;
        if (fs::is_directory(fs::symlink_status(ProgressFiles[index].Path, error))) {
            *failure = keptText(ProgressFiles[index].Path, EISDIR);
            return false;
        }
    }

    // 1. The five new contents, each in a temporary beside its file.
    std::string temporaries[ProgressFileCount];
    auto dropTemporaries = [&temporaries] {
        for (const std::string& temporary : temporaries) {
            if (!temporary.empty()) {
                removeStep(temporary);
            }
        }
    };
    for (int index : SaveOrder) {
        const ProgressFile& file = ProgressFiles[index];
        const int error =
            writeTemporary(file.Path, std::to_string(values[index]), &temporaries[index]);
        if (error != 0) {
            dropTemporaries();
            *failure = keptText(file.Path, error);
            return false;
        }
    }

    // 2. The journal: once its rename is on disk, the new set is saved.
    std::string journalTemporary;
    int error = writeTemporary(JournalPath, journalText(values), &journalTemporary);
    if (error == 0) {
        error = renameStep(journalTemporary, JournalPath);
        if (error != 0) {
            removeStep(journalTemporary);
        }
    }
    if (error != 0) {
        dropTemporaries();
        *failure = keptText(JournalPath, error);
        return false;
    }
    syncFolderStep(JournalPath);

    // 3. The five replacements. One that fails leaves the journal for the
    // next start; the others go on, so that as much as possible is in place.
    std::string unfinished;
    for (int index : SaveOrder) {
        const ProgressFile& file = ProgressFiles[index];
        error = renameStep(temporaries[index], file.Path);
        if (error != 0) {
            unfinished += unfinished.empty() ? "" : say("、");
            unfinished += failureText(file.Path, error);
        }
    }
    syncFolderStep(JournalPath);
    if (!unfinished.empty()) {
        *failure =
            sayf("无法替换 %s。存档已记在 %s 中，下次启动游戏时会补完", {unfinished, JournalPath});
        return false;
    }

    // 4. Done: the journal goes. If it cannot, the next start writes the same
    // set again, which changes nothing.
    removeStep(JournalPath);
    syncFolderStep(JournalPath);
    return true;
}

void recoverProgressSave() {
    bool whole = false;
    int32_t values[ProgressFileCount] = {};
    if (readJournal(&whole, values)) {
        std::error_code error;
        const bool regular = fs::is_regular_file(fs::status(JournalPath, error));
        if (whole) {
            std::vector<std::string> failed;
            for (int index : SaveOrder) {
                if (!writeValueFile(ProgressFiles[index].Path, values[index])) {
                    failed.push_back(ProgressFiles[index].Path);
                }
            }
            if (failed.empty()) {
                removeStep(JournalPath);
                syncFolderStep(JournalPath);
            } else {
                recordProblem(progressProblems(), [failed] {
                    std::string names;
                    for (const std::string& name : failed) {
                        names += (names.empty() ? "" : say("、")) + name;
                    }
                    return sayf("上次被中断的存档还没有补完：无法写入 %s。在此之前游戏读取 %s "
                                "中记下的存档。",
                                {names, JournalPath});
                });
            }
        } else if (regular) {
            // Not one of ours, or changed since: it describes no save, and the
            // files hold the set they held before.
            removeStep(JournalPath);
            recordProblem(progressProblems(), [] {
                return sayf("%s 已损坏，已将其删除；存档文件保持原样。", {JournalPath});
            });
        } else {
            const char* reason = unopenableReason(JournalPath);
            recordProblem(progressProblems(), [reason] {
                return sayf("%s %s，存档时需要这个名字，请将它移走。",
                            {JournalPath, sayUnopenable(reason)});
            });
        }
    }
    removeLeftoverTemporaries();
}
