// desktop.cpp -- the keys the kit keeps for itself, the same for both
// backends: F9 turns the sound off and on, F12 saves a screenshot. (F11,
// fullscreen, only means something to a real window: the SDL backend's.)
#include "common.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

bool SoundOn = true;

constexpr const char* ScreenshotFolder = "Screenshots";
constexpr const char* ScreenshotStem = "Tolvane-Ultimate_";
// Names tried for one second before giving up: far more than anyone presses
// F12 in a second, and a bound on the search when every name is refused.
constexpr int ScreenshotAttempts = 100;

// "2024-05-01_20-15-07": sorts by time, and no character that another
// system's file names refuse.
std::string localStamp(int64_t calendarSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::to_string(calendarSeconds);
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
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

bool hasPicture(const KitImage& picture, const std::string& path, std::string& why) {
    if (picture.Width > 0 && picture.Height > 0 &&
        picture.Pixels.size() == static_cast<size_t>(picture.Width) * picture.Height) {
        return true;
    }
    why = path + ": there is no picture to save";
    return false;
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

void rememberSoundOn(bool on) {
    SoundOn = on;
}

bool soundOn() {
    return SoundOn;
}

void pressSoundKey() {
    const bool on = !SoundOn;
    kitSetSoundOn(on);
    showOverlay(on ? "声音：开（按 F9 关闭）" : "声音：关（按 F9 打开）");
}

bool writeOpaquePng(const KitImage& picture, const std::string& path, std::string& why) {
    if (!hasPicture(picture, path, why)) {
        return false;
    }
    return writeInto(createNew(path, why), picture, path, why);
}

std::string saveScreenshot(int64_t calendarSeconds, std::string& why) {
    const KitImage& picture = kitWindow();
    if (!hasPicture(picture, ScreenshotFolder, why)) {
        return "";
    }
    std::error_code error;
    if (!std::filesystem::is_directory(ScreenshotFolder, error)) {
        if (std::filesystem::exists(std::filesystem::symlink_status(ScreenshotFolder, error))) {
            why = std::string(ScreenshotFolder) + ": not a folder";
            return "";
        }
        std::filesystem::create_directory(ScreenshotFolder, error);
        if (error) {
            why = std::string(ScreenshotFolder) + ": " + error.message();
            return "";
        }
    }
    const std::string stem =
        std::string(ScreenshotFolder) + "/" + ScreenshotStem + localStamp(calendarSeconds);
    for (int attempt = 1; attempt <= ScreenshotAttempts; ++attempt) {
        const std::string path =
            stem + (attempt == 1 ? "" : "_" + std::to_string(attempt)) + ".png";
        const int descriptor = createNew(path, why);
        if (descriptor >= 0 || errno != EEXIST) {
            return writeInto(descriptor, picture, path, why) ? path : "";
        }
    }
    why = stem + ".png: " + std::to_string(ScreenshotAttempts) + " names taken";
    return "";
}

void pressScreenshotKey() {
    std::string why;
    const std::string path = saveScreenshot(kitCalendarSeconds(), why);
    if (path.empty()) {
        std::fprintf(stderr, "Tolvane-Ultimate: no screenshot saved: %s\n", why.c_str());
        showOverlay("截图失败：" + why);
        return;
    }
    showOverlay("截图已保存：" + path);
}

} // namespace kit
