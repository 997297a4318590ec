// notice.cpp -- the short notice of F9 and F12 over the picture: drawn onto
// the window after the picture, never into the window picture, so the game's
// frames stay exactly its own; it goes away after a second and a half, also
// while a screen waits for the player.
#include "win32_internal.h"

#include "../common/common.h"

#include <cstdio>

namespace {

constexpr UINT ShowForMs = 1500;
constexpr int PadX = 14;
constexpr int PadY = 8;
constexpr int Corner = 14;
constexpr int FromTop = 12;
constexpr COLORREF BoxColour = RGB(0x20, 0x24, 0x20);
constexpr COLORREF TextColour = RGB(0xff, 0xff, 0xff);

std::wstring Text;

} // namespace

namespace kit::win32 {

void drawNotice(HDC dc, const RECT& place) {
    if (Text.empty()) {
        return;
    }
    const HGDIOBJ oldFont = SelectObject(dc, gameFont());
    SIZE size{};
    GetTextExtentPoint32W(dc, Text.c_str(), static_cast<int>(Text.size()), &size);
    const int width = size.cx + 2 * PadX;
    const int height = size.cy + 2 * PadY;
    const int left = place.left + ((place.right - place.left) - width) / 2;
    const int top = place.top + FromTop;
    // Inside the picture even when the window is small.
    const HRGN clip = CreateRectRgn(place.left, place.top, place.right, place.bottom);
    SelectClipRgn(dc, clip);
    const HBRUSH brush = CreateSolidBrush(BoxColour);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    RoundRect(dc, left, top, left + width + 1, top + height + 1, Corner, Corner);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColour);
    TextOutW(dc, left + PadX, top + PadY, Text.c_str(), static_cast<int>(Text.size()));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    DeleteObject(brush);
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
}

void endNotice() {
    Text.clear();
}

} // namespace kit::win32

void kit::showOverlay(const std::string& text) {
    Text = kit::win32::wide(text);
    const HWND window = kit::win32::gameWindow();
    if (window == nullptr) {
        // Without a window the log is all there is.
        std::fprintf(stderr, "Tolvane-Ultimate: %s\n", text.c_str());
        return;
    }
    SetTimer(window, kit::win32::NoticeTimer, ShowForMs, nullptr);
    kit::backend::presentPicture();
}
