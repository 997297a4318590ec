// image_scale.cpp -- fuzz target: the picture loader's scaling over
// arbitrary sizes and pixels.
//
// Each input is a small 32-bit picture with alpha, written as a BMP and
// loaded through kitLoadImage at a size taken from the input: zero, negative,
// ordinary, at and beyond the largest side, or one side following the
// other's proportion. The loaded picture has the size asked for (or none
// beyond the largest side) with one word per pixel, and a picture of one
// colour scales to that colour.
#include "fuzz_support.h"

#include "kit/kit.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int LargestSide = 16384;

void put16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value & 0xFFFF));
    put16(out, static_cast<uint16_t>(value >> 16));
}

// A top-down 32-bit BMP with an alpha mask (BITMAPV4HEADER): its pixel
// words are the game's 0xAARRGGBB words as they lie in memory.
std::string bmp(int width, int height, const std::vector<uint32_t>& pixels) {
    constexpr uint32_t HeaderSize = 14 + 108;
    std::string out = "BM";
    put32(out, HeaderSize + static_cast<uint32_t>(pixels.size() * 4));
    put32(out, 0);
    put32(out, HeaderSize);
    put32(out, 108);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(-height));
    put16(out, 1);
    put16(out, 32);
    put32(out, 3); // bit fields
    put32(out, static_cast<uint32_t>(pixels.size() * 4));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
        put32(out, mask);
    }
    put32(out, 0x73524742); // sRGB
    out.append(48, '\0');   // end points and gamma, unused for sRGB
    for (uint32_t word : pixels) {
        put32(out, word);
    }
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
    writeFile("picture.bmp", bmp(sourceWidth, sourceHeight, pixels));

    KitImage natural;
    fuzz::check(kitLoadImage(natural, "picture.bmp", 0, 0), "the picture decodes");
    fuzz::check(natural.Width == sourceWidth && natural.Height == sourceHeight,
                "a natural-size load keeps the size");

    KitImage scaled;
    const bool ok = kitLoadImage(scaled, "picture.bmp", width, height);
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
