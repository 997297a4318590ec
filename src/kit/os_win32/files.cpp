// files.cpp -- the file calls of the settings and saves on Windows, doing
// what the POSIX ones do, so that a save stopped at any step leaves the same
// things on both.
//
// Names are UTF-8 and go to the wide calls, so they mean the same whatever
// the system's code page.
#include "../files.h"
#include "os_win32.h"

#include <algorithm>
#include <cerrno>
#include <random>

namespace {

using kit::win32::wide;

// Attempts at a free temporary name before giving up: the names are random,
// so a clash is already rare.
constexpr int TemporaryAttempts = 100;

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

HANDLE handleOf(KitFile file) {
    return reinterpret_cast<HANDLE>(file.Handle);
}

// A regular file of at most largest bytes, by its open handle: a console, a
// pipe or a folder is not one.
bool isSmallFile(HANDLE file, int64_t largest) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    const uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return size <= static_cast<uint64_t>(largest);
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

bool kitReadSmallFile(const char* path, bool forWriting, int64_t largest, std::string* content) {
    content->clear();
    // A folder, a pipe or a device is refused before it is opened, and again
    // by its handle in case it was swapped in between.
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        (attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return false;
    }
    const DWORD access = GENERIC_READ | (forWriting ? GENERIC_WRITE : 0);
    HANDLE file =
        CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool ok = isSmallFile(file, largest);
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
        const size_t room = static_cast<size_t>(largest) - content->size();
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

int kitCreateTemporary(const std::string& pattern, std::string* name, KitFile* file) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        const std::string filled = fillPattern(pattern, random);
        // CREATE_NEW: a name taken meanwhile is never overwritten. Not hidden:
        // the attribute would go with the file onto its target.
        HANDLE created =
            CreateFileW(wide(filled).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            *name = filled;
            file->Handle = reinterpret_cast<intptr_t>(created);
            return 0;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return lastErrno();
        }
    }
    return EEXIST;
}

int kitWriteFile(KitFile file, const char* text, size_t size) {
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handleOf(file), text, chunk, &written, nullptr)) {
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

int kitFlushFile(KitFile file) {
    return FlushFileBuffers(handleOf(file)) ? 0 : lastErrno();
}

int kitCloseFile(KitFile file) {
    return CloseHandle(handleOf(file)) ? 0 : lastErrno();
}

int kitReplaceFile(const std::string& from, const std::string& to) {
    // Write-through: the call returns only once the new name is on the disk,
    // which is what the folder's flush does on POSIX systems.
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : lastErrno();
}

int kitRemoveFile(const std::string& path) {
    return DeleteFileW(wide(path).c_str()) ? 0 : lastErrno();
}

void kitFlushFolder(const std::string&) {
    // Nothing to flush: each rename was written through, and a removal that
    // a power cut undoes only makes the next start do again what was done.
}

bool kitIsDiskFull(int error) {
    return error == ENOSPC;
}
