// frame_probe -- linked into the game in place of nothing: the linker sends
// the game's every kitFlushBatch through here first (--wrap), so the real
// game is measured from outside, unchanged, as the Linux build is with its
// preloaded probe:
//   PROBE_COUNTER=FILE  counts every frame shown into an 8-byte counter in
//                       FILE, which a script reads while the game runs;
//   PROBE_T0=SECONDS    with the wall-clock time just before the start (bash's
//                       EPOCHREALTIME): appends the milliseconds from then to
//                       the first frame that is not all black to
//                       PROBE_FIRST_FRAME (a file), and with PROBE_EXIT_FIRST
//                       set ends the process right there.
#include "kit/kit.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

// kitFlushBatch by its C++ name, which is what the linker wraps.
extern "C" void __real__Z13kitFlushBatchv();

namespace {

volatile uint64_t* Counter = nullptr;
bool CounterTried = false;
bool FirstSeen = false;

void openCounter() {
    CounterTried = true;
    const char* path = std::getenv("PROBE_COUNTER");
    if (path == nullptr) {
        return;
    }
    HANDLE file =
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    HANDLE mapping =
        CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, sizeof(uint64_t), nullptr);
    if (mapping != nullptr) {
        Counter = static_cast<volatile uint64_t*>(
            MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(uint64_t)));
    }
}

bool showsSomething() {
    for (const uint32_t word : kitWindow().Pixels) {
        if ((word & 0xFFFFFFu) != 0) {
            return true;
        }
    }
    return false;
}

// The wall clock in seconds since 1970, as bash's EPOCHREALTIME gives it.
double epochSeconds() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const uint64_t hundredNs = (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
    return static_cast<double>(hundredNs - 116444736000000000ULL) / 1e7;
}

} // namespace

extern "C" void __wrap__Z13kitFlushBatchv() {
    if (!CounterTried) {
        openCounter();
    }
    __real__Z13kitFlushBatchv();
    if (Counter != nullptr) {
        *Counter = *Counter + 1;
    }
    if (FirstSeen || !showsSomething()) {
        return;
    }
    FirstSeen = true;
    const char* start = std::getenv("PROBE_T0");
    if (start == nullptr) {
        return;
    }
    const double ms = (epochSeconds() - std::atof(start)) * 1000.0;
    const char* path = std::getenv("PROBE_FIRST_FRAME");
    FILE* out = path != nullptr ? std::fopen(path, "a") : nullptr;
    std::fprintf(out != nullptr ? out : stderr, "%.2f\n", ms);
    if (out != nullptr) {
        std::fclose(out);
    }
    if (std::getenv("PROBE_EXIT_FIRST") != nullptr) {
        ExitProcess(0);
    }
}
