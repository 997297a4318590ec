// blend_words.h -- the blend of one pixel word, the reference that every
// vector kernel must equal and the tail that each of them ends with.
#pragma once

#include "../kit/kit.h"

#include <cstdint>

namespace {

// x / 255 rounded down, for every x from 0 to 255 * 255.
inline uint32_t divideBy255(uint32_t x) {
    return (x * 0x8081u) >> 23;
}

// d blended with a pixel whose share of the blend is share (KitImage::MixedWords).
inline uint32_t blendShare(uint32_t d, uint32_t share) {
    const uint32_t na = share >> 24;
    const uint32_t r = divideBy255(((d >> 16) & 255) * na);
    const uint32_t g = divideBy255(((d >> 8) & 255) * na);
    const uint32_t b = divideBy255((d & 255) * na);
    return (((r << 16) | (g << 8) | b) + share) & 0x00FFFFFFu;
}

inline uint32_t blendWord(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    const uint32_t na = 255 - a;
    const uint32_t r = divideBy255(((d >> 16) & 255) * na) + divideBy255(((s >> 16) & 255) * a);
    const uint32_t g = divideBy255(((d >> 8) & 255) * na) + divideBy255(((s >> 8) & 255) * a);
    const uint32_t b = divideBy255((d & 255) * na) + divideBy255((s & 255) * a);
    return (r << 16) | (g << 8) | b;
}

constexpr uint32_t ColourBits = 0x00FFFFFFu;

struct ScalarKernels {
    static void blend(uint32_t* dst, const uint32_t* src, int from, int to, int /*width*/) {
        for (int i = from; i < to; ++i) {
            dst[i] = blendWord(dst[i], src[i]);
        }
    }
    static void copy(uint32_t* dst, const uint32_t* src, int from, int to) {
        for (int i = from; i < to; ++i) {
            dst[i] = src[i] & ColourBits;
        }
    }
    static void blendShares(uint32_t* dst, const uint32_t* shares) {
        for (int i = 0; i < KitBlockPixels; ++i) {
            dst[i] = blendShare(dst[i], shares[i]);
        }
    }
    static void copyBlock(uint32_t* dst, const uint32_t* src) { copy(dst, src, 0, KitBlockPixels); }
    static void copyWideBlock(uint32_t* dst, const uint32_t* src) {
        copy(dst, src, 0, KitWideBlockPixels);
    }
};

} // namespace
