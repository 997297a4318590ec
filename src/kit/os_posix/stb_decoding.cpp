// stb_decoding.cpp -- stb_image from Debian's libstb-dev, compiled here with
// only the decoders the game's pictures need.
#include "stb_decoding.h"

#include "../common/common.h"

#include <cstdio>
#include <memory>

// The same scalar code on every processor: its SIMD paths are meant to match
// it, but a frame hash that differed between the desktop and the browser
// would cost more than the few milliseconds of the lawn's one JPEG. The
// failure texts are a global that several decoding threads would share.
#define STBI_NO_SIMD
#define STBI_NO_FAILURE_STRINGS
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

static_assert(STBI_MAX_DIMENSIONS == kit::LargestSide);

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

struct PixelsFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

} // namespace

bool kit::decodeWithStb(const char* path, KitImage& decoded) {
    const std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "rb"));
    if (file == nullptr) {
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    constexpr int Rgba = 4;
    const std::unique_ptr<stbi_uc, PixelsFree> pixels(
        stbi_load_from_file(file.get(), &width, &height, &channels, Rgba));
    if (pixels == nullptr || width <= 0 || height <= 0 || width > LargestSide ||
        height > LargestSide) {
        return false;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    decoded.Width = width;
    decoded.Height = height;
    decoded.Pixels.resize(count);
    const stbi_uc* at = pixels.get();
    for (size_t i = 0; i < count; ++i, at += Rgba) {
        decoded.Pixels[i] =
            uint32_t{at[3]} << 24 | uint32_t{at[0]} << 16 | uint32_t{at[1]} << 8 | uint32_t{at[2]};
    }
    return true;
}
