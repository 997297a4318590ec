// file_steps.cpp -- reading value files safely, and the counted steps of a
// durable write.
#include "file_steps.h"
#include "config.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileStepPlan FileSteps;

namespace {

// Counts the step, and carries out the test plan's fate for it: 0 to go on,
// the error number to fail with, or the end of the process, as a kill at
// that instant would leave things.
int takeStep(const std::string& what) {
    if (FileSteps.Trail != nullptr) {
        FileSteps.Trail->push_back(what);
    }
    const int32_t step = ++FileSteps.Taken;
    if (FileSteps.FailAt == 0 || step != FileSteps.FailAt) {
        return 0;
    }
    if (FileSteps.EndProcess) {
        _exit(FileStepPlan::EndedExitCode);
    }
    return FileSteps.Error;
}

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

// The folder part of a path with its slash ("saves/"), empty for a bare name.
std::string folderPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string namePart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

std::string describeUnopenable(const char* path) {
    struct stat info {};
    if (stat(path, &info) != 0) {
        return lstat(path, &info) == 0 ? "是一个指向不存在之处的链接" : "不存在";
    }
    if (S_ISDIR(info.st_mode)) {
        return "是一个文件夹，不是文件";
    }
    if (!S_ISREG(info.st_mode)) {
        return "不是普通文件（可能是管道或设备）";
    }
    if (info.st_size > LargestValueFile) {
        return "太大（超过 " + std::to_string(LargestValueFile / 1024) + " KiB）";
    }
    return "无法以读写方式打开（是否为只读文件？）";
}

int writeTemporary(const std::string& target, const std::string& content, std::string* temporary) {
    // The temporary sits next to the target so that the rename stays on one
    // file system and is atomic; the leading dot keeps it out of sight.
    if (namePart(target).empty()) {
        return EINVAL;
    }
    std::string name = folderPrefix(target) + "." + namePart(target) + ".XXXXXX";
    const std::string shown = "temporary of " + target;
    if (const int error = takeStep("create " + shown)) {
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
    if (error == 0 && (error = takeStep("write " + shown)) == 0) {
        error = writeAll(fd, content.data(), content.size());
    }
    if (error == 0 && (error = takeStep("flush " + shown)) == 0) {
        error = fsync(fd) == 0 ? 0 : errno;
    }
    // A full disk may only show itself when the file is closed.
    const int closeError = takeStep("close " + shown);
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
    const std::string shownFrom = isTemporaryOf(namePart(from), to) ? "temporary of " + to : from;
    if (const int error = takeStep("rename " + shownFrom + " to " + to)) {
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
    const std::string folder = folderPrefix(path);
    if (takeStep("flush folder " + (folder.empty() ? std::string(".") : folder)) != 0) {
        return;
    }
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool isTemporaryOf(const std::string& name, const std::string& target) {
    const std::string prefix = "." + namePart(target) + ".";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

std::string describeError(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "磁盘空间不足";
    case EFBIG:
        return "超出了允许的文件大小";
    case EACCES:
    case EPERM:
        return "没有写入权限";
    case EROFS:
        return "所在的文件系统是只读的";
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        return "同名的文件夹挡住了它";
    case ENOENT:
    case ENOTDIR:
        return "所在的文件夹不存在";
    case EIO:
        return "磁盘读写出错";
    default:
        return std::string("系统错误：") + std::strerror(error);
    }
}

bool writeValueFile(const char* path, int32_t value) {
    const std::string target = path;
    std::string temporary;
    if (writeTemporary(target, std::to_string(value), &temporary) != 0) {
        return false;
    }
    if (renameStep(temporary, target) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on disk. The new
    // value is in place either way, so a folder that cannot be flushed does
    // not make the write a failure.
    syncFolderStep(target);
    return true;
}
