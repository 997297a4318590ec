// Hot paths of a frame: blending sprites and composing the top strip and HUD.
// Each figure has its reference in the same run: drawAlpha on the game's own
// sprites against SDL's run-length-encoded blit of the same pictures (SDL's
// usual path for sprites that never change), on opaque pictures against a
// plain row copy, and on random alpha in pixels per processor cycle, on each
// instruction set. bench/blend_figures.sh prints the ratios.
#include "kit/headless.h"
#include "random_picture.h"
#include "render/blend.h"
#include "render/render.h"
#include "shell/shell.h"
#include "world/world.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

namespace {

// The game's pictures, loaded once from the game folder as the game loads
// them; and a fresh 1000 x 700 window picture for each benchmark.
void gamePictures() {
    static bool loaded = false;
    if (!loaded) {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(TOLVANE_GAME_DIR);
        headlessReset();
        resetWorld();
        initGraphics();
        std::filesystem::current_path(previous);
        loaded = true;
    }
    headlessReset();
    kitCreateWindow(1000, 700);
    kitCopyImage(ImgBackground1, 0, 100);
}

// A position where the whole sprite lies inside the window.
int placeX(const KitImage& image) {
    return (1000 - image.Width) / 2;
}
int placeY(const KitImage& image) {
    return (700 - image.Height) / 2;
}

// Runs with the given instruction set, or reports that it cannot.
bool choosePath(benchmark::State& state, BlendPath path) {
    if (!useBlendPath(path)) {
        state.SkipWithError("this processor lacks the instruction set");
        return false;
    }
    return true;
}

void BM_SpriteDrawAlpha(benchmark::State& state, const KitImage& (*pick)()) {
    gamePictures();
    const KitImage* image = &pick();
    for (auto _ : state) {
        drawAlpha(*image, placeX(*image), placeY(*image));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * image->Width * image->Height);
}

// SDL's blit of the same picture with per-pixel alpha, run-length encoded
// (SDL_SetSurfaceRLE), onto a window-sized surface in the window's format.
void BM_SpriteSdlRle(benchmark::State& state, const KitImage& (*pick)()) {
    gamePictures();
    const KitImage* image = &pick();
    KitImage copy = *image;
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormatFrom(
        copy.Pixels.data(), copy.Width, copy.Height, 32, copy.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormatFrom(kitWindow().Pixels.data(), 1000, 700,
                                                             32, 1000 * 4, SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(sprite, 1);
    SDL_Rect at{placeX(copy), placeY(copy), copy.Width, copy.Height};
    SDL_BlitSurface(sprite, nullptr, window, &at); // encodes the runs
    for (auto _ : state) {
        at = SDL_Rect{placeX(copy), placeY(copy), copy.Width, copy.Height};
        SDL_BlitSurface(sprite, nullptr, window, &at);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * copy.Width * copy.Height);
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(window);
}

// The plain copy of the same picture, row by row: what an opaque picture
// cannot beat.
void BM_SpriteRowCopy(benchmark::State& state, const KitImage& (*pick)()) {
    gamePictures();
    const KitImage* image = &pick();
    KitImage& window = kitWindow();
    for (auto _ : state) {
        for (int row = 0; row < image->Height; ++row) {
            std::memcpy(window.Pixels.data() + (placeY(*image) + row) * window.Width +
                            placeX(*image),
                        image->Pixels.data() + row * image->Width,
                        static_cast<size_t>(image->Width) * sizeof(uint32_t));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * image->Width * image->Height);
}

// The pictures, found once they are loaded.
const KitImage& shooter() {
    return ImgShooter[0].Right[0];
}
const KitImage& common_zombie() {
    return ImgZombieWalk[0][5];
}
const KitImage& luzhang_zombie() {
    return ImgZombieWalk[1][5];
}
const KitImage& sc_zombie() {
    return ImgZombieWalk[2][5];
}
const KitImage& dying_zombie() {
    return ImgCzbDie[5];
}
const KitImage& pea() {
    return *peaPicture(0, 1, 0);
}
const KitImage& fire_pea() {
    return *peaPicture(2, 1, 0);
}
const KitImage& cherry_bomb() {
    return ImgCherryBomb[3];
}
const KitImage& explosion() {
    return ImgCherryBombBoom;
}
const KitImage& title() {
    return ImgStart;
}
const KitImage& pause_picture() {
    return ImgPauseBG;
}

BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, shooter, shooter);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, shooter, shooter);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, common_zombie, common_zombie);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, common_zombie, common_zombie);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, luzhang_zombie, luzhang_zombie);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, luzhang_zombie, luzhang_zombie);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, sc_zombie, sc_zombie);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, sc_zombie, sc_zombie);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, dying_zombie, dying_zombie);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, dying_zombie, dying_zombie);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, pea, pea);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, pea, pea);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, fire_pea, fire_pea);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, fire_pea, fire_pea);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, cherry_bomb, cherry_bomb);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, cherry_bomb, cherry_bomb);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, explosion, explosion);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, explosion, explosion);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, title, title);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, title, title);
BENCHMARK_CAPTURE(BM_SpriteRowCopy, title, title);
BENCHMARK_CAPTURE(BM_SpriteDrawAlpha, pause_picture, pause_picture);
BENCHMARK_CAPTURE(BM_SpriteSdlRle, pause_picture, pause_picture);
BENCHMARK_CAPTURE(BM_SpriteRowCopy, pause_picture, pause_picture);

// Random alpha leaves no runs: every pixel is blended. The figure is pixels
// per cycle of processor time.
void BM_RandomAlpha(benchmark::State& state, BlendPath path) {
    headlessReset();
    kitCreateWindow(1000, 700);
    const KitImage sprite = randomPicture(90, 140);
    const BlendPath previous = blendPath();
    if (!choosePath(state, path)) {
        return;
    }
    for (auto _ : state) {
        drawAlpha(sprite, 400, 300);
        benchmark::ClobberMemory();
    }
    // Pixels per second of processor time over cycles per second.
    const double pixels = static_cast<double>(state.iterations()) * 90 * 140;
    state.counters["pixels_per_cycle"] = benchmark::Counter(
        pixels / benchmark::CPUInfo::Get().cycles_per_second, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * 90 * 140);
    useBlendPath(previous);
}
BENCHMARK_CAPTURE(BM_RandomAlpha, scalar, BlendPath::Scalar);
BENCHMARK_CAPTURE(BM_RandomAlpha, sse2, BlendPath::Sse2);
BENCHMARK_CAPTURE(BM_RandomAlpha, avx2, BlendPath::Avx2);

// A frame with the real pictures, without the frame delay: what the game
// spends of each frame composing it.
void BM_DrawFrame(benchmark::State& state) {
    gamePictures();
    FrameDelay = 0;
    for (auto _ : state) {
        drawFrame();
        headlessClearLog();
    }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

} // namespace
