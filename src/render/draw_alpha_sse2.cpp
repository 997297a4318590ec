// draw_alpha_sse2.cpp -- drawAlpha's kernels for SSE2, which every x86-64
// processor has: four pixels at a time. Built for x86-64 only.
#include "blend_rows.h"
#include "blend_words.h"

#include <emmintrin.h>

namespace {

// Four pixels at once, with the channels kept in place: the even bytes (blue,
// red) and the odd bytes (green, alpha) each become two 16-bit lanes per
// pixel, so no unpacking is needed and the products fit the lanes.
inline __m128i blendFour(__m128i d, __m128i s) {
    const __m128i evenBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i by257 = _mm_set1_epi16(257);
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i na = _mm_sub_epi16(evenBytes, a);
    const auto quotient = [&](__m128i x, __m128i y) {
        return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, y), one), by257);
    };
    const __m128i blueRed = _mm_add_epi16(quotient(_mm_and_si128(d, evenBytes), na),
                                          quotient(_mm_and_si128(s, evenBytes), a));
    const __m128i greenAlpha =
        _mm_add_epi16(quotient(_mm_srli_epi16(d, 8), na), quotient(_mm_srli_epi16(s, 8), a));
    return _mm_and_si128(_mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8)),
                         _mm_set1_epi32(static_cast<int>(ColourBits)));
}

// The blend with the picture's share worked out beforehand (see the AVX2
// kernels).
inline __m128i blendShareFour(__m128i d, __m128i share) {
    const __m128i evenBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i by257 = _mm_set1_epi16(257);
    __m128i na = _mm_srli_epi32(share, 24);
    na = _mm_or_si128(na, _mm_slli_epi32(na, 16));
    const __m128i blueRed = _mm_mulhi_epu16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, evenBytes), na), one), by257);
    const __m128i greenAlpha =
        _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(d, 8), na), one), by257);
    const __m128i window = _mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8));
    return _mm_and_si128(_mm_add_epi32(window, share),
                         _mm_set1_epi32(static_cast<int>(ColourBits)));
}

// Whole vectors only, rounded out from each run as the walk allows: a mixed
// run's vectors may run on into its neighbours, and the last vector of a row
// is moved back to end with the row, reading its words before the ones
// before it are written. A copy's last vector ends with its run. Rows and
// runs narrower than one vector go word by word.
struct Sse2Kernels {
    static void blend(uint32_t* dst, const uint32_t* src, int from, int to, int width) {
        if (width < 4) {
            ScalarKernels::blend(dst, src, from, to, width);
            return;
        }
        const int lastPos = from + (to - from - 1) / 4 * 4;
        const int lastAt = lastPos < width - 4 ? lastPos : width - 4;
        const __m128i lastD = load(dst + lastAt);
        const __m128i lastS = load(src + lastAt);
        for (int i = from; i < lastPos; i += 4) {
            store(dst + i, blendFour(load(dst + i), load(src + i)));
        }
        store(dst + lastAt, blendFour(lastD, lastS));
    }
    static void copy(uint32_t* dst, const uint32_t* src, int from, int to) {
        if (to - from < 4) {
            ScalarKernels::copy(dst, src, from, to);
            return;
        }
        const __m128i colour = colourMask();
        for (int i = from; i + 4 < to; i += 4) {
            store(dst + i, _mm_and_si128(load(src + i), colour));
        }
        store(dst + to - 4, _mm_and_si128(load(src + to - 4), colour));
    }

    // A block is two vectors.
    static void blendShares(uint32_t* dst, const uint32_t* shares) {
        store(dst, blendShareFour(load(dst), load(shares)));
        store(dst + 4, blendShareFour(load(dst + 4), load(shares + 4)));
    }
    static void copyBlock(uint32_t* dst, const uint32_t* src) {
        store(dst, _mm_and_si128(load(src), colourMask()));
        store(dst + 4, _mm_and_si128(load(src + 4), colourMask()));
    }
    static void copyWideBlock(uint32_t* dst, const uint32_t* src) {
        const __m128i colour = colourMask();
        for (int i = 0; i < KitWideBlockPixels; i += 4) {
            store(dst + i, _mm_and_si128(load(src + i), colour));
        }
    }

private:
    static __m128i load(const uint32_t* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    }
    static void store(uint32_t* at, __m128i words) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), words);
    }
    static __m128i colourMask() { return _mm_set1_epi32(static_cast<int>(ColourBits)); }
};

} // namespace

void walkRowsSse2(const BlendJob& job) {
    walkRows<Sse2Kernels>(job);
}

void drawBlocksSse2(const BlockJob& job) {
    drawBlocks<Sse2Kernels>(job);
}
