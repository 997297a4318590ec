// file_steps_win32.cpp -- the file steps on Windows, with the same steps in
// the same order as on POSIX systems, so that a save stopped at step n leaves
// the same things on both.
//
// Names are UTF-8 and go to the wide calls, so they mean the same whatever
// the system's code page. Errors are given as errno numbers, as the shared
// code and the player's messages expect.
#include "config.h"
#include "file_steps.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>

namespace {

// Attempts at a free temporary name before giving up: the names are random,
// so a clash is already rare.
constexpr int TemporaryAttempts = 100;

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) {
        return std::wstring();
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                            length);
    }
    return text;
}

// The errno number closest to what Windows reported.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

int lastErrno() {
    return errnoOf(GetLastError());
}

// A regular file of at most LargestValueFile bytes, by its open handle: a
// console, a pipe or a folder is not one.
bool isValueFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    const uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return size <= static_cast<uint64_t>(LargestValueFile);
}

int writeAll(HANDLE file, const char* text, size_t size) {
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, text, chunk, &written, nullptr)) {
            return lastErrno();
        }
        if (written == 0) {
            return EIO;
        }
        text += written;
        size -= written;
    }
    return 0;
}

// The pattern's trailing X's replaced by random letters and digits.
std::string fillPattern(std::string pattern, std::mt19937& random) {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof Letters - 2);
    for (size_t i = pattern.size(); i > 0 && pattern[i - 1] == 'X'; --i) {
        pattern[i - 1] = Letters[pick(random)];
    }
    return pattern;
}

} // namespace

bool readValueFileWhole(const char* path, int flags, std::string* content) {
    content->clear();
    // A folder, a pipe or a device is refused before it is opened, and again
    // by its handle in case it was swapped in between.
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        (attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return false;
    }
    const DWORD access =
        GENERIC_READ | ((flags & (O_RDONLY | O_WRONLY | O_RDWR)) == O_RDWR ? GENERIC_WRITE : 0);
    HANDLE file =
        CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool ok = isValueFile(file);
    // The file may grow while it is read: the bound holds for the reading too.
    char buffer[4096];
    while (ok) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) {
            break;
        }
        const size_t room = static_cast<size_t>(LargestValueFile) - content->size();
        content->append(buffer, std::min(static_cast<size_t>(got), room));
        if (static_cast<size_t>(got) > room) {
            ok = false;
        }
    }
    CloseHandle(file);
    if (!ok) {
        content->clear();
    }
    return ok;
}

int writeTemporary(const std::string& target, const std::string& content, std::string* temporary) {
    const std::string pattern = temporaryPattern(target);
    if (pattern.empty()) {
        return EINVAL;
    }
    if (const int error = takeStep(temporaryTrail("create", target))) {
        return error;
    }
    std::random_device seed;
    std::mt19937 random(seed());
    std::string name;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < TemporaryAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
        name = fillPattern(pattern, random);
        // CREATE_NEW: a name taken meanwhile is never overwritten. Not hidden:
        // the attribute would go with the file onto its target.
        file = CreateFileW(wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            return lastErrno();
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return EEXIST;
    }
    int error = takeStep(temporaryTrail("write", target));
    if (error == 0) {
        error = writeAll(file, content.data(), content.size());
    }
    if (error == 0 && (error = takeStep(temporaryTrail("flush", target))) == 0) {
        error = FlushFileBuffers(file) ? 0 : lastErrno();
    }
    const int closeError = takeStep(temporaryTrail("close", target));
    if (!CloseHandle(file) && error == 0) {
        error = lastErrno();
    }
    error = error != 0 ? error : closeError;
    if (error != 0) {
        DeleteFileW(wide(name).c_str());
        return error;
    }
    *temporary = name;
    return 0;
}

int renameStep(const std::string& from, const std::string& to) {
    if (const int error = takeStep(renameTrail(from, to))) {
        return error;
    }
    // Write-through: the call returns only once the new name is on the disk,
    // which is what the folder's flush does on POSIX systems.
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : lastErrno();
}

int removeStep(const std::string& path) {
    if (const int error = takeStep("remove " + path)) {
        return error;
    }
    return DeleteFileW(wide(path).c_str()) ? 0 : lastErrno();
}

void syncFolderStep(const std::string& path) {
    // The step is counted, as on every system; there is nothing to flush,
    // since each rename was written through, and a removal that a power cut
    // undoes only makes the next start do again what was done.
    takeStep(folderTrail(path));
}

bool isDiskFull(int error) {
    return error == ENOSPC;
}
