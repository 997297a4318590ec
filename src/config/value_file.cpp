// value_file.cpp -- line-numbered value files: counting lines, reading a
// line, reading a number. The writing lives in file_steps.cpp.
#include "config.h"
#include "file_steps.h"

#include <fcntl.h>

namespace {

// Gives the text of the next line of content from *at on (without its line
// end) and moves *at past it. False at the end when no character is left,
// which is how a trailing line feed is kept from making an extra, empty line.
bool nextLine(const std::string& content, size_t* at, std::string* text) {
    if (*at >= content.size()) {
        return false;
    }
    size_t end = content.find('\n', *at);
    const bool ended = end != std::string::npos;
    end = ended ? end : content.size();
    text->assign(content, *at, end - *at);
    *at = ended ? end + 1 : end;
    // Files edited on Windows end their lines with CR LF; the CR belongs to
    // the line end, not to the value.
    if (ended && !text->empty() && text->back() == '\r') {
        text->pop_back();
    }
    return true;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

int32_t countLines(const char* path) {
    std::string content;
    if (!readValueFileWhole(path, O_RDONLY, &content)) {
        return 0;
    }
    int32_t count = 0;
    size_t at = 0;
    std::string text;
    while (nextLine(content, &at, &text)) {
        ++count;
    }
    return count;
}

std::string readLine(const char* path, int32_t line, LineFound* found) {
    LineFound ignored;
    found = found != nullptr ? found : &ignored;
    // Opening for reading and writing is what decides whether the file
    // "exists": a file the game could not rewrite fails here just like a
    // missing one.
    std::string content;
    const bool opened = readValueFileWhole(path, O_RDWR, &content);
    const int32_t count = countLines(path);

    if (line <= 0) {
        *found = LineFound::BadLineNumber;
        return LineNumberErrorText;
    }
    if (!opened) {
        *found = LineFound::Unopenable;
        return FileMissingErrorText;
    }
    *found = LineFound::BeyondEnd;
    if (line > count) {
        return LineBeyondEndErrorText;
    }
    std::string result;
    size_t at = 0;
    for (int32_t n = 1; n <= line; ++n) {
        if (!nextLine(content, &at, &result)) {
            // The file shrank between the two openings.
            return LineBeyondEndErrorText;
        }
    }
    *found = LineFound::Line;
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
