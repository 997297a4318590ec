// Start-up's pictures: which decoder and which way of writing the PNG files
// decode the game's own pictures fastest, and what loading the catalogue on
// every core gains over one core. All from memory (the files' bytes are read
// once), so the disk does not blur the comparison; the catalogue loads read
// the files as the game does.
//
// Decoders: SDL_image (what the game used first), libpng's simplified reader,
// libspng and stb_image, each giving the same 0xAARRGGBB words. Files: as the
// asset generator writes them (rows unfiltered), and as they were written
// before (libpng's adaptive filters, as Cairo's writer chose them).
#include "kit/headless.h"
#include "render/render.h"
#include "shell/shell.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::vector<Bytes> readPictures() {
    std::vector<std::string> paths;
    const std::filesystem::path root = std::filesystem::path(TOLVANE_GAME_DIR) / "RESOURCE";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".png") {
            paths.push_back(entry.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Bytes> files;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// The same pixels written again with libpng's adaptive row filters.
Bytes withAdaptiveFilters(const Bytes& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, file.data(), file.size());
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);

    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t size) {
            auto* sink = static_cast<Bytes*>(png_get_io_ptr(p));
            sink->insert(sink->end(), data, data + size);
        },
        nullptr);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, image.width, image.height, 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image.width) * (alpha ? 4 : 3);
    for (png_uint_32 row = 0; row < image.height; ++row) {
        png_write_row(png, pixels.data() + row * stride);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

const std::vector<Bytes>& shippedFiles() {
    static const std::vector<Bytes> files = readPictures();
    return files;
}

const std::vector<Bytes>& filteredFiles() {
    static const std::vector<Bytes> files = [] {
        std::vector<Bytes> all;
        for (const Bytes& file : shippedFiles()) {
            all.push_back(withAdaptiveFilters(file));
        }
        return all;
    }();
    return files;
}

// Red and blue change places: RGBA bytes to 0xAARRGGBB words.
void swapRedBlue(std::vector<uint32_t>& words) {
    for (uint32_t& word : words) {
        word = (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
    }
}

std::vector<uint32_t> bySdlImage(const Bytes& file) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<uint32_t> words(static_cast<size_t>(argb->w) * argb->h);
    for (int row = 0; row < argb->h; ++row) {
        std::memcpy(words.data() + static_cast<size_t>(row) * argb->w,
                    static_cast<const unsigned char*>(argb->pixels) +
                        static_cast<size_t>(row) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_FreeSurface(argb);
    return words;
}

std::vector<uint32_t> byLibpng(const Bytes& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, file.data(), file.size());
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> words(static_cast<size_t>(image.width) * image.height);
    png_image_finish_read(&image, nullptr, words.data(), 0, nullptr);
    return words;
}

std::vector<uint32_t> bySpng(const Bytes& file) {
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_buffer(context, file.data(), file.size());
    size_t size = 0;
    spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size);
    std::vector<uint32_t> words(size / 4);
    spng_decode_image(context, words.data(), size, SPNG_FMT_RGBA8, 0);
    spng_ctx_free(context);
    swapRedBlue(words);
    return words;
}

std::vector<uint32_t> byStb(const Bytes& file) {
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width,
                                                &height, &channels, 4);
    std::vector<uint32_t> words(static_cast<size_t>(width) * height);
    std::memcpy(words.data(), rgba, words.size() * 4);
    stbi_image_free(rgba);
    swapRedBlue(words);
    return words;
}

using Decoder = std::vector<uint32_t> (*)(const Bytes&);

void BM_Decode(benchmark::State& state, Decoder decoder, bool shipped) {
    const std::vector<Bytes>& files = shipped ? shippedFiles() : filteredFiles();
    // Every decoder must give the same words as libpng on the shipped files.
    for (size_t i = 0; i < files.size(); i += 37) {
        if (decoder(files[i]) != byLibpng(shippedFiles()[i])) {
            state.SkipWithError("the decoder gives other pixels");
            return;
        }
    }
    for (auto _ : state) {
        for (const Bytes& file : files) {
            benchmark::DoNotOptimize(decoder(file).data());
        }
    }
}
BENCHMARK_CAPTURE(BM_Decode, sdl_image_unfiltered, bySdlImage, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, libpng_unfiltered, byLibpng, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, spng_unfiltered, bySpng, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, stb_unfiltered, byStb, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, sdl_image_filtered, bySdlImage, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, libpng_filtered, byLibpng, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, spng_filtered, bySpng, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, stb_filtered, byStb, false)->Unit(benchmark::kMillisecond);

// The whole catalogue as initGraphics loads it, from the game folder: one
// picture after another, or as a batch on every core. Wall-clock time, since
// the batch's work is spread over threads.
void BM_LoadCatalogue(benchmark::State& state, bool parallel) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(TOLVANE_GAME_DIR);
    headlessReset();
    resetWorld();
    for (auto _ : state) {
        std::vector<KitImageLoad> batch;
        for (const CatalogueEntry& entry : imageCatalogue()) {
            KitImageLoad load;
            load.Image = entry.Image;
            load.Path = cataloguePath(entry);
            catalogueLoadSize(entry, load.Width, load.Height);
            batch.push_back(std::move(load));
        }
        if (parallel) {
            kitStartLoadingImages(batch);
            kitFinishLoadingImages();
        } else {
            for (KitImageLoad& load : batch) {
                load.Loaded = kitLoadImage(*load.Image, load.Path.c_str(), load.Width, load.Height);
            }
        }
    }
    std::filesystem::current_path(previous);
}
BENCHMARK_CAPTURE(BM_LoadCatalogue, serial, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadCatalogue, parallel, true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
