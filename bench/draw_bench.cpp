// Hot paths of a frame: blending sprites and composing the top strip and HUD.
// Compare within one run: the blend against the plain per-channel formula,
// and a whole frame against the 20 ms frame delay it shares the pass with.
#include "kit/headless.h"
#include "render/render.h"
#include "shell/shell.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

namespace {

KitImage spriteOf(int width, int height) {
    KitImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * height);
    uint32_t x = 2463534242u;
    for (uint32_t& word : image.Pixels) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        word = x;
    }
    return image;
}

void plainBlend(const KitImage& image, int x0, int y0) {
    KitImage& window = kitWindow();
    for (int iy = 0; iy < image.Height; ++iy) {
        for (int ix = 0; ix < image.Width; ++ix) {
            const uint32_t s = image.Pixels[iy * image.Width + ix];
            uint32_t& d = window.Pixels[(y0 + iy) * window.Width + x0 + ix];
            const uint32_t a = s >> 24;
            uint32_t out = 0;
            for (int shift : {0, 8, 16}) {
                out |= (((d >> shift) & 255) * (255 - a) / 255 + ((s >> shift) & 255) * a / 255)
                       << shift;
            }
            d = out;
        }
    }
}

void BM_DrawAlphaSprite(benchmark::State& state) {
    headlessReset();
    kitCreateWindow(1000, 700);
    const KitImage sprite = spriteOf(90, 140);
    for (auto _ : state) {
        drawAlpha(sprite, 400, 300);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 90 * 140);
}
BENCHMARK(BM_DrawAlphaSprite);

void BM_PlainFormulaSprite(benchmark::State& state) {
    headlessReset();
    kitCreateWindow(1000, 700);
    const KitImage sprite = spriteOf(90, 140);
    for (auto _ : state) {
        plainBlend(sprite, 400, 300);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 90 * 140);
}
BENCHMARK(BM_PlainFormulaSprite);

void BM_DrawAlphaWholeWindow(benchmark::State& state) {
    headlessReset();
    kitCreateWindow(1000, 700);
    const KitImage picture = spriteOf(1000, 700);
    for (auto _ : state) {
        drawAlpha(picture, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000 * 700);
}
BENCHMARK(BM_DrawAlphaWholeWindow);

// A frame with the real pictures when the game folder has them, without the
// frame delay: what the game spends of each frame composing it.
void BM_DrawFrame(benchmark::State& state) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(TOLVANE_GAME_DIR);
    headlessReset();
    resetWorld();
    initGraphics();
    std::filesystem::current_path(previous);
    FrameDelay = 0;
    for (auto _ : state) {
        drawFrame();
        headlessClearLog();
    }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

} // namespace
