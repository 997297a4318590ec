// file_steps.cpp -- what the file steps of every system share: the counting
// of the steps, the temporaries' names, the reasons in words, and the durable
// write of one value file built from the steps, and the steps themselves,
// each counted and then done by the system's own call.
#include "file_steps.h"
#include "config.h"

#include "kit/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>

FileStepPlan FileSteps;

namespace {

// The folder part of a path with its slash ("saves/"), empty for a bare name.
std::string folderPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string namePart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Counts one step and carries out the test plan's fate for it (FileSteps): 0
// to go on, the error number to fail with, or the end of the process, as a
// kill at that instant would leave things. what says what the step is about
// to do, for the plan's trail.
int takeStep(const std::string& what) {
    if (FileSteps.Trail != nullptr) {
        FileSteps.Trail->push_back(what);
    }
    const int32_t step = ++FileSteps.Taken;
    if (FileSteps.FailAt == 0 || step != FileSteps.FailAt) {
        return 0;
    }
    if (FileSteps.EndProcess) {
        // As a kill at that instant would leave things: no destructor, no
        // flush of anything the process still holds.
        std::_Exit(FileStepPlan::EndedExitCode);
    }
    return FileSteps.Error;
}

// What each step says in the plan's trail, alike on every system: "write
// temporary of User_Sun.ini", "rename temporary of User_Sun.ini to
// User_Sun.ini", "remove User_Progress.journal", "flush folder .".
std::string temporaryTrail(const char* action, const std::string& target) {
    return std::string(action) + " temporary of " + target;
}

std::string renameTrail(const std::string& from, const std::string& to) {
    const bool temporary = isTemporaryOf(namePart(from), to);
    return "rename " + (temporary ? "temporary of " + to : from) + " to " + to;
}

std::string folderTrail(const std::string& path) {
    const std::string folder = folderPrefix(path);
    return "flush folder " + (folder.empty() ? std::string(".") : folder);
}

// ".NAME.XXXXXX" beside target, the X's for the system to fill in; empty when
// target names no file.
std::string temporaryPattern(const std::string& target) {
    if (namePart(target).empty()) {
        return "";
    }
    return folderPrefix(target) + "." + namePart(target) + ".XXXXXX";
}

} // namespace

const char* unopenableReason(const char* path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        return fs::exists(fs::symlink_status(path, error)) ? sayLater("是一个指向不存在之处的链接")
                                                           : sayLater("不存在");
    }
    if (fs::is_directory(status)) {
        return sayLater("是一个文件夹，不是文件");
    }
    if (!fs::is_regular_file(status)) {
        return sayLater("不是普通文件（可能是管道或设备）");
    }
    const uintmax_t size = fs::file_size(path, error);
    if (!error && size > static_cast<uintmax_t>(LargestValueFile)) {
        return sayLater("太大（超过 %d KiB）");
    }
    return sayLater("无法以读写方式打开（是否为只读文件？）");
}

std::string sayUnopenable(const char* reason) {
    return sayf(reason, {std::to_string(LargestValueFile / 1024)});
}

std::string describeUnopenable(const char* path) {
    return sayUnopenable(unopenableReason(path));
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
    if (kitIsDiskFull(error)) {
        return say("磁盘空间不足");
    }
    switch (error) {
    case EFBIG:
        return say("超出了允许的文件大小");
    case EACCES:
    case EPERM:
        return say("没有写入权限");
    case EROFS:
        return say("所在的文件系统是只读的");
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        return say("同名的文件夹挡住了它");
    case ENOENT:
    case ENOTDIR:
        return say("所在的文件夹不存在");
    case EIO:
        return say("磁盘读写出错");
    default:
        return sayf("系统错误：%s", {std::strerror(error)});
    }
}

int replaceFileWhole(const std::string& target, const std::string& content) {
    std::string temporary;
    if (const int error = writeTemporary(target, content, &temporary); error != 0) {
        return error;
    }
    if (const int error = renameStep(temporary, target); error != 0) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error;
    }
    // The rename is only durable once the folder's entry is on disk. The new
    // content is in place either way, so a folder that cannot be flushed does
    // not make the write a failure.
    syncFolderStep(target);
    return 0;
}

bool writeValueFile(const char* path, int32_t value) {
    return replaceFileWhole(path, std::to_string(value)) == 0;
}

bool readValueFileWhole(const char* path, int flags, std::string* content) {
    const bool forWriting = (flags & (O_RDONLY | O_WRONLY | O_RDWR)) == O_RDWR;
    return kitReadSmallFile(path, forWriting, LargestValueFile, content);
}

int writeTemporary(const std::string& target, const std::string& content, std::string* temporary) {
    // The temporary sits next to the target so that the rename stays on one
    // file system and is atomic; the leading dot keeps it out of sight.
    const std::string pattern = temporaryPattern(target);
    if (pattern.empty()) {
        return EINVAL;
    }
    if (const int error = takeStep(temporaryTrail("create", target))) {
        return error;
    }
    std::string name;
    KitFile file;
    if (const int error = kitCreateTemporary(pattern, &name, &file)) {
        return error;
    }
    int error = takeStep(temporaryTrail("write", target));
    if (error == 0) {
        error = kitWriteFile(file, content.data(), content.size());
    }
    if (error == 0 && (error = takeStep(temporaryTrail("flush", target))) == 0) {
        error = kitFlushFile(file);
    }
    // A full disk may only show itself when the file is closed.
    const int closeError = takeStep(temporaryTrail("close", target));
    const int closed = kitCloseFile(file);
    error = error != 0 ? error : closed != 0 ? closed : closeError;
    if (error != 0) {
        kitRemoveFile(name);
        return error;
    }
    *temporary = name;
    return 0;
}

int renameStep(const std::string& from, const std::string& to) {
    if (const int error = takeStep(renameTrail(from, to))) {
        return error;
    }
    return kitReplaceFile(from, to);
}

int removeStep(const std::string& path) {
    if (const int error = takeStep("remove " + path)) {
        return error;
    }
    return kitRemoveFile(path);
}

void syncFolderStep(const std::string& path) {
    if (takeStep(folderTrail(path)) != 0) {
        return;
    }
    kitFlushFolder(folderPrefix(path));
}
