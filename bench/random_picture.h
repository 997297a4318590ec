// random_picture.h -- a picture whose every pixel has its own colour and
// alpha (xorshift words): nothing to skip or copy, every pixel blended. For
// the blend benchmarks, native and in WebAssembly alike.
#pragma once

#include "kit/kit.h"

#include <cstddef>
#include <cstdint>

inline KitImage randomPicture(int width, int height) {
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
