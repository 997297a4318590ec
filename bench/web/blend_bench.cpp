// blend_bench.cpp -- drawAlpha over a whole 1000 x 700 window with a picture
// whose every pixel has its own alpha (no runs to skip or copy: every pixel is
// blended), on each instruction set this build has. Built for wasm with and
// without SIMD, and natively, and timed by the same loop (shim_main.cpp).
#include "../random_picture.h"
#include "kit/headless.h"
#include "render/blend.h"
#include "render/render.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_Blend1000x700(benchmark::State& state, BlendPath path) {
    if (!blendPathRuns(path)) {
        state.SkipWithError("not in this build or on this processor");
        return;
    }
    headlessReset();
    kitCreateWindow(1000, 700);
    static const KitImage picture = randomPicture(1000, 700);
    const BlendPath previous = blendPath();
    useBlendPath(path);
    for (auto _ : state) {
        drawAlpha(picture, 0, 0);
        benchmark::ClobberMemory();
    }
    useBlendPath(previous);
}
BENCHMARK_CAPTURE(BM_Blend1000x700, scalar, BlendPath::Scalar);
BENCHMARK_CAPTURE(BM_Blend1000x700, sse2, BlendPath::Sse2);
BENCHMARK_CAPTURE(BM_Blend1000x700, avx2, BlendPath::Avx2);

} // namespace
