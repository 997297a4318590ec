// value_file.cpp -- fuzz target: the value-file reader over arbitrary bytes.
//
// The file's lines and numbers are compared with a plain reading of the same
// bytes done here: lines split at line feeds (a CR before the feed belongs to
// the line end), and numbers converted by the C library.
#include "fuzz_support.h"

#include "config/config.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace {

std::vector<std::string> referenceLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < content.size()) {
        const size_t end = content.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(content.substr(at));
            break;
        }
        std::string line = content.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

bool referenceConvert(const std::string& text, int32_t* value) {
    // strtoll stops at the first NUL, and so does the game's conversion,
    // which takes nothing but white space, a sign and digits.
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    *value = static_cast<int32_t>(number);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InScratchFolder inScratch;
    if (size == 0) {
        return 0;
    }
    // The first byte picks a line to ask for and whether the file is made to
    // cross the size bound; the rest is the file.
    const uint8_t pick = data[0];
    std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (pick & 0x80) {
        // Right at the size bound, or one byte past it; spaces, so the last
        // line grows rather than the number of lines.
        content.resize(std::max(content.size(), static_cast<size_t>(LargestValueFile) + (pick & 1)),
                       ' ');
    }
    writeFile("value.ini", content);

    const bool readable = static_cast<int64_t>(content.size()) <= LargestValueFile;
    const std::vector<std::string> lines =
        readable ? referenceLines(content) : std::vector<std::string>{};
    const auto count = static_cast<int32_t>(lines.size());
    fuzz::check(countLines("value.ini") == count, "countLines counts the lines");

    const int32_t asked[] = {
        0, -1, 1, 2, count, count + 1, static_cast<int32_t>(pick & 0x3F), INT32_MAX, INT32_MIN};
    for (const int32_t line : asked) {
        const std::string text = readLine("value.ini", line);
        std::string expected;
        if (line <= 0) {
            expected = LineNumberErrorText;
        } else if (!readable) {
            expected = FileMissingErrorText;
        } else if (line > count) {
            expected = LineBeyondEndErrorText;
        } else {
            expected = lines[static_cast<size_t>(line - 1)];
        }
        fuzz::check(text == expected, "readLine gives the line or the right error text");

        int32_t value = 0, reference = 0;
        bool ok = false;
        const int32_t read = readLineInt("value.ini", line, &ok);
        const bool referenceOk = referenceConvert(expected, &reference);
        fuzz::check(ok == referenceOk, "readLineInt fails exactly when the C library does");
        fuzz::check(read == (ok ? reference : 0), "readLineInt reads the C library's number");
        fuzz::check(convertLineToInt(expected, &value) == ok, "conversion agrees with readLineInt");
        fuzz::check(fuzz::validUtf8(quoteLineText(text)), "a quoted line is valid UTF-8");
    }
    return 0;
}
