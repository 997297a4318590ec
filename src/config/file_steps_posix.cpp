// file_steps_posix.cpp -- the file steps on Linux and other POSIX systems.
#include "config.h"
#include "file_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isValueFile(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_size <= LargestValueFile;
}

// Writes all of text to fd, riding out short writes and interruptions.
int writeAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, text, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        text += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}

} // namespace

bool readValueFileWhole(const char* path, int flags, std::string* content) {
    content->clear();
    // Looking first keeps the game from even opening a pipe or a device,
    // which can block or have effects of its own; the check on the opened
    // file catches a swap in between.
    struct stat info {};
    if (stat(path, &info) != 0 || !isValueFile(info)) {
        return false;
    }
    const int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = fstat(fd, &info) == 0 && isValueFile(info);
    // The file may grow while it is read: the bound holds for the reading too.
    char buffer[4096];
    while (ok) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        const size_t room = static_cast<size_t>(LargestValueFile) - content->size();
        content->append(buffer, std::min(static_cast<size_t>(got), room));
        if (static_cast<size_t>(got) > room) {
            ok = false;
        }
    }
    close(fd);
    if (!ok) {
        content->clear();
    }
    return ok;
}

int writeTemporary(const std::string& target, const std::string& content, std::string* temporary) {
    // The temporary sits next to the target so that the rename stays on one
    // file system and is atomic; the leading dot keeps it out of sight.
    if (temporaryPattern(target).empty()) {
        return EINVAL;
    }
    std::string name = temporaryPattern(target);
    if (const int error = takeStep(temporaryTrail("create", target))) {
        return error;
    }
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // mkstemp makes the file private to its owner; a save should carry the
    // permissions any other file the player creates would have.
    const mode_t mask = umask(0);
    umask(mask);
    int error = fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    if (error == 0 && (error = takeStep(temporaryTrail("write", target))) == 0) {
        error = writeAll(fd, content.data(), content.size());
    }
    if (error == 0 && (error = takeStep(temporaryTrail("flush", target))) == 0) {
        error = fsync(fd) == 0 ? 0 : errno;
    }
    // A full disk may only show itself when the file is closed.
    const int closeError = takeStep(temporaryTrail("close", target));
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    error = error != 0 ? error : closeError;
    if (error != 0) {
        unlink(name.c_str());
        return error;
    }
    *temporary = name;
    return 0;
}

int renameStep(const std::string& from, const std::string& to) {
    if (const int error = takeStep(renameTrail(from, to))) {
        return error;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int removeStep(const std::string& path) {
    if (const int error = takeStep("remove " + path)) {
        return error;
    }
    return unlink(path.c_str()) == 0 ? 0 : errno;
}

void syncFolderStep(const std::string& path) {
    if (takeStep(folderTrail(path)) != 0) {
        return;
    }
    const std::string folder = folderOf(path);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool isDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}
