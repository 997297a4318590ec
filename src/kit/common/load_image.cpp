// load_image.cpp -- decoding and scaling of the game's pictures, shared by the
// game and the tests so that both see the same sizes and the same pixels.
#include "common.h"

#include <SDL.h>
#include <SDL_image.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <cstring>

namespace {

// Larger asks come only from broken settings; refusing them keeps one bad
// number from costing gigabytes.
constexpr int LargestSide = 16384;

// A missing picture must be plain to see without stopping the game: a dim
// checker of magenta and black, opaque so that drawAlpha shows it too.
constexpr int PlaceholderSquare = 8;
constexpr uint32_t PlaceholderLight = 0xff6a1f6au;
constexpr uint32_t PlaceholderDark = 0xff000000u;

void makePlaceholder(KitImage& image, int width, int height) {
    image = KitImage{};
    if (width <= 0 || height <= 0 || width > LargestSide || height > LargestSide) {
        return;
    }
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool light = ((x / PlaceholderSquare) + (y / PlaceholderSquare)) % 2 == 0;
            image.Pixels[static_cast<size_t>(y) * width + x] =
                light ? PlaceholderLight : PlaceholderDark;
        }
    }
    kitFindSpans(image);
}

// The file's pixels as 0xAARRGGBB words at its own size; false when it cannot
// be read or decoded.
bool decodeFile(const char* path, KitImage& decoded) {
    SDL_Surface* loaded = IMG_Load(path);
    if (loaded == nullptr) {
        return false;
    }
    // Pictures without alpha (JPG) come out opaque here, which is what a
    // plain copy of a background expects.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return false;
    }
    bool ok = argb->w > 0 && argb->h > 0 && argb->w <= LargestSide && argb->h <= LargestSide;
    if (ok && SDL_LockSurface(argb) == 0) {
        decoded.Width = argb->w;
        decoded.Height = argb->h;
        decoded.Pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
        const auto* bytes = static_cast<const unsigned char*>(argb->pixels);
        for (int row = 0; row < argb->h; ++row) {
            std::memcpy(decoded.Pixels.data() + static_cast<size_t>(row) * argb->w,
                        bytes + static_cast<size_t>(row) * argb->pitch,
                        static_cast<size_t>(argb->w) * sizeof(uint32_t));
        }
        SDL_UnlockSurface(argb);
    } else {
        ok = false;
    }
    SDL_FreeSurface(argb);
    return ok;
}

// The asked size, with a zero side following the other side's proportion.
void targetSize(const KitImage& decoded, int& width, int& height) {
    if (width <= 0 && height <= 0) {
        width = decoded.Width;
        height = decoded.Height;
    } else if (width <= 0) {
        width = static_cast<int>(int64_t{decoded.Width} * height / decoded.Height);
    } else if (height <= 0) {
        height = static_cast<int>(int64_t{decoded.Height} * width / decoded.Width);
    }
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
}

} // namespace

bool kitLoadImage(KitImage& image, const char* path, int width, int height) {
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    KitImage decoded;
    if (path == nullptr || width > LargestSide || height > LargestSide ||
        !decodeFile(path, decoded)) {
        makePlaceholder(image, width, height);
        return false;
    }
    int targetWidth = width;
    int targetHeight = height;
    targetSize(decoded, targetWidth, targetHeight);
    // A side that follows the other's proportion can outgrow the largest
    // side even when the asked one did not (a tall picture asked 16384 wide).
    if (targetWidth > LargestSide || targetHeight > LargestSide) {
        makePlaceholder(image, width, height);
        return false;
    }
    if (targetWidth == decoded.Width && targetHeight == decoded.Height) {
        image = std::move(decoded);
        kitFindSpans(image);
        return true;
    }
    KitImage scaled;
    scaled.Width = targetWidth;
    scaled.Height = targetHeight;
    scaled.Pixels.resize(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight));
    // The words are B, G, R, A in memory on this little-endian platform, so
    // alpha is channel 3. Without the premultiplied flag stb weights every
    // sample by its alpha, so the invisible colour around a sprite (often
    // black) does not bleed into its edges as a dark fringe; sRGB resampling
    // keeps thin bright lines from dimming when pictures shrink.
    constexpr int Channels = 4;
    constexpr int AlphaChannel = 3;
    const int ok = stbir_resize_uint8_srgb_edgemode(
        reinterpret_cast<const unsigned char*>(decoded.Pixels.data()), decoded.Width,
        decoded.Height, 0, reinterpret_cast<unsigned char*>(scaled.Pixels.data()), targetWidth,
        targetHeight, 0, Channels, AlphaChannel, 0, STBIR_EDGE_CLAMP);
    if (ok == 0) {
        makePlaceholder(image, width, height);
        return false;
    }
    image = std::move(scaled);
    kitFindSpans(image);
    return true;
}
