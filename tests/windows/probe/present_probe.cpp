// present_probe -- the cost of showing one 1000 x 700 picture in a real
// window on Windows (tests/windows/figures.sh runs it under Wine and Xvfb):
//
//   present_probe kit N       the game's own flush, at the picture's size
//   present_probe minimal N   a minimal Win32 program: its own window of the
//                             same client size, SetDIBitsToDevice on its DC
//
// Prints the median milliseconds of N presents (after a few to warm up).
// Links the Windows backend of the kit, not the game.
#include "kit/kit.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int PictureWidth = 1000;
constexpr int PictureHeight = 700;
constexpr int WarmUp = 10;

// Something that changes every frame, as the game's frames do.
void paint(uint32_t* words, int frame) {
    for (int i = 0; i < PictureWidth * PictureHeight; ++i) {
        words[i] = static_cast<uint32_t>(i * 2654435761u + static_cast<unsigned>(frame)) & 0xFFFFFF;
    }
}

void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

double seconds() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / frequency;
}

// Times present() N times; painting the picture and handling the window's
// messages stay outside the timing.
template <class Paint, class Present>
double medianOf(int count, Paint paintFrame, Present present) {
    std::vector<double> times;
    for (int i = 0; i < count + WarmUp; ++i) {
        paintFrame(i);
        pump();
        const double start = seconds();
        present();
        const double end = seconds();
        if (i >= WarmUp) {
            times.push_back((end - start) * 1000.0);
        }
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}

double kitPresent(int count) {
    kitCreateWindow(PictureWidth, PictureHeight);
    return medianOf(
        count, [](int frame) { paint(kitWindow().Pixels.data(), frame); }, [] { kitFlushBatch(); });
}

LRESULT CALLBACK minimalProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_ERASEBKGND) {
        return 1;
    }
    return DefWindowProcW(window, message, w, l);
}

// What any Win32 program that shows a picture of its own does at the least.
double minimalPresent(int count) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = minimalProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"present_probe";
    RegisterClassW(&windowClass);
    RECT outline{0, 0, PictureWidth, PictureHeight};
    AdjustWindowRect(&outline, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowExW(0, L"present_probe", L"present_probe", WS_OVERLAPPEDWINDOW, 0, 0,
                                  outline.right - outline.left, outline.bottom - outline.top,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    std::vector<uint32_t> words(static_cast<size_t>(PictureWidth) * PictureHeight);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = PictureWidth;
    info.bmiHeader.biHeight = -PictureHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return medianOf(
        count, [&words](int frame) { paint(words.data(), frame); },
        [&] {
            HDC dc = GetDC(window);
            SetDIBitsToDevice(dc, 0, 0, PictureWidth, PictureHeight, 0, 0, 0, PictureHeight,
                              words.data(), &info, DIB_RGB_COLORS);
            ReleaseDC(window, dc);
        });
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: present_probe kit|minimal N\n");
        return 2;
    }
    const int count = std::max(1, std::atoi(argv[2]));
    const double ms = std::strcmp(argv[1], "kit") == 0 ? kitPresent(count) : minimalPresent(count);
    std::printf("%.4f\n", ms);
    std::fflush(stdout);
    // The kit's window and threads end as the game's do.
    if (std::strcmp(argv[1], "kit") == 0) {
        kitExit(0);
    }
    return 0;
}
