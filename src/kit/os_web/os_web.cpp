// os_web.cpp -- what the system provides in the browser (and under node,
// where the tests run): pictures decoded in WebAssembly by stb_image (the
// browser's own decoding premultiplies alpha and changes the colours of
// half-transparent pixels), screenshots encoded by stb_image_write, the
// local calendar. Files go through Emscripten's file systems with the POSIX
// calls, as on Linux (os_posix/files.cpp).
#include "../common/common.h"
#include "../os_posix/stb_decoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#define STBIW_WINDOWS_UTF8_UNUSED
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Emscripten starts a program with the file mode mask 0777, so every file made
// with the usual 0666 & ~mask (the saves) would get mode 000 and could not be
// opened again after a reload. Set before main, for every program on this
// system: the mask a POSIX login gives.
[[maybe_unused]] const mode_t UsualMask = umask(022);

// The encoded file's bytes, gathered before anything is written, so that a
// file is either written whole or not made at all.
void gather(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* from = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

// The picture's colours as an opaque RGB PNG, or empty when it cannot be
// encoded.
std::vector<unsigned char> encodeOpaquePng(const KitImage& picture) {
    std::vector<unsigned char> rgb(static_cast<size_t>(picture.Width) *
                                   static_cast<size_t>(picture.Height) * 3);
    for (size_t i = 0; i < picture.Pixels.size() && 3 * i < rgb.size(); ++i) {
        const uint32_t word = picture.Pixels[i];
        rgb[3 * i] = static_cast<unsigned char>(word >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(word >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(word);
    }
    std::vector<unsigned char> file;
    constexpr int Channels = 3;
    if (stbi_write_png_to_func(gather, &file, picture.Width, picture.Height, Channels, rgb.data(),
                               picture.Width * Channels) == 0) {
        file.clear();
    }
    return file;
}

// Writes all of bytes; the errno of the first write that fails, or 0.
int writeAll(int descriptor, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<size_t>(wrote);
    }
    return 0;
}

} // namespace

namespace kit {

bool decodePicture(const char* path, KitImage& decoded) {
    return decodeWithStb(path, decoded);
}

// stb_image keeps no state between pictures, and there are no threads.
void prepareDecoding() {}
void startDecodingThread() {}
void endDecodingThread() {}

NewFile writeNewPng(const KitImage& picture, const std::string& path, std::string& why) {
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Pixels.size() < static_cast<size_t>(picture.Width) * picture.Height) {
        why = path + ": the picture is empty";
        return NewFile::Failed;
    }
    const std::vector<unsigned char> bytes = encodeOpaquePng(picture);
    if (bytes.empty()) {
        why = path + ": the PNG encoder failed";
        return NewFile::Failed;
    }
    // O_EXCL: a file already under this name is never overwritten.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        const int error = errno;
        why = path + ": " + std::strerror(error);
        return error == EEXIST ? NewFile::NameTaken : NewFile::Failed;
    }
    int error = writeAll(descriptor, bytes);
    if (close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        why = path + ": " + std::strerror(error);
        unlink(path.c_str());
        return NewFile::Failed;
    }
    return NewFile::Written;
}

bool localCalendar(int64_t calendarSeconds, std::tm& local) {
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    return localtime_r(&seconds, &local) != nullptr;
}

} // namespace kit
