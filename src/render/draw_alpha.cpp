// draw_alpha.cpp -- per-pixel alpha blending into the window picture.
//
// Called for every sprite of every frame. Each channel is
// d * (255 - a) / 255 + s * a / 255 with both quotients truncated, bit for bit;
// the vector kernels divide by 255 as ((x + 1) * 257) >> 16, which equals
// x / 255 for every product 0 .. 255 * 255 (the tests check each one).
// Pictures carry runs of fully transparent and fully opaque pixels (worked out
// when they are loaded): transparent ones are skipped and opaque ones copied,
// which gives the same words since the window's top bytes are always 0.
//
// This file is the portable part: the clipping, the choice of path and the
// scalar kernels. Each other instruction set has a file of its own, and the
// build compiles the ones its processor family has (blend_rows.h).
#include "render.h"

#include "blend.h"
#include "blend_rows.h"
#include "blend_words.h"

#include <algorithm>
#include <cstdint>

namespace {

BlendPath CurrentPath = fastestBlendPath();

void drawByBlocks(const KitImage& image, uint32_t* dst, int64_t dstStride) {
    BlockJob job{};
    job.Dst = dst;
    job.DstStride = dstStride;
    job.Src = image.Pixels.data();
    job.SrcStride = image.Width;
    job.Solid = image.SolidBlocks.data();
    job.SolidCount = image.SolidBlocks.size();
    job.WideSolid = image.WideSolidBlocks.data();
    job.WideSolidCount = image.WideSolidBlocks.size();
    job.Mixed = image.MixedBlocks.data();
    job.MixedCount = image.MixedBlocks.size();
    job.MixedWords = image.MixedWords.data();
    drawBlocksOn(CurrentPath, job);
}

} // namespace

void walkRowsScalar(const BlendJob& job) {
    walkRows<ScalarKernels>(job);
}

void drawBlocksScalar(const BlockJob& job) {
    drawBlocks<ScalarKernels>(job);
}

BlendPath blendPath() {
    return CurrentPath;
}

bool useBlendPath(BlendPath path) {
    if (!blendPathRuns(path)) {
        return false;
    }
    CurrentPath = path;
    return true;
}

void drawAlpha(const KitImage& image, int x, int y) {
    KitImage& window = kitWindow();
    const int64_t w = image.Width, h = image.Height;
    const int64_t W = window.Width, H = window.Height;
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0 || image.Pixels.size() < static_cast<size_t>(w * h) ||
        window.Pixels.size() < static_cast<size_t>(W * H)) {
        return;
    }
    // Clip in 64 bits: a sprite far off screen must not wrap around.
    const int64_t firstColumn = std::max<int64_t>(0, -int64_t{x});
    const int64_t endColumn = std::min<int64_t>(w, W - x);
    const int64_t firstRow = std::max<int64_t>(0, -int64_t{y});
    const int64_t endRow = std::min<int64_t>(h, H - y);
    if (firstColumn >= endColumn || firstRow >= endRow) {
        return;
    }
    // Runs made for another size of picture are not used.
    const bool runs = image.RowSpans.size() == static_cast<size_t>(h) + 1 &&
                      image.RowSpans.back() == image.Spans.size() && !image.Spans.empty() &&
                      image.Spans.back().End == w;
    const bool whole = firstColumn == 0 && endColumn == w && firstRow == 0 && endRow == h;
    const bool blocks = !(image.SolidBlocks.empty() && image.WideSolidBlocks.empty() &&
                          image.MixedBlocks.empty()) &&
                        image.MixedWords.size() == image.MixedBlocks.size() * KitBlockPixels;
    if (runs && whole && blocks) {
        drawByBlocks(image, window.Pixels.data() + int64_t{y} * W + x, W);
        return;
    }
    BlendJob job{};
    job.Dst = window.Pixels.data() + (y + firstRow) * W + x + firstColumn;
    job.DstStride = W;
    job.Src = image.Pixels.data() + firstRow * w + firstColumn;
    job.SrcStride = w;
    job.Rows = endRow - firstRow;
    job.FirstColumn = static_cast<int>(firstColumn);
    job.EndColumn = static_cast<int>(endColumn);
    job.Spans = runs ? image.Spans.data() : nullptr;
    job.RowSpans = runs ? image.RowSpans.data() + firstRow : nullptr;
    walkRowsOn(CurrentPath, job);
}
