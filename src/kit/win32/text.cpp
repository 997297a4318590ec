// text.cpp -- the game's texts drawn by GDI in a Chinese font, over an opaque
// box of the background colour, into the window picture.
#include "win32_internal.h"

#include "../common/common.h"

#include <cstdio>
#include <cstring>

namespace {

// About 16 pixels, the size the strip's texts are laid out for.
constexpr int TextPixels = 16;
// Faces tried in order: Windows' own Chinese faces, then the one Wine finds
// on a Debian machine.
constexpr const wchar_t* Faces[] = {L"Microsoft YaHei", L"SimSun", L"WenQuanYi Micro Hei"};

// Owned here from gameFont until closeText. FontTried is kept apart from the handle so that a
// failed creation, which leaves Font null, is not tried again for every text.
HFONT Font = nullptr;
bool FontTried = false;

// Called for each font that matches; the first one settles the question, and returning 0 ends the
// enumeration there.
int CALLBACK faceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool faceInstalled(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // The structure starts zeroed, so copying one character less than the field holds leaves the
    // name terminated even when it is cut.
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, faceFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

} // namespace

namespace kit::win32 {

// Callers borrow the handle and must not delete it. It can be null when the creation failed.
HFONT gameFont() {
    if (FontTried) {
        return Font;
    }
    FontTried = true;
    HDC screen = GetDC(nullptr);
    const wchar_t* chosen = nullptr;
    for (const wchar_t* face : Faces) {
        if (faceInstalled(screen, face)) {
            chosen = face;
            break;
        }
    }
    ReleaseDC(nullptr, screen);
    if (chosen == nullptr) {
        std::fprintf(stderr, "Tolvane-Ultimate: no Chinese font found (Microsoft YaHei, SimSun); "
                             "the texts may show as boxes\n");
    }
    // A negative height asks for characters of 16 pixels; a positive one would count the font's
    // internal leading in and give smaller glyphs.
    Font = CreateFontW(-TextPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, chosen != nullptr ? chosen : L"");
    return Font;
}

// The image also stays empty when GDI cannot supply the device context or the bitmap, so an empty
// result does not prove an empty text.
KitImage renderText(const std::string& utf8, uint32_t fg, uint32_t bg) {
    KitImage image;
    const std::wstring text = wide(utf8);
    if (text.empty()) {
        return image;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return image;
    }
    // The font has to be selected before measuring, since the extent is that of the font in dc.
    const HGDIOBJ oldFont = SelectObject(dc, gameFont());
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (size.cx > 0 && size.cy > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = size.cx;
        // Negative for rows from top to bottom, the order in which the pixels are copied out
        // below.
        info.bmiHeader.biHeight = -size.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap != nullptr && bits != nullptr) {
            const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
            // GDI colours are 0x00BBGGRR.
            const auto colour = [](uint32_t rgb) {
                // For example 0xFF8000 gives red 255, green 128, blue 0, which GDI holds as
                // 0x000080FF.
                return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
            };
            SetTextColor(dc, colour(fg));
            SetBkColor(dc, colour(bg));
            SetBkMode(dc, OPAQUE);
            const RECT box{0, 0, size.cx, size.cy};
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, text.c_str(), static_cast<UINT>(text.size()),
                        nullptr);
            // GDI may batch its drawing; without the flush the copy could read bits not yet drawn.
            GdiFlush();
            image.Width = size.cx;
            image.Height = size.cy;
            image.Pixels.resize(static_cast<size_t>(size.cx) * size.cy);
            // Rows of 32-bit pixels need no padding, so one copy takes them all. It must come
            // before DeleteObject, which frees bits with the bitmap.
            std::memcpy(image.Pixels.data(), bits, image.Pixels.size() * sizeof(uint32_t));
            // A bitmap still selected into a device context cannot be deleted.
            SelectObject(dc, oldBitmap);
        }
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return image;
}

void closeText() {
    kit::forgetRenderedTexts();
    if (Font != nullptr) {
        DeleteObject(Font);
        Font = nullptr;
    }
    // Lets a later gameFont search and create again.
    FontTried = false;
}

} // namespace kit::win32

// The pointer becomes a std::string here, so it must not be null.
KitImage kit::backend::renderText(const char* utf8, uint32_t fg, uint32_t bg) {
    return kit::win32::renderText(utf8, fg, bg);
}
