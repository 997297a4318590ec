// spans.cpp -- the runs of fully transparent and fully opaque pixels in each
// row of a picture, and the same runs cut into blocks, worked out once so
// that drawing can skip or copy them.
#include "common.h"

#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A clear or solid run shorter than a block joins the mixed runs beside it:
// a mixed block may reach that far into the runs beside it. (Longer
// thresholds, 12 to 24, measured no faster on the game's sprites.)
constexpr int ShortestRun = KitBlockPixels;

KitRunKind kindOf(uint32_t word) {
    const uint32_t alpha = word >> 24;
    if (alpha == 0) {
        return KitRunKind::Clear;
    }
    return alpha == 255 ? KitRunKind::Solid : KitRunKind::Mixed;
}

// The picture's own share of a blend: 255 - alpha on top, and each colour
// channel times alpha / 255, rounded down.
uint32_t blendShare(uint32_t word) {
    const uint32_t alpha = word >> 24;
    uint32_t share = (255 - alpha) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        share |= (((word >> shift) & 0xFFu) * alpha / 255) << shift;
    }
    return share;
}

// The first column from start on whose pixel is not of kind, or width. Four
// pixels at a time where the processor allows: this scan is most of the work
// of finding the runs, done once for every pixel of every picture.
int runEnd(const uint32_t* words, int start, int width, KitRunKind kind) {
    int x = start;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    for (; x + 4 <= width; x += 4) {
        const __m128i alpha =
            _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words + x)), 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i solid = _mm_cmpeq_epi32(alpha, full);
        const __m128i same = kind == KitRunKind::Clear ? clear
                             : kind == KitRunKind::Solid
                                 ? solid
                                 : _mm_cmpeq_epi32(_mm_or_si128(clear, solid), zero);
        const int lanes = _mm_movemask_ps(_mm_castsi128_ps(same));
        if (lanes != 0xF) {
            return x + __builtin_ctz(static_cast<unsigned>(~lanes));
        }
    }
#endif
    while (x < width && kindOf(words[x]) == kind) {
        ++x;
    }
    return x;
}

uint32_t blockAt(int row, int column) {
    return (static_cast<uint32_t>(row) << 16) | static_cast<uint32_t>(column);
}

void findRowSpans(KitImage& image, int row) {
    const int width = image.Width;
    const uint32_t* words = image.Pixels.data() + static_cast<size_t>(row) * width;
    const size_t rowStart = image.Spans.size();
    image.RowSpans.push_back(static_cast<uint32_t>(rowStart));
    int start = 0;
    while (start < width) {
        KitRunKind kind = kindOf(words[start]);
        const int end = runEnd(words, start + 1, width, kind);
        if (end - start < ShortestRun) {
            kind = KitRunKind::Mixed;
        }
        if (kind == KitRunKind::Mixed && image.Spans.size() > rowStart &&
            image.Spans.back().Kind == KitRunKind::Mixed) {
            image.Spans.back().End = static_cast<uint16_t>(end);
        } else {
            image.Spans.push_back(
                KitSpan{static_cast<uint16_t>(start), static_cast<uint16_t>(end), kind});
        }
        start = end;
    }
}

// Cuts the row's runs into blocks; false when a mixed run cannot be covered
// by blocks that stay in the row without overlapping (a row of little more
// than a block that is mixed almost throughout).
bool findRowBlocks(KitImage& image, int row) {
    const int width = image.Width;
    for (uint32_t i = image.RowSpans[row]; i < image.Spans.size(); ++i) {
        const KitSpan span = image.Spans[i];
        if (span.Kind == KitRunKind::Mixed) {
            const int blocks = (span.End - span.Start + KitBlockPixels - 1) / KitBlockPixels;
            int column = span.Start;
            if (column + blocks * KitBlockPixels > width) {
                column = width - blocks * KitBlockPixels;
            }
            if (column < 0) {
                return false;
            }
            const uint32_t* words = image.Pixels.data() + static_cast<size_t>(row) * width;
            for (int b = 0; b < blocks; ++b) {
                const int at = column + b * KitBlockPixels;
                image.MixedBlocks.push_back(blockAt(row, at));
                for (int pixel = at; pixel < at + KitBlockPixels; ++pixel) {
                    image.MixedWords.push_back(blendShare(words[pixel]));
                }
            }
            continue;
        }
        if (span.Kind == KitRunKind::Solid) {
            // A copy stays in its run: the last block overlaps the one before.
            const bool wide = span.End - span.Start >= KitWideBlockPixels;
            const int size = wide ? KitWideBlockPixels : KitBlockPixels;
            std::vector<uint32_t>& blocks = wide ? image.WideSolidBlocks : image.SolidBlocks;
            for (int column = span.Start; column < span.End; column += size) {
                blocks.push_back(
                    blockAt(row, column + size <= span.End ? column : span.End - size));
            }
        }
    }
    return true;
}

} // namespace

void kitFindSpans(KitImage& image) {
    image.Spans.clear();
    image.RowSpans.clear();
    image.SolidBlocks.clear();
    image.WideSolidBlocks.clear();
    image.MixedBlocks.clear();
    image.MixedWords.clear();
    const int width = image.Width;
    const int height = image.Height;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<uint16_t>::max() ||
        image.Pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return;
    }
    image.RowSpans.reserve(static_cast<size_t>(height) + 1);
    bool blocks = width >= KitBlockPixels && height <= std::numeric_limits<uint16_t>::max() &&
                  static_cast<int64_t>(width) * height <= KitBlocksLargest;
    for (int row = 0; row < height; ++row) {
        findRowSpans(image, row);
        blocks = blocks && findRowBlocks(image, row);
    }
    image.RowSpans.push_back(static_cast<uint32_t>(image.Spans.size()));
    if (!blocks) {
        image.SolidBlocks.clear();
        image.WideSolidBlocks.clear();
        image.MixedBlocks.clear();
        image.MixedWords.clear();
    }
}
