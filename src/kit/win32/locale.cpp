// locale.cpp -- the user's preferred display languages, as Windows lists them
// in its language settings ("en-US", "zh-CN", ...).
#include "win32_internal.h"

std::vector<std::string> kitPreferredLocales() {
    std::vector<std::string> names;
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return names;
    }
    std::wstring buffer(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) {
        return names;
    }
    // A list of names, each ended by a NUL, the whole ended by one more.
    for (size_t at = 0; at < buffer.size() && buffer[at] != L'\0';) {
        const size_t end = buffer.find(L'\0', at);
        names.push_back(kit::win32::narrow(buffer.substr(at, end - at)));
        at = end == std::wstring::npos ? buffer.size() : end + 1;
    }
    return names;
}
