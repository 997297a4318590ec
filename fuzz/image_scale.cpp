// image_scale.cpp -- fuzz target: the picture loader's scaling over
// arbitrary sizes and pixels.
//
// Each input is a small 32-bit picture with alpha, written as a PNG and
// loaded through kitLoadImage at a size taken from the input: zero, negative,
// ordinary, at and beyond the largest side, or one side following the
// other's proportion. The loaded picture has the size asked for (or none
// beyond the largest side) with one word per pixel, and a picture of one
// colour scales to that colour.
#include "fuzz_support.h"

#include "kit/kit.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int LargestSide = 16384;

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

// A PNG with alpha, the game's own picture format: its pixels are the game's
// 0xAARRGGBB words, as red, green, blue and alpha bytes.
std::string png(int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels.size() * 4);
    for (uint32_t word : pixels) {
        for (int shift : {16, 8, 0, 24}) {
            bytes.push_back(static_cast<unsigned char>(word >> shift));
        }
    }
    std::string out;
    stbi_write_png_to_func(appendBytes, &out, width, height, 4, bytes.data(), width * 4);
    return out;
}

// A side to ask for, from two input bytes.
int side(uint8_t kind, uint8_t amount) {
    switch (kind % 8) {
    case 0:
        return 0;
    case 1:
        return amount % 2 ? -1 : INT_MIN;
    case 2:
        return amount % 300 + 1;
    case 3:
        return amount * 16 + 1;
    case 4:
        return LargestSide;
    case 5:
        return LargestSide + 1;
    case 6:
        return INT_MAX;
    default:
        return amount % 3 + 1;
    }
}

bool near(uint32_t a, uint32_t b, int channels) {
    for (int shift = 0; shift < 8 * channels; shift += 8) {
        const int da =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (da < -1 || da > 1) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InScratchFolder inScratch;
    if (size < 7) {
        return 0;
    }
    const int sourceWidth = data[0] % 64 + 1;
    const int sourceHeight = data[1] % 64 + 1;
    const int width = side(data[2], data[3]);
    const int height = side(data[4], data[5]);
    const uint8_t fill = data[6]; // 0: the input's pixels, 1: one colour
    // Pictures this large are fine but take seconds each to scale under the
    // fuzzer's instrumentation (the resize passes over every output column of
    // every source row): it spends its time better on many small ones. A zero or negative
    // side follows the other's proportion.
    const int64_t wide = width > 0    ? width
                         : height > 0 ? int64_t{sourceWidth} * height / sourceHeight
                                      : sourceWidth;
    const int64_t high = height > 0  ? height
                         : width > 0 ? int64_t{sourceHeight} * width / sourceWidth
                                     : sourceHeight;
    if (wide <= LargestSide && high <= LargestSide && wide * (high + sourceHeight) > (1 << 18)) {
        return 0;
    }

    std::vector<uint32_t> pixels(static_cast<size_t>(sourceWidth) * sourceHeight);
    const size_t words = (size - 7) / 4;
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t word = 0;
        if (words > 0) {
            std::memcpy(&word, data + 7 + 4 * ((fill % 2 ? 0 : i) % words), 4);
        }
        pixels[i] = word;
    }
    writeFile("picture.png", png(sourceWidth, sourceHeight, pixels));

    KitImage natural;
    fuzz::check(kitLoadImage(natural, "picture.png", 0, 0), "the picture decodes");
    fuzz::check(natural.Width == sourceWidth && natural.Height == sourceHeight,
                "a natural-size load keeps the size");

    KitImage scaled;
    const bool ok = kitLoadImage(scaled, "picture.png", width, height);
    fuzz::check(scaled.Pixels.size() == static_cast<size_t>(scaled.Width) * scaled.Height,
                "one word per pixel");
    fuzz::check(scaled.Width <= LargestSide && scaled.Height <= LargestSide,
                "no side beyond the largest");
    const bool explicitSize =
        width > 0 && height > 0 && width <= LargestSide && height <= LargestSide;
    if (explicitSize) {
        fuzz::check(ok && scaled.Width == width && scaled.Height == height, "the size asked for");
    }
    if (!ok) {
        return 0;
    }
    fuzz::check(scaled.Width >= 1 && scaled.Height >= 1, "a loaded picture is never empty");

    bool uniform = true;
    for (uint32_t word : natural.Pixels) {
        uniform = uniform && word == natural.Pixels[0];
    }
    const uint32_t alpha = natural.Pixels[0] >> 24;
    if (uniform && (alpha == 0 || alpha == 0xFF)) {
        for (uint32_t word : scaled.Pixels) {
            // A clear picture stays clear whatever its hidden colour; an
            // opaque one keeps its colour.
            fuzz::check(alpha == 0 ? word >> 24 == 0 : near(word, natural.Pixels[0], 4),
                        "a picture of one colour keeps it when scaled");
        }
    }
    return 0;
}
