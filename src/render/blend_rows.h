// blend_rows.h -- the walk over a sprite's rows and runs that every
// instruction set of drawAlpha shares; each includes it with its own kernels.
//
// The AVX2 kernels live in a file compiled for AVX2 alone, so nothing here may
// pull in code that other files share (no standard templates): whatever that
// file emits must only ever run after the processor was asked.
#pragma once

#include "../kit/kit.h"
#include "blend.h"

#include <cstddef>
#include <cstdint>

// A picture that lies wholly in the window, drawn by its blocks.
struct BlockJob {
    uint32_t* Dst;       // window word under the picture's first pixel
    int64_t DstStride;   // words from one window row to the next
    const uint32_t* Src; // the picture's first pixel
    int64_t SrcStride;   // the picture's width
    const uint32_t* Solid;
    size_t SolidCount;
    const uint32_t* WideSolid;
    size_t WideSolidCount;
    const uint32_t* Mixed;
    size_t MixedCount;
    const uint32_t* MixedWords; // KitBlockPixels for each mixed block
};

// One drawAlpha call after clipping: the drawn columns of the drawn rows.
struct BlendJob {
    uint32_t* Dst;            // window word under the first drawn pixel
    int64_t DstStride;        // words from one window row to the next
    const uint32_t* Src;      // the sprite's first drawn pixel
    int64_t SrcStride;        // the sprite's width
    int64_t Rows;             // rows drawn
    int FirstColumn;          // first drawn column of the sprite
    int EndColumn;            // one past the last drawn column
    const KitSpan* Spans;     // the sprite's runs, or null to blend every pixel
    const uint32_t* RowSpans; // run index of the first drawn row
};

namespace {

// Kernels is a type with two static routines over the columns from .. to - 1
// of one drawn row, which is width columns wide (dst and src point at its
// first column), both leaving the top byte 0:
//   blend(dst, src, from, to, width)  the exact blend
//   copy(dst, src, from, to)          opaque pixels: the source colour
// and for one block: copyBlock(dst, src) and copyWideBlock(dst, src) (a
// block of KitWideBlockPixels), and blendShares(dst, shares), the
// blend with the picture's share of it worked out beforehand (see
// KitImage::MixedWords).
// Transparent pixels are left as they are: the window's words are colours
// only, which is what a blend would make of them.
//
// A blend may also work on columns beyond its run, anywhere in the row: it
// gives an opaque or transparent pixel the word a copy or a skip gives it,
// whether that pixel was done before or is done after. Since the runs
// between two mixed runs are at least KitBlockPixels long, a vector kernel may
// round a mixed run up to whole vectors without reaching another. A copy
// stays in its run.
template <class Kernels> inline void walkRows(const BlendJob& job) {
    const int first = job.FirstColumn;
    const int width = job.EndColumn - first;
    for (int64_t row = 0; row < job.Rows; ++row) {
        uint32_t* dst = job.Dst + row * job.DstStride;
        const uint32_t* src = job.Src + row * job.SrcStride;
        if (job.Spans == nullptr) {
            Kernels::blend(dst, src, 0, width, width);
            continue;
        }
        for (uint32_t i = job.RowSpans[row]; i < job.RowSpans[row + 1]; ++i) {
            const KitSpan span = job.Spans[i];
            const int from = (span.Start > first ? span.Start : first) - first;
            const int to = (span.End < job.EndColumn ? span.End : job.EndColumn) - first;
            if (from >= to) {
                if (span.Start >= job.EndColumn) {
                    break;
                }
                continue;
            }
            if (span.Kind == KitRunKind::Solid) {
                Kernels::copy(dst, src, from, to);
            } else if (span.Kind == KitRunKind::Mixed) {
                Kernels::blend(dst, src, from, to, width);
            }
        }
    }
}

// Each list is one loop of whole blocks, whatever the rows hold, so the
// processor does not stumble at every change of run. The order of the lists
// does not matter: a mixed block that reaches into a solid run gives its
// pixels the source colour, as the copy does, before or after it.
template <class Kernels> inline void drawBlocks(const BlockJob& job) {
    // Copied out of job: the vector stores may alias anything, and would make
    // the compiler read every field again for each block.
    uint32_t* const dst = job.Dst;
    const uint32_t* const src = job.Src;
    const int64_t dstStride = job.DstStride;
    const int64_t srcStride = job.SrcStride;
    const auto row = [](uint32_t block) { return static_cast<int64_t>(block >> 16); };
    const auto column = [](uint32_t block) { return static_cast<int64_t>(block & 0xFFFFu); };
    const uint32_t* const solid = job.Solid;
    const size_t solidCount = job.SolidCount;
    for (size_t i = 0; i < solidCount; ++i) {
        const uint32_t block = solid[i];
        Kernels::copyBlock(dst + row(block) * dstStride + column(block),
                           src + row(block) * srcStride + column(block));
    }
    const uint32_t* const wide = job.WideSolid;
    const size_t wideCount = job.WideSolidCount;
    for (size_t i = 0; i < wideCount; ++i) {
        const uint32_t block = wide[i];
        Kernels::copyWideBlock(dst + row(block) * dstStride + column(block),
                               src + row(block) * srcStride + column(block));
    }
    const uint32_t* const mixed = job.Mixed;
    const uint32_t* const shares = job.MixedWords;
    const size_t mixedCount = job.MixedCount;
    for (size_t i = 0; i < mixedCount; ++i) {
        Kernels::blendShares(dst + row(mixed[i]) * dstStride + column(mixed[i]),
                             shares + i * KitBlockPixels);
    }
}

} // namespace

// Each instruction set's walk, in a file of its own (draw_alpha.cpp holds the
// scalar ones); the build compiles the SSE2 and AVX2 files for x86-64 only.
void walkRowsScalar(const BlendJob& job);
void walkRowsSse2(const BlendJob& job);
void walkRowsAvx2(const BlendJob& job);
void drawBlocksScalar(const BlockJob& job);
void drawBlocksSse2(const BlockJob& job);
void drawBlocksAvx2(const BlockJob& job);

// The paths this build has, from the one file of its processor family
// (draw_alpha_x86.cpp, or draw_alpha_portable.cpp elsewhere), beside
// blend.h's blendPathRuns: the fastest path that runs here, and the walks of a
// path that runs.
BlendPath fastestBlendPath();
void walkRowsOn(BlendPath path, const BlendJob& job);
void drawBlocksOn(BlendPath path, const BlockJob& job);
