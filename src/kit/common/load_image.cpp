// load_image.cpp -- scaling of the game's pictures, shared by the game and the
// tests on every system so that all see the same sizes and the same pixels,
// and the loading of a whole batch of them on every core. The decoding itself
// is the operating system's (kit::decodePicture). Without threads (the
// browser, single_thread.h) the batch is decoded in slices on the game's
// thread instead.
#include "common.h"
#include "single_thread.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <new>
#include <system_error>
#include <thread>

namespace {

using kit::LargestSide;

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

// Takes the next picture of the batch and loads it; false when none is left.
// A picture that cannot be loaded (even for want of memory) gets its
// stand-in, as on its own.
bool loadOneFromBatch() {
    const size_t index = NextLoad.fetch_add(1);
    if (index >= Batch->size()) {
        return false;
    }
    KitImageLoad& load = (*Batch)[index];
    try {
        load.Loaded = kitLoadImage(*load.Image, load.Path.c_str(), load.Width, load.Height);
    } catch (const std::bad_alloc&) {
        *load.Image = KitImage{};
        load.Loaded = false;
    }
    return true;
}

void loadFromBatch() {
    while (loadOneFromBatch()) {
    }
}

// The workers of a batch: one per core, but never more than pictures. None
// where there are no threads: the game's thread loads the batch in slices.
void startWorkers(size_t pictures) {
    if constexpr (kit::SingleThread) {
        (void)pictures;
    } else {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const size_t threads = std::min<size_t>(cores, pictures);
        for (size_t i = 0; i < threads; ++i) {
            try {
                Workers.emplace_back([] {
                    kit::startDecodingThread();
                    loadFromBatch();
                    kit::endDecodingThread();
                });
            } catch (const std::system_error&) {
                break; // fewer threads, or none: Finish does the rest
            }
        }
    }
}

} // namespace

bool kitLoadImage(KitImage& image, const char* path, int width, int height) {
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    KitImage decoded;
    if (path == nullptr || width > LargestSide || height > LargestSide ||
        !kit::decodePicture(path, decoded)) {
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
    // A process ended by a library's exit() (Xlib's, when the display goes
    // away) runs the static destructors while workers may still be writing
    // into the pictures they destroy. Handlers run before the destructors of
    // whatever existed when they were registered, as the batch and its
    // pictures do now, so this one stops and joins the workers in time.
    [[maybe_unused]] static const bool stoppedAtExit = std::atexit(kit::abandonLoadingImages) == 0;
    kitFinishLoadingImages();
    kit::prepareDecoding();
    Batch = &batch;
    NextLoad = 0;
    startWorkers(batch.size());
}

bool kit::loadMoreImages(int budgetMs) {
    if (Batch == nullptr) {
        return false;
    }
    if (!Workers.empty()) {
        return NextLoad.load() < Batch->size();
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(budgetMs);
    do {
        if (!loadOneFromBatch()) {
            return false;
        }
    } while (Clock::now() < until);
    return NextLoad.load() < Batch->size();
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
