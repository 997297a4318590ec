// draw_alpha.cpp -- per-pixel alpha blending into the window picture.
//
// Called for every sprite of every frame, so it works on the two pixel
// buffers directly. The divisions by 255 are done as (x * 0x8081) >> 23,
// which equals x / 255 for every product 0..255 * 255 (checked exhaustively by
// the tests), so the result is bit-exact to the plain formula.
#include "render.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline uint32_t div255(uint32_t x) {
    return (x * 0x8081u) >> 23;
}

inline uint32_t blendPixel(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    const uint32_t na = 255 - a;
    const uint32_t r = div255(((d >> 16) & 255) * na) + div255(((s >> 16) & 255) * a);
    const uint32_t g = div255(((d >> 8) & 255) * na) + div255(((s >> 8) & 255) * a);
    const uint32_t b = div255((d & 255) * na) + div255((s & 255) * a);
    return (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit lanes (B, G, R, A each).
inline __m128i blendWide(__m128i d, __m128i s) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i dq = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(d, inverse), magic), 7);
    const __m128i sq = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(s, alpha), magic), 7);
    return _mm_add_epi16(dq, sq);
}

void blendRow(uint32_t* dst, const uint32_t* src, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourOnly = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = blendWide(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
        const __m128i hi = blendWide(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
        const __m128i out = _mm_and_si128(_mm_packus_epi16(lo, hi), colourOnly);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    for (; i < count; ++i) {
        dst[i] = blendPixel(dst[i], src[i]);
    }
}
#else
void blendRow(uint32_t* dst, const uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = blendPixel(dst[i], src[i]);
    }
}
#endif

} // namespace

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
    const int count = static_cast<int>(endColumn - firstColumn);
    for (int64_t row = firstRow; row < endRow; ++row) {
        uint32_t* dst = window.Pixels.data() + (y + row) * W + x + firstColumn;
        const uint32_t* src = image.Pixels.data() + row * w + firstColumn;
        blendRow(dst, src, count);
    }
}
