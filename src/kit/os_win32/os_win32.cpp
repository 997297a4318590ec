// os_win32.cpp -- the helpers of os_win32.h.
#include "os_win32.h"

#include <algorithm>

namespace kit::win32 {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) {
        // The conversion calls reject a zero length, so empty text never reaches them.
        return std::wstring();
    }
    // The first call only measures: the two bytes of "é" give a length of 1. The size is passed
    // explicitly, so no terminator is counted.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // A failed measurement gives 0, and the caller gets an empty string with no other sign of the
    // failure.
    std::wstring text(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                            length);
    }
    return text;
}

std::string narrow(const std::wstring& utf16) {
    if (utf16.empty()) {
        return std::string();
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(),
                            length, nullptr, nullptr);
    }
    return text;
}

std::string describeError(DWORD error) {
    wchar_t* words = nullptr;
    // With ALLOCATE_BUFFER the system stores its own buffer's address in words, hence the cast;
    // LocalFree must release it after the copy.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring text = length > 0 && words != nullptr ? std::wstring(words, length) : L"";
    LocalFree(words);
    // "Access is denied.\r\n" becomes "Access is denied", ready to end a longer message.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    if (text.empty()) {
        return "error " + std::to_string(error);
    }
    return narrow(text);
}

std::string describeResult(HRESULT result) {
    // A wrapped Win32 error is unwrapped first: 0x80070005 has facility 7 and code 5, so error 5
    // is described.
    if (HRESULT_FACILITY(result) == FACILITY_WIN32) {
        return describeError(HRESULT_CODE(result));
    }
    return describeError(static_cast<DWORD>(result));
}

bool comOnThisThread() {
    // Only success is remembered, per thread; after a failure the next call tries again.
    thread_local bool ready = false;
    if (!ready) {
        APTTYPE type{};
        APTTYPEQUALIFIER qualifier{};
        // A thread that has an apartment, or may use the process's
        // multithreaded one, is ready as it is.
        ready = SUCCEEDED(CoGetApartmentType(&type, &qualifier)) ||
                SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    }
    return ready;
}

} // namespace kit::win32
