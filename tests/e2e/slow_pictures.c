/* slow_pictures.c -- preloaded into the game by the ways-out test, so that
 * "the title shows while the other pictures are still loading" lasts long
 * enough to close the window in it: every picture file but the title's own
 * takes SLOW_PICTURES_MS milliseconds (default 40) longer to open. Nothing
 * else changes: the files are opened as they would be. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void slow_down(const char* path) {
    if (path == NULL || strstr(path, "RESOURCE/IMG/") == NULL || strstr(path, "Start.png") != NULL) {
        return;
    }
    const char* ms = getenv("SLOW_PICTURES_MS");
    const long wait = ms != NULL ? atol(ms) : 40;
    struct timespec pause = {wait / 1000, (wait % 1000) * 1000000L};
    nanosleep(&pause, NULL);
}

typedef FILE* (*open_fn)(const char*, const char*);

FILE* fopen(const char* path, const char* mode) {
    static open_fn real = NULL;
    if (real == NULL) {
        *(void**)(&real) = dlsym(RTLD_NEXT, "fopen"); /* POSIX: a function by name */
    }
    slow_down(path);
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    static open_fn real = NULL;
    if (real == NULL) {
        *(void**)(&real) = dlsym(RTLD_NEXT, "fopen64");
    }
    slow_down(path);
    return real(path, mode);
}
