// load_image.cpp -- decoding and scaling of the game's pictures, shared by the
// game and the tests so that both see the same sizes and the same pixels, and
// the loading of a whole batch of them on every core.
//
// PNG files are decoded by libpng straight into the picture's words (the
// decoders measured on the game's own pictures were within a tenth of each
// other, see bench/load_bench.cpp; libpng is the reference decoder and fails
// cleanly on broken files); anything else (the lawn is a JPEG) goes through
// SDL_image.
#include "common.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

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

bool sizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= LargestSide && height <= LargestSide;
}

bool isPng(const char* path) {
    unsigned char signature[8] = {};
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    const size_t got = std::fread(signature, 1, sizeof signature, file);
    std::fclose(file);
    return got == sizeof signature && png_sig_cmp(signature, 0, sizeof signature) == 0;
}

// libpng writes the words directly: blue, green, red, alpha in memory is
// 0xAARRGGBB on a little-endian processor (and alpha first on a big one).
// Every layout (grey, palette, with or without alpha, 16 bits) comes out as
// 8-bit words, opaque where the file has no alpha. The zlib stream's own
// checksum is not worked out: every chunk's CRC already guards the data, and
// the checksum was a tenth of the decoding.
bool decodePng(const char* path, KitImage& decoded) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(file);
        return false;
    }
    // Nothing with a destructor may live between here and a png_error.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        decoded = KitImage{};
        return false;
    }
    png_init_io(png, file);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!sizeAllowed(width, height)) {
        png_error(png, "picture too large");
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * sizeof(uint32_t)) {
        png_error(png, "unexpected layout");
    }
    decoded.Width = static_cast<int>(width);
    decoded.Height = static_cast<int>(height);
    decoded.Pixels.resize(static_cast<size_t>(width) * height);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 row = 0; row < height; ++row) {
            png_read_row(png,
                         reinterpret_cast<png_bytep>(decoded.Pixels.data() +
                                                     static_cast<size_t>(row) * width),
                         nullptr);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

bool decodeOther(const char* path, KitImage& decoded) {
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
    bool ok = sizeAllowed(argb->w, argb->h);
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

// The file's pixels as 0xAARRGGBB words at its own size; false when it cannot
// be read or decoded.
bool decodeFile(const char* path, KitImage& decoded) {
    return isPng(path) ? decodePng(path, decoded) : decodeOther(path, decoded);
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

// ---- the batch

std::vector<KitImageLoad>* Batch = nullptr;
std::atomic<size_t> NextLoad{0};
std::vector<std::thread> Workers;

// Takes pictures of the batch until none is left. A picture that cannot be
// loaded (even for want of memory) gets its stand-in, as on its own.
void loadFromBatch() {
    for (;;) {
        const size_t index = NextLoad.fetch_add(1);
        if (index >= Batch->size()) {
            return;
        }
        KitImageLoad& load = (*Batch)[index];
        try {
            load.Loaded = kitLoadImage(*load.Image, load.Path.c_str(), load.Width, load.Height);
        } catch (const std::bad_alloc&) {
            *load.Image = KitImage{};
            load.Loaded = false;
        }
    }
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

void kitStartLoadingImages(std::vector<KitImageLoad>& batch) {
    kitFinishLoadingImages();
    // SDL_image sets up its decoders on first use, which is not safe from
    // several threads at once.
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    Batch = &batch;
    NextLoad = 0;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>(cores, batch.size());
    for (size_t i = 0; i < threads; ++i) {
        try {
            Workers.emplace_back([] {
                loadFromBatch();
                // SDL keeps an error text for each thread that failed a
                // call; a thread SDL did not start must give it back.
                SDL_TLSCleanup();
            });
        } catch (const std::system_error&) {
            break; // fewer threads, or none: Finish does the rest
        }
    }
}

void kitFinishLoadingImages() {
    if (Batch == nullptr) {
        return;
    }
    loadFromBatch();
    for (std::thread& worker : Workers) {
        worker.join();
    }
    Workers.clear();
    Batch = nullptr;
}

void kit::abandonLoadingImages() {
    if (Batch == nullptr) {
        return;
    }
    // No worker takes another picture; those being decoded are finished,
    // since a thread cannot be stopped halfway, and then every worker is
    // joined: a thread left running as the process ends would end it with
    // std::terminate instead of its exit code.
    NextLoad.store(Batch->size());
    for (std::thread& worker : Workers) {
        worker.join();
    }
    Workers.clear();
    Batch = nullptr;
}
