/* frame_probe -- preloaded (LD_PRELOAD) into the game or into minimal_window
 * to measure them from outside, unchanged:
 *   PROBE_COUNTER=FILE  counts every frame shown into an 8-byte counter in
 *                       FILE, which a script reads while the game runs;
 *   PROBE_T0=SECONDS    with the wall-clock time just before exec (bash's
 *                       EPOCHREALTIME): appends the milliseconds from then to
 *                       the first frame that is not all black to
 *                       PROBE_FIRST_FRAME (a file), and with PROBE_EXIT_FIRST
 *                       set ends the process right there.
 * Frames are counted where SDL shows them: the window surface's updates, or
 * a renderer's presents. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static volatile uint64_t* Counter;
static int CounterTried;
static int FirstSeen;
static int LastUploadShowsSomething;

static void openCounter(void) {
    CounterTried = 1;
    const char* path = getenv("PROBE_COUNTER");
    if (path == NULL) {
        return;
    }
    const int file = open(path, O_RDWR | O_CREAT, 0644);
    if (file >= 0 && ftruncate(file, sizeof(uint64_t)) == 0) {
        void* shared = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (shared != MAP_FAILED) {
            Counter = shared;
        }
    }
}

/* SDL's own routine of that name; a function pointer cannot be cast from
 * dlsym's object pointer in ISO C, so it is copied. */
static void findNext(const char* name, void* function, size_t size) {
    void* found = dlsym(RTLD_NEXT, name);
    memcpy(function, &found, size);
}

static int showsSomething(const void* pixels, int width, int height, int pitch) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = (const uint32_t*)((const char*)pixels + (size_t)y * pitch);
        for (int x = 0; x < width; ++x) {
            if ((row[x] & 0xFFFFFFu) != 0) {
                return 1;
            }
        }
    }
    return 0;
}

static void shown(int something) {
    if (!CounterTried) {
        openCounter();
    }
    if (Counter != NULL) {
        ++*Counter;
    }
    if (!something || FirstSeen) {
        return;
    }
    FirstSeen = 1;
    const char* start = getenv("PROBE_T0");
    if (start == NULL) {
        return;
    }
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const double ms = ((double)now.tv_sec + (double)now.tv_nsec / 1e9 - atof(start)) * 1000.0;
    const char* path = getenv("PROBE_FIRST_FRAME");
    FILE* out = path != NULL ? fopen(path, "a") : NULL;
    fprintf(out != NULL ? out : stderr, "%.2f\n", ms);
    if (out != NULL) {
        fclose(out);
    }
    if (getenv("PROBE_EXIT_FIRST") != NULL) {
        _exit(0);
    }
}

static int surfaceShowsSomething(SDL_Window* window) {
    if (FirstSeen) {
        return 0;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != NULL && surface->format->BytesPerPixel == 4 &&
           showsSomething(surface->pixels, surface->w, surface->h, surface->pitch);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*);
    if (real == NULL) {
        findNext("SDL_UpdateWindowSurface", &real, sizeof real);
    }
    const int result = real(window);
    shown(surfaceShowsSomething(window));
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int);
    if (real == NULL) {
        findNext("SDL_UpdateWindowSurfaceRects", &real, sizeof real);
    }
    const int result = real(window, rects, count);
    shown(surfaceShowsSomething(window));
    return result;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static int (*real)(SDL_Texture*, const SDL_Rect*, const void*, int);
    if (real == NULL) {
        findNext("SDL_UpdateTexture", &real, sizeof real);
    }
    if (!FirstSeen) {
        int width = 0, height = 0;
        SDL_QueryTexture(texture, NULL, NULL, &width, &height);
        LastUploadShowsSomething = showsSomething(pixels, rect != NULL ? rect->w : width,
                                                  rect != NULL ? rect->h : height, pitch);
    }
    return real(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (real == NULL) {
        findNext("SDL_RenderPresent", &real, sizeof real);
    }
    real(renderer);
    shown(LastUploadShowsSomething);
}
