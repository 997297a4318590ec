// window_process.cpp -- the end of the process, time and the random draws of
// every window backend, where the C library gives them alike.
#include "window_backend.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

void kitExit(int code) {
    std::fflush(nullptr);
    kit::backend::shutDown();
    std::exit(code);
}

int64_t kitCalendarSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void kitSeedRandom(uint32_t seed) {
    std::srand(seed);
}

// RAND_MAX + 1 is a multiple of 32768 on every C library the game runs on
// (2^31 on glibc and on the page's musl, 32768 itself on Windows' MSVCRT), so
// cutting a draw to 0 .. 32767 leaves every value equally likely. A library
// where it is not would stop the build here.
static_assert((static_cast<long long>(RAND_MAX) + 1) % 32768 == 0);

int32_t kitNextRandom() {
    return std::rand() % 32768;
}
