// log.cpp -- what the game says on standard error. A Windows program with a
// window has no terminal, so the words go to Tolvane-Ultimate.log in the game
// folder, where a player or a helper can find them, and also to the standard
// error the program was given or the console it was started from.
#include "win32_internal.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr const wchar_t* LogName = L"Tolvane-Ultimate.log";
// The log keeps its last part when it grows past this, so that years of play
// never fill a disk with it.
constexpr LONGLONG LargestLog = 256 * 1024;
constexpr DWORD KeptLog = 64 * 1024;

HANDLE LogFile = INVALID_HANDLE_VALUE;
HANDLE Echo = nullptr; // the standard error or console given, if any
HANDLE PipeRead = nullptr;
std::thread Copier;
bool Started = false;

// Cuts the log to its last KeptLog bytes when it has grown too large.
void keepLogSmall() {
    HANDLE file = CreateFileW(LogName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > LargestLog) {
        std::vector<char> tail(KeptLog);
        LARGE_INTEGER from{};
        from.QuadPart = size.QuadPart - KeptLog;
        DWORD got = 0;
        if (SetFilePointerEx(file, from, nullptr, FILE_BEGIN) &&
            ReadFile(file, tail.data(), KeptLog, &got, nullptr)) {
            // From the first whole line on.
            DWORD start = 0;
            while (start < got && tail[start] != '\n') {
                ++start;
            }
            start = start < got ? start + 1 : 0;
            LARGE_INTEGER zero{};
            DWORD written = 0;
            SetFilePointerEx(file, zero, nullptr, FILE_BEGIN);
            WriteFile(file, tail.data() + start, got - start, &written, nullptr);
            SetEndOfFile(file);
        }
    }
    CloseHandle(file);
}

void copyLines() {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(PipeRead, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        DWORD written = 0;
        if (LogFile != INVALID_HANDLE_VALUE) {
            WriteFile(LogFile, buffer, got, &written, nullptr);
        }
        if (Echo != nullptr) {
            WriteFile(Echo, buffer, got, &written, nullptr);
        }
    }
}

} // namespace

namespace kit::win32 {

void startLog() {
    if (Started) {
        return;
    }
    HANDLE given = GetStdHandle(STD_ERROR_HANDLE);
    if (given == nullptr || given == INVALID_HANDLE_VALUE) {
        // Started from a console: the words go there too, in UTF-8.
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            SetConsoleOutputCP(CP_UTF8);
            given = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
        }
    } else if (!DuplicateHandle(GetCurrentProcess(), given, GetCurrentProcess(), &given, 0, FALSE,
                                DUPLICATE_SAME_ACCESS)) {
        given = nullptr;
    }
    Echo = given == INVALID_HANDLE_VALUE ? nullptr : given;
    keepLogSmall();
    LogFile = CreateFileW(LogName, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE pipeWrite = nullptr;
    if (!CreatePipe(&PipeRead, &pipeWrite, nullptr, 0)) {
        return;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(pipeWrite), _O_WRONLY | _O_BINARY);
    if (descriptor < 0 || _dup2(descriptor, 2) != 0) {
        CloseHandle(PipeRead);
        PipeRead = nullptr;
        return;
    }
    _close(descriptor);
    SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    Copier = std::thread(copyLines);
    Started = true;
}

void stopLog() {
    if (!Started) {
        return;
    }
    Started = false;
    std::fflush(stderr);
    // Closing the pipe's last writer ends the copier's reading.
    _close(2);
    Copier.join();
    CloseHandle(PipeRead);
    PipeRead = nullptr;
    if (LogFile != INVALID_HANDLE_VALUE) {
        CloseHandle(LogFile);
        LogFile = INVALID_HANDLE_VALUE;
    }
    if (Echo != nullptr) {
        CloseHandle(Echo);
        Echo = nullptr;
    }
}

} // namespace kit::win32
