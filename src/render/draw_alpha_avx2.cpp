// draw_alpha_avx2.cpp -- drawAlpha's kernels for processors with AVX2: eight
// pixels at a time.
//
// This file alone is built for AVX2 (x86-64 builds only) and runs only after
// drawAlpha has asked the processor; it includes nothing that other files
// also compile.
#include "blend_rows.h"
#include "blend_words.h"

#include <immintrin.h>

namespace {

// The same lane layout as the SSE2 kernel: blue and red in the even 16-bit
// lanes' low bytes, green and alpha taken by a shift, no unpacking.
inline __m256i blendEight(__m256i d, __m256i s) {
    const __m256i evenBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i by257 = _mm256_set1_epi16(257);
    // Alpha into both 16-bit halves of each pixel with one byte shuffle.
    const __m256i alphaBytes =
        _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3, -1,
                         7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i a = _mm256_shuffle_epi8(s, alphaBytes);
    const __m256i na = _mm256_sub_epi16(evenBytes, a);
    const __m256i blueRed = _mm256_add_epi16(
        _mm256_mulhi_epu16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, evenBytes), na), one), by257),
        _mm256_mulhi_epu16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, evenBytes), a), one), by257));
    const __m256i greenAlpha = _mm256_add_epi16(
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), na), one),
                           by257),
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), a), one),
                           by257));
    return _mm256_and_si256(_mm256_or_si256(blueRed, _mm256_slli_epi16(greenAlpha, 8)),
                            _mm256_set1_epi32(static_cast<int>(ColourBits)));
}

// With the picture's share worked out beforehand only the window's side is
// left: half the products. The sums stay within each byte, so they are added
// as whole words.
inline __m256i blendShareEight(__m256i d, __m256i share) {
    const __m256i evenBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i by257 = _mm256_set1_epi16(257);
    const __m256i topBytes =
        _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3, -1,
                         7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i na = _mm256_shuffle_epi8(share, topBytes);
    const __m256i blueRed = _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, evenBytes), na), one), by257);
    const __m256i greenAlpha = _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), na), one), by257);
    const __m256i window = _mm256_or_si256(blueRed, _mm256_slli_epi16(greenAlpha, 8));
    return _mm256_and_si256(_mm256_add_epi32(window, share),
                            _mm256_set1_epi32(static_cast<int>(ColourBits)));
}

// Whole vectors only, rounded out from each run as the walk allows: a mixed
// run's vectors may run on into its neighbours, and the last vector of a row
// is moved back to end with the row, reading its words before the ones
// before it are written. A copy's last vector ends with its run. Rows and
// runs narrower than one vector go word by word.
struct Avx2Kernels {
    static void blend(uint32_t* dst, const uint32_t* src, int from, int to, int width) {
        if (width < 8) {
            ScalarKernels::blend(dst, src, from, to, width);
            return;
        }
        const int lastPos = from + (to - from - 1) / 8 * 8;
        const int lastAt = lastPos < width - 8 ? lastPos : width - 8;
        const __m256i lastD = load(dst + lastAt);
        const __m256i lastS = load(src + lastAt);
        for (int i = from; i < lastPos; i += 8) {
            store(dst + i, blendEight(load(dst + i), load(src + i)));
        }
        store(dst + lastAt, blendEight(lastD, lastS));
    }
    static void copy(uint32_t* dst, const uint32_t* src, int from, int to) {
        if (to - from < 8) {
            ScalarKernels::copy(dst, src, from, to);
            return;
        }
        const __m256i colour = colourMask();
        for (int i = from; i + 8 < to; i += 8) {
            store(dst + i, _mm256_and_si256(load(src + i), colour));
        }
        store(dst + to - 8, _mm256_and_si256(load(src + to - 8), colour));
    }

    static void blendShares(uint32_t* dst, const uint32_t* shares) {
        store(dst, blendShareEight(load(dst), load(shares)));
    }
    static void copyBlock(uint32_t* dst, const uint32_t* src) {
        store(dst, _mm256_and_si256(load(src), colourMask()));
    }
    static void copyWideBlock(uint32_t* dst, const uint32_t* src) {
        const __m256i colour = colourMask();
        for (int i = 0; i < KitWideBlockPixels; i += 8) {
            store(dst + i, _mm256_and_si256(load(src + i), colour));
        }
    }

private:
    static __m256i load(const uint32_t* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
    static void store(uint32_t* at, __m256i words) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), words);
    }
    static __m256i colourMask() { return _mm256_set1_epi32(static_cast<int>(ColourBits)); }
};

} // namespace

void walkRowsAvx2(const BlendJob& job) {
    walkRows<Avx2Kernels>(job);
}

void drawBlocksAvx2(const BlockJob& job) {
    drawBlocks<Avx2Kernels>(job);
}
