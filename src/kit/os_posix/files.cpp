// files.cpp -- the file calls of the settings and saves on Linux and other
// POSIX systems.
#include "../files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isSmallFile(const struct stat& info, int64_t largest) {
    return S_ISREG(info.st_mode) && info.st_size <= largest;
}

int descriptor(KitFile file) {
    return static_cast<int>(file.Handle);
}

} // namespace

bool kitReadSmallFile(const char* path, bool forWriting, int64_t largest, std::string* content) {
    content->clear();
    // Looking first keeps the game from even opening a pipe or a device,
    // which can block or have effects of its own; the check on the opened
    // file catches a swap in between.
    struct stat info {};
    if (stat(path, &info) != 0 || !isSmallFile(info, largest)) {
        return false;
    }
    const int fd = open(path, (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = fstat(fd, &info) == 0 && isSmallFile(info, largest);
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
        const size_t room = static_cast<size_t>(largest) - content->size();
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

int kitCreateTemporary(const std::string& pattern, std::string* name, KitFile* file) {
    std::string filled = pattern;
    const int fd = mkostemp(filled.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // mkstemp makes the file private to its owner; a save should carry the
    // permissions any other file the player creates would have.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) {
        const int error = errno;
        close(fd);
        unlink(filled.c_str());
        return error;
    }
    *name = filled;
    file->Handle = fd;
    return 0;
}

int kitWriteFile(KitFile file, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor(file), text, size);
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

int kitFlushFile(KitFile file) {
    return fsync(descriptor(file)) == 0 ? 0 : errno;
}

int kitCloseFile(KitFile file) {
    return close(descriptor(file)) == 0 ? 0 : errno;
}

int kitReplaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int kitRemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0 ? 0 : errno;
}

void kitFlushFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool kitIsDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}
