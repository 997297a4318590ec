// picture_files.cpp -- pictures on Linux: decoded by libpng and stb_image,
// screenshots written by libpng.
//
// PNG files are decoded by libpng straight into the picture's words (the
// decoders measured on the game's own pictures were within a tenth of each
// other, see bench/load_bench.cpp; libpng is the reference decoder and fails
// cleanly on broken files); anything else (the lawn is a JPEG) goes through
// stb_image, the browser's decoder too, since JPEG decoders may differ by a
// few levels and the game should look the same in both.
#include "../common/common.h"
#include "stb_decoding.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

using kit::LargestSide;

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

// The PNG writing proper, in C style: libpng reports errors by longjmp, so
// nothing with a destructor lives in this frame. rows are the picture's
// words; filler says where their unused byte lies in memory.
const char* writePngRows(FILE* file, const uint32_t* words, int width, int height, int fillerAt) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return "the PNG encoder failed";
    }
    png_init_io(png, file);
    // A screenshot is taken during play: the fastest compression keeps the
    // frame it is taken in from stuttering, at a somewhat larger file.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // The words are 0x00RRGGBB: the unused top byte is dropped as a filler,
    // so the file is opaque whatever that byte holds.
    png_set_filler(png, 0, fillerAt);
    if (fillerAt == PNG_FILLER_AFTER) {
        png_set_bgr(png);
    }
    for (int row = 0; row < height; ++row) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(
                               words + static_cast<size_t>(row) * static_cast<size_t>(width)));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return nullptr;
}

// A new file for writing, or -1 with why set and errno kept. O_EXCL: a file
// already under this name, or one that appears meanwhile, is never
// overwritten.
int createNew(const std::string& path, std::string& why) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        const int error = errno;
        why = path + ": " + std::strerror(error);
        errno = error;
    }
    return descriptor;
}

// Writes the picture into the new file open as descriptor (nothing when it is
// -1) and closes it; a file that could not be written whole is removed.
bool writeInto(int descriptor, const KitImage& picture, const std::string& path, std::string& why) {
    if (descriptor < 0) {
        return false;
    }
    FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        why = path + ": " + std::strerror(errno);
        close(descriptor);
        unlink(path.c_str());
        return false;
    }
    const int fillerAt =
        std::endian::native == std::endian::little ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE;
    const char* failed =
        writePngRows(file, picture.Pixels.data(), picture.Width, picture.Height, fillerAt);
    // A write refused on the way (a full disk) is the reason, not the
    // encoder's own word for it.
    int error = failed != nullptr && std::ferror(file) != 0 ? errno : 0;
    if (error != 0) {
        failed = nullptr;
    }
    // A full disk may show only when the last bytes go out.
    if (std::fflush(file) != 0 && error == 0) {
        error = errno;
    }
    if (std::fclose(file) != 0 && error == 0) {
        error = errno;
    }
    if (failed == nullptr && error == 0) {
        return true;
    }
    why = path + ": " + (failed != nullptr ? failed : std::strerror(error));
    unlink(path.c_str());
    return false;
}

} // namespace

namespace kit {

bool decodePicture(const char* path, KitImage& decoded) {
    return isPng(path) ? decodePng(path, decoded) : decodeWithStb(path, decoded);
}

// Neither decoder keeps state of its own between pictures or threads.
void prepareDecoding() {}
void startDecodingThread() {}
void endDecodingThread() {}

NewFile writeNewPng(const KitImage& picture, const std::string& path, std::string& why) {
    const int descriptor = createNew(path, why);
    if (descriptor < 0) {
        return errno == EEXIST ? NewFile::NameTaken : NewFile::Failed;
    }
    return writeInto(descriptor, picture, path, why) ? NewFile::Written : NewFile::Failed;
}

bool localCalendar(int64_t calendarSeconds, std::tm& local) {
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    return localtime_r(&seconds, &local) != nullptr;
}

} // namespace kit
