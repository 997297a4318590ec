// window.cpp -- the game window on Windows: the window picture shown with
// SetDIBitsToDevice, pixel for pixel when the window has the picture's size,
// scaled with its proportions kept and black bars beside it otherwise (a
// larger window, F11's borderless fullscreen); and the window's messages
// turned into what the game reads (screen messages for the waits, key codes
// for the game loop, the focus loss, the close request), handed to the
// shared window loop (window_backend.h).
#include "win32_internal.h"

#include "../common/common.h"

#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

constexpr wchar_t ClassName[] = L"Tolvane-Ultimate";
constexpr wchar_t Title[] = L"Tolvane-Ultimate";
// The console control handler asks the game's thread to end through this.
constexpr UINT EndMessage = WM_APP + 1;

HWND Window = nullptr;

// XInput has no events: with a pad plugged in, the waits look at it this
// often, which keeps a press within a frame of the screen that shows it.
constexpr int PadPollMs = 10;

std::atomic<bool> EndRequested{false};

// F11: the window's style and place before it went fullscreen.
bool Fullscreen = false;
// Asked for before the window opened: it opens so.
bool OpenFullscreen = false;
LONG_PTR WindowedStyle = 0;
WINDOWPLACEMENT WindowedPlace{};

// The sleep's timer: a high-resolution one where Windows has it; otherwise
// the system's timer runs at 1 ms for the game's life, or a 20 ms frame delay
// would last about 31 ms and the game run a third slower.
HANDLE SleepTimer = nullptr;
bool FinePeriod = false;
// Windows 10 1803 and later; older ones refuse the flag.
constexpr DWORD HighResolutionTimer = 0x00000002; // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

using kit::queueMessage;
using kit::queuePress;

// The picture's place in a client area of this size, as a rectangle.
RECT placeIn(int clientWidth, int clientHeight) {
    const kit::PicturePlace place = kit::placePicture(clientWidth, clientHeight);
    return RECT{place.X, place.Y, place.X + place.Width, place.Y + place.Height};
}

// Client pixels to picture pixels: a pointer on a black bar lies outside
// every region.
void toPicture(LPARAM where) {
    int x = static_cast<int16_t>(LOWORD(where));
    int y = static_cast<int16_t>(HIWORD(where));
    RECT client{};
    GetClientRect(Window, &client);
    const kit::PicturePlace place = kit::placePicture(client.right, client.bottom);
    if (!kit::atOwnSize(place)) {
        const KitImage& picture = kitWindow();
        x = kit::toPicturePixel(x, place.X, place.Width, picture.Width);
        y = kit::toPicturePixel(y, place.Y, place.Height, picture.Height);
    }
    kit::setPointer(x, y);
}

