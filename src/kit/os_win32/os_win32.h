// os_win32.h -- small helpers of the Windows code below kit.h: UTF-8 and
// wide text, COM pointers and apartments, error texts.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <objbase.h>
#include <shlwapi.h>

#include <string>

namespace kit::win32 {

// The game's text is UTF-8; Windows' wide calls take UTF-16.
std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

// The system's own words for an error ("The system cannot find the file
// specified."), in UTF-8, without the line break at its end.
std::string describeError(DWORD error);
std::string describeResult(HRESULT result);

// A COM interface pointer that releases what it holds.
template <typename Interface> class ComPointer {
public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer() { reset(); }
    Interface* get() const { return held_; }
    Interface* operator->() const { return held_; }
    // For a call that hands out a new pointer: what was held is released.
    Interface** put() {
        reset();
        return &held_;
    }
    void reset() {
        if (held_ != nullptr) {
            held_->Release();
            held_ = nullptr;
        }
    }

private:
    Interface* held_ = nullptr;
};

// COM on the calling thread for as long as the object lives, for a thread's
// own stack: a thread the kit starts holds one from its start to its end. A
// thread that already has COM (the game's window thread is single-threaded)
// keeps it.
class ComThread {
public:
    ComThread() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ComThread() {
        if (started_) {
            CoUninitialize();
        }
    }
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;

private:
    bool started_;
};

// Makes sure the calling thread can use COM, for threads the kit does not
// start (the game's own, a test's): a thread without it joins the
// multithreaded apartment for the rest of its life. Never an object that
// lives in the thread's storage: mingw-w64 runs the destructors of those
// after the thread's COM and storage are gone, which crashed the threads
// that decode pictures as they ended.
bool comOnThisThread();

} // namespace kit::win32
