// value_file.cpp -- line-numbered value files: reading a line, reading a
// number, replacing a file's value durably.
#include "config.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads one line into text (without its line end). False at the end of the
// file when no character was left, which is how a trailing line feed is kept
// from making an extra, empty line.
bool readNextLine(FILE* file, std::string* text) {
    text->clear();
    int c = std::getc(file);
    if (c == EOF) {
        return false;
    }
    while (c != EOF && c != '\n') {
        text->push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    // Files edited on Windows end their lines with CR LF; the CR belongs to
    // the line end, not to the value.
    if (c == '\n' && !text->empty() && text->back() == '\r') {
        text->pop_back();
    }
    return true;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Writes all of text to fd, riding out short writes and interruptions.
bool writeAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, text, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

int32_t countLines(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    int32_t count = 0;
    std::string text;
    while (readNextLine(file, &text)) {
        ++count;
    }
    std::fclose(file);
    return count;
}

std::string readLine(const char* path, int32_t line) {
    // Opening for reading and writing without creating is what decides
    // whether the file "exists": a file the game could not rewrite fails here
    // just like a missing one.
    int fd = open(path, O_RDWR | O_CLOEXEC);
    FILE* file = fd >= 0 ? fdopen(fd, "r+b") : nullptr;
    if (fd >= 0 && file == nullptr) {
        close(fd);
    }
    const int32_t count = countLines(path);

    std::string result;
    if (line <= 0) {
        result = LineNumberErrorText;
    } else if (file == nullptr) {
        result = FileMissingErrorText;
    } else if (line > count) {
        result = LineBeyondEndErrorText;
    } else {
        for (int32_t n = 1; n <= line; ++n) {
            if (!readNextLine(file, &result)) {
                // The file shrank between the count and this read.
                result = LineBeyondEndErrorText;
                break;
            }
        }
    }
    if (file != nullptr) {
        std::fclose(file);
    }
    return result;
}

bool convertLineToInt(const std::string& text, int32_t* value) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    size_t digits = 0;
    bool tooLarge = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) {
            // Keep scanning the digits, but the number is lost already.
            tooLarge = true;
            magnitude = limit + 1;
        }
    }
    if (digits == 0 || tooLarge) {
        return false;
    }
    *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

int32_t readLineInt(const char* path, int32_t line, bool* ok) {
    int32_t value = 0;
    const bool converted = convertLineToInt(readLine(path, line), &value);
    if (ok != nullptr) {
        *ok = converted;
    }
    return converted ? value : 0;
}

bool writeValueFile(const char* path, int32_t value) {
    const std::string target = path;
    const size_t slash = target.rfind('/');
    const std::string prefix = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = target.substr(prefix.size());
    const std::string folder = prefix.empty() ? "." : prefix;
    if (name.empty()) {
        return false;
    }

    // The temporary file sits next to the target so that the rename stays on
    // one file system and is atomic; the leading dot keeps it out of sight.
    std::string temporary = prefix + "." + name + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }

    char digits[16];
    const int size = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    // mkstemp makes the file private to its owner; a save should carry the
    // permissions any other file the player creates would have.
    const mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0 &&
                   writeAll(fd, digits, static_cast<size_t>(size)) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path) != 0) {
        unlink(temporary.c_str());
        return false;
    }

    // The rename is only durable once the folder's entry is on disk. The new
    // value is in place either way, so a folder that cannot be flushed (some
    // file systems refuse) does not make the write a failure.
    int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

std::string quoteLineText(const std::string& text) {
    constexpr int MaxCharacters = 24;
    std::string quoted;
    int characters = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (characters == MaxCharacters) {
            quoted += "…";
            break;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        bool valid =
            length > 0 && i + length <= text.size() && (length > 1 || lead >= 0x20) && lead != 0x7F;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (valid) {
            quoted.append(text, i, length);
            i += length;
        } else {
            quoted.push_back('?');
            ++i;
        }
        ++characters;
    }
    return quoted;
}