void paint(HDC dc) {
    const KitImage& picture = kitWindow();
    RECT client{};
    GetClientRect(Window, &client);
    const RECT place = placeIn(client.right, client.bottom);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (picture.Pixels.empty() || width <= 0 || height <= 0) {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.Width;
    info.bmiHeader.biHeight = -picture.Height; // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (width == picture.Width && height == picture.Height) {
        SetDIBitsToDevice(dc, place.left, place.top, static_cast<DWORD>(picture.Width),
                          static_cast<DWORD>(picture.Height), 0, 0, 0,
                          static_cast<UINT>(picture.Height), picture.Pixels.data(), &info,
                          DIB_RGB_COLORS);
    } else {
        // HALFTONE averages the pixels each one covers, so a smaller window
        // shows the picture smoothly rather than with rows dropped.
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, place.left, place.top, width, height, 0, 0, picture.Width, picture.Height,
                      picture.Pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    // The bars, around the picture.
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT bars[] = {{0, 0, client.right, place.top},
                         {0, place.bottom, client.right, client.bottom},
                         {0, place.top, place.left, place.bottom},
                         {place.right, place.top, client.right, place.bottom}};
    for (const RECT& bar : bars) {
        if (bar.right > bar.left && bar.bottom > bar.top) {
            FillRect(dc, &bar, black);
        }
    }
    kit::win32::drawNotice(dc, place);
}

// The work area of the window's monitor, or of the primary one.
RECT workArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const HMONITOR on = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    if (GetMonitorInfoW(on, &monitor)) {
        return monitor.rcWork;
    }
    RECT area{0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

void switchFullscreen(bool on) {
    if (Window == nullptr || on == Fullscreen) {
        return;
    }
    if (on) {
        // Borderless over the whole monitor the window is on.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        WindowedPlace.length = sizeof WindowedPlace;
        if (!GetWindowPlacement(Window, &WindowedPlace) ||
            !GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST), &monitor)) {
            return;
        }
        WindowedStyle = GetWindowLongPtrW(Window, GWL_STYLE);
        SetWindowLongPtrW(Window, GWL_STYLE, WindowedStyle & ~LONG_PTR{WS_OVERLAPPEDWINDOW});
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(Window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        Fullscreen = true;
    } else {
        SetWindowLongPtrW(Window, GWL_STYLE, WindowedStyle);
        SetWindowPlacement(Window, &WindowedPlace);
        SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        Fullscreen = false;
    }
    InvalidateRect(Window, nullptr, FALSE);
}

// F9, F11 and F12, the kit's own keys; true when the key was one of them.
bool handleKitKey(WPARAM key, LPARAM flags) {
    if (key != VK_F9 && key != VK_F11 && key != VK_F12) {
        return false;
    }
    // Bit 30 of the flags: the key was down already (held, repeating).
    kit::pressKitKey(key == VK_F9    ? kit::KitKey::Sound
                     : key == VK_F11 ? kit::KitKey::Fullscreen
                                     : kit::KitKey::Screenshot,
                     (flags & (LPARAM{1} << 30)) != 0);
    return true;
}

// The code a console would give for a typed character: letters in the case
// typed (Shift, Caps Lock and the layout applied by Windows), other printable
// ASCII, Enter, Esc, Backspace and Tab; nothing for Ctrl combinations.
int characterCode(WPARAM character) {
    if ((character >= 32 && character < 127) || character == '\r' || character == 27 ||
        character == '\b' || character == '\t') {
        return static_cast<int>(character);
    }
    return -1;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        paint(dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SIZE:
        InvalidateRect(window, nullptr, FALSE);
        queueMessage(MessageOther);
        return 0;
    case WM_GETMINMAXINFO: {
        // Not smaller than a quarter of the picture, where nothing could be
        // read any more.
        const KitImage& picture = kitWindow();
        RECT frame{0, 0, std::max(1, picture.Width / 4), std::max(1, picture.Height / 4)};
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        auto* limits = reinterpret_cast<MINMAXINFO*>(l);
        limits->ptMinTrackSize.x = frame.right - frame.left;
        limits->ptMinTrackSize.y = frame.bottom - frame.top;
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(l);
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_MOUSEMOVE:
        toPicture(l);
        queueMessage(MessageMouseMove);
        return 0;
    case WM_LBUTTONDOWN:
        toPicture(l);
        queueMessage(MessageLeftDown);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_KEYUP:
        queueMessage(MessageOther);
        return 0;
    case WM_KEYDOWN:
        if (!handleKitKey(w, l)) {
            // The arrows have codes of their own; letters come as characters.
            switch (w) {
            case VK_UP:
                queuePress(KitKeyUp);
                return 0;
            case VK_LEFT:
                queuePress(KitKeyLeft);
                return 0;
            case VK_DOWN:
                queuePress(KitKeyDown);
                return 0;
            case VK_RIGHT:
                queuePress(KitKeyRight);
                return 0;
            default:
                break;
            }
        }
        queueMessage(MessageOther);
        return 0;
    case WM_CHAR: {
        const int code = characterCode(w);
        if (code >= 0) {
            queuePress(code);
        }
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(w) == WA_INACTIVE) {
            kit::loseFocus();
        } else {
            queueMessage(MessageOther);
        }
        return 0;
    case WM_TIMER:
        if (w == kit::win32::NoticeTimer) {
            KillTimer(window, kit::win32::NoticeTimer);
            kit::win32::endNotice();
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_CLOSE:
        // The close handler asks its question at the next pump, on the game's
        // own terms; the window stays until the game ends.
        kit::requestClose();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The player is logging off or shutting down: there is no one left to
        // answer a question, and the saved progress stays as it was.
        if (w != 0) {
            kitExit(0);
        }
        return 0;
    default:
        if (message == EndMessage) {
            kitExit(0);
        }
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

BOOL WINAPI consoleControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        kit::win32::requestEnd();
        // The game's thread ends the process with code 0 meanwhile; Windows
        // would end it with a code of its own once this returns.
        Sleep(4000);
        return TRUE;
    default:
        return FALSE;
    }
}

// Waits until a message arrives or timeout passes (INFINITE for ever), with
// the sleep's timer too when it is armed.
void waitForMessage(DWORD timeout, bool withTimer) {
    HANDLE handles[1] = {SleepTimer};
    const DWORD count = withTimer && SleepTimer != nullptr ? 1 : 0;
    MsgWaitForMultipleObjectsEx(count, count > 0 ? handles : nullptr, timeout, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
}

// How long a wait may block: with a pad plugged in, only until it is looked
// at again.
DWORD padWait(int waitMs) {
    return static_cast<DWORD>(kit::win32::padsConnected() ? std::min(waitMs, PadPollMs) : waitMs);
}

void makeSleepTimer() {
    if (SleepTimer != nullptr || FinePeriod) {
        return;
    }
    SleepTimer = CreateWaitableTimerExW(nullptr, nullptr, HighResolutionTimer, TIMER_ALL_ACCESS);
    if (SleepTimer == nullptr) {
        FinePeriod = timeBeginPeriod(1) == TIMERR_NOERROR;
        SleepTimer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    }
}

} // namespace

namespace kit::backend {

bool windowOpen() {
    return Window != nullptr;
}

void presentPicture() {
    if (Window == nullptr) {
        return;
    }
    HDC dc = GetDC(Window);
    if (dc != nullptr) {
        paint(dc);
        ReleaseDC(Window, dc);
    }
}

void pumpEvents() {
    kit::win32::publishSound();
    if (EndRequested.load()) {
        kitExit(0);
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            kitExit(0);
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (EndRequested.load()) {
        kitExit(0);
    }
    const kit::win32::PadNews pads = kit::win32::pollPads();
    for (const int press : pads.Presses) {
        queuePress(press);
    }
    if (pads.Presses.empty() && pads.Released) {
        // As a key's release does: the screens that show what a press did
        // only at the next message show it now.
        queueMessage(MessageOther);
    }
    if (pads.LostInUse) {
        // The player put the pad down or lost it: the game stops as it does
        // when the window loses the keyboard.
        kit::loseFocus();
    }
}

void waitForInput(int timeoutMs) {
    waitForMessage(padWait(timeoutMs), false);
}

void sleepFor(std::chrono::steady_clock::duration slice) {
    // The window answers meanwhile: the wait ends at the deadline or at a
    // message, which the next pump handles before the sleep goes on.
    const int64_t hundredNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(slice).count() / 100;
    LARGE_INTEGER due{};
    due.QuadPart = -std::max<int64_t>(1, hundredNs); // relative
    if (SleepTimer != nullptr && SetWaitableTimer(SleepTimer, &due, 0, nullptr, nullptr, FALSE)) {
        waitForMessage(INFINITE, true);
    } else {
        waitForMessage(
            static_cast<DWORD>(std::max<int64_t>(
                1, std::chrono::duration_cast<std::chrono::milliseconds>(slice).count())),
            false);
    }
}

void toggleFullscreen() {
    const bool was = Fullscreen;
    switchFullscreen(!Fullscreen);
    if (Fullscreen != was) {
        kit::fullscreenSwitched(Fullscreen);
    }
}

} // namespace kit::backend

namespace kit::win32 {

HWND gameWindow() {
    return Window;
}

void requestEnd() {
    EndRequested.store(true);
    if (Window != nullptr) {
        PostMessageW(Window, EndMessage, 0, 0);
    }
}

void watchEndRequests() {
    SetConsoleCtrlHandler(consoleControl, TRUE);
}

void closeWindow() {
    if (Window != nullptr) {
        DestroyWindow(Window);
        Window = nullptr;
    }
    if (SleepTimer != nullptr) {
        CloseHandle(SleepTimer);
        SleepTimer = nullptr;
    }
    if (FinePeriod) {
        timeEndPeriod(1);
        FinePeriod = false;
    }
}

} // namespace kit::win32

void kitCreateWindow(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    kit::makeWindowPicture(width, height);
    // The shell's dialogs and the task dialog want a single-threaded apartment
    // on the window's thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    makeSleepTimer();

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    // The client area has the picture's size, or smaller in proportion when
    // the screen cannot hold it (the picture is then shown scaled).
    const RECT area = workArea(nullptr);
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int frameWidth = static_cast<int>(frame.right - frame.left) - width;
    const int frameHeight = static_cast<int>(frame.bottom - frame.top) - height;
    const double scale =
        std::min({1.0, static_cast<double>(area.right - area.left - frameWidth) / width,
                  static_cast<double>(area.bottom - area.top - frameHeight) / height});
    const int shownWidth = std::max(1, static_cast<int>(width * scale)) + frameWidth;
    const int shownHeight = std::max(1, static_cast<int>(height * scale)) + frameHeight;
    const int areaWidth = static_cast<int>(area.right - area.left);
    const int areaHeight = static_cast<int>(area.bottom - area.top);
    const int left = static_cast<int>(area.left) + std::max(0, (areaWidth - shownWidth) / 2);
    const int top = static_cast<int>(area.top) + std::max(0, (areaHeight - shownHeight) / 2);
    Window = CreateWindowExW(0, ClassName, Title, WS_OVERLAPPEDWINDOW, left, top, shownWidth,
                             shownHeight, nullptr, nullptr, instance, nullptr);
    if (Window == nullptr) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot open the game window: %s\n",
                     kit::win32::describeError(GetLastError()).c_str());
        kit::backend::shutDown();
        std::exit(1);
    }
    kit::win32::openPads();
    ShowWindow(Window, SW_SHOWNORMAL);
    // Fullscreen from the start over the window placed as above, which is
    // where F11 brings the player back to.
    switchFullscreen(OpenFullscreen);
    SetForegroundWindow(Window);
    UpdateWindow(Window);
    kit::pump();
}

void kitSetFullscreen(bool on) {
    if (Window == nullptr) {
        OpenFullscreen = on;
        return;
    }
    switchFullscreen(on);
}
