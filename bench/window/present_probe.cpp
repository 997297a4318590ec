// present_probe -- the cost of showing one 1000 x 700 picture in a real window
// (needs a display; bench/window_figures.sh runs it under Xvfb):
//
//   present_probe kit N [W H]             the game's own flush, the window W x H
//   present_probe surface N [W H SCALER]  a minimal SDL program: the window's own
//                                         surface; SCALER (when the window is not
//                                         1000 x 700) linear or nearest (SDL's) or
//                                         pixman (bilinear)
//   present_probe texture N [W H]         a minimal SDL program through a
//                                         streaming texture and SDL's renderer
//
// Prints the median milliseconds of N presents (after a few to warm up).
// Links the SDL backend of the kit, not the game.
#include "kit/kit.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int PictureWidth = 1000;
constexpr int PictureHeight = 700;
constexpr int WarmUp = 10;

// Something to look at that changes every frame, as the game's frames do.
void paint(uint32_t* words, int frame) {
    for (int i = 0; i < PictureWidth * PictureHeight; ++i) {
        words[i] = static_cast<uint32_t>(i * 2654435761u + static_cast<unsigned>(frame)) & 0xFFFFFF;
    }
}

double milliseconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Times present() N times; the picture is painted between presents, outside
// the timing.
template <class Paint, class Present>
double medianOf(int count, Paint paintFrame, Present present) {
    std::vector<double> times;
    for (int i = 0; i < count + WarmUp; ++i) {
        paintFrame(i);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        present();
        const Uint64 end = SDL_GetPerformanceCounter();
        if (i >= WarmUp) {
            times.push_back(milliseconds(start, end));
        }
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}

// Waits until the window has taken the asked size (the X server answers
// asynchronously).
void resizeTo(SDL_Window* window, int width, int height) {
    SDL_SetWindowSize(window, width, height);
    for (int i = 0; i < 200; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w == width && h == height) {
            return;
        }
        SDL_Delay(5);
    }
    std::fprintf(stderr, "present_probe: the window did not take %dx%d\n", width, height);
    std::exit(1);
}

double kitPresent(int count, int width, int height) {
    kitCreateWindow(PictureWidth, PictureHeight);
    SDL_Window* window = SDL_GetWindowFromID(1); // the kit's only window
    if (window == nullptr) {
        std::fprintf(stderr, "present_probe: the kit's window is not window 1\n");
        std::exit(1);
    }
    resizeTo(window, width, height);
    return medianOf(
        count, [](int frame) { paint(kitWindow().Pixels.data(), frame); }, [] { kitFlushBatch(); });
}

void pixmanScale(uint32_t* words, SDL_Surface* surface, const SDL_Rect& place) {
    static pixman_image_t* from = nullptr;
    static pixman_image_t* to = nullptr;
    if (from == nullptr) {
        from = pixman_image_create_bits(PIXMAN_x8r8g8b8, PictureWidth, PictureHeight, words,
                                        PictureWidth * 4);
        to = pixman_image_create_bits(PIXMAN_x8r8g8b8, surface->w, surface->h,
                                      static_cast<uint32_t*>(surface->pixels), surface->pitch);
        pixman_transform_t scale;
        pixman_transform_init_scale(
            &scale, pixman_double_to_fixed(static_cast<double>(PictureWidth) / place.w),
            pixman_double_to_fixed(static_cast<double>(PictureHeight) / place.h));
        pixman_image_set_transform(from, &scale);
        pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    }
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, place.x, place.y,
                             place.w, place.h);
}

double surfacePresent(int count, int width, int height, const std::string& scaler) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window =
        SDL_CreateWindow("present_probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         PictureWidth, PictureHeight, SDL_WINDOW_RESIZABLE);
    resizeTo(window, width, height);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    std::vector<uint32_t> words(static_cast<size_t>(PictureWidth) * PictureHeight);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        words.data(), PictureWidth, PictureHeight, 32, PictureWidth * 4, surface->format->format);
    SDL_Rect place{0, 0, width, height};
    return medianOf(
        count,
        [&](int frame) {
            paint(words.data(), frame);
            if (width == PictureWidth && height == PictureHeight) {
                SDL_BlitSurface(picture, nullptr, surface, nullptr);
            }
        },
        [&] {
            if (width != PictureWidth || height != PictureHeight) {
                if (scaler == "nearest") {
                    SDL_BlitScaled(picture, nullptr, surface, &place);
                } else if (scaler == "pixman") {
                    pixmanScale(words.data(), surface, place);
                } else {
                    SDL_SoftStretchLinear(picture, nullptr, surface, &place);
                }
            }
            SDL_UpdateWindowSurface(window);
        });
}

double texturePresent(int count, int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window =
        SDL_CreateWindow("present_probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         PictureWidth, PictureHeight, SDL_WINDOW_RESIZABLE);
    resizeTo(window, width, height);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          PictureWidth, PictureHeight);
    std::vector<uint32_t> words(static_cast<size_t>(PictureWidth) * PictureHeight);
    return medianOf(
        count, [&](int frame) { paint(words.data(), frame); },
        [&] {
            SDL_UpdateTexture(texture, nullptr, words.data(), PictureWidth * 4);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        });
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: present_probe kit|surface|texture N [W H [SCALER]]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int count = std::max(1, std::atoi(argv[2]));
    const int width = argc > 4 ? std::atoi(argv[3]) : PictureWidth;
    const int height = argc > 4 ? std::atoi(argv[4]) : PictureHeight;
    const std::string scaler = argc > 5 ? argv[5] : "linear";
    double median = 0;
    if (mode == "kit") {
        median = kitPresent(count, width, height);
    } else if (mode == "surface") {
        median = surfacePresent(count, width, height, scaler);
    } else if (mode == "texture") {
        median = texturePresent(count, width, height);
    } else {
        std::fprintf(stderr, "present_probe: unknown mode %s\n", mode.c_str());
        return 2;
    }
    std::printf("%.3f\n", median);
    std::fflush(stdout);
    std::_Exit(0); // no teardown: only the presents are measured
}
