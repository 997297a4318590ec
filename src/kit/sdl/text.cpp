// text.cpp -- the game's texts: a CJK font found through fontconfig, drawn
// with SDL_ttf over an opaque box of the background colour.
#include "sdl_internal.h"

#include "../common/common.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

// Asked for in this order; the first match that really holds Chinese
// characters wins (fontconfig always answers with some font).
constexpr const char* FontPatterns[] = {
    "WenQuanYi Micro Hei:lang=zh-cn",
    "Noto Sans CJK SC:lang=zh-cn",
    "sans-serif:lang=zh-cn",
};
// Characters every text of the game needs: 中 and the full-width quote marks
// of the dialogs are spot checks that the font covers the CJK blocks.
constexpr FcChar32 CoverageProbes[] = {0x4e2d, 0x5b58, 0x201c, 0x662f};

constexpr int TextPixels = 16;
constexpr int IconPixels = 26;

bool Tried = false;
TTF_Font* TextFont = nullptr;
TTF_Font* IconFont = nullptr;

bool coversChinese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) {
        return false;
    }
    for (FcChar32 probe : CoverageProbes) {
        if (FcCharSetHasChar(chars, probe) == FcFalse) {
            return false;
        }
    }
    return true;
}

// The file and face index of the first pattern that gives a Chinese font.
bool findFont(std::string& file, int& index) {
    if (FcInit() == FcFalse) {
        return false;
    }
    for (const char* text : FontPatterns) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(text));
        if (pattern == nullptr) {
            continue;
        }
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* font = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (font == nullptr) {
            continue;
        }
        FcChar8* path = nullptr;
        int face = 0;
        const bool found = result == FcResultMatch && coversChinese(font) &&
                           FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch;
        if (found) {
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(font, FC_INDEX, 0, &face) != FcResultMatch) {
                face = 0;
            }
            index = face;
        }
        FcPatternDestroy(font);
        if (found) {
            return true;
        }
    }
    return false;
}

void dropFonts();

// Looking the font up through fontconfig reads every font configuration file
// of the system, which takes longer than the rest of the window's opening:
// it runs on a thread of its own while the title screen comes up, and the
// first text waits for it. Only that thread touches the font library until
// it has been joined. Never destroyed: a process ended by the system's
// libraries (Xlib ends it when the display goes away) runs the static
// destructors, and a thread still running there would end it in
// std::terminate.
std::thread& Opener = *new std::thread;

bool openFontsNow() {
    if (Tried) {
        return TextFont != nullptr;
    }
    Tried = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr,
                     "Tolvane-Ultimate: the font library did not start (%s); texts "
                     "will not be shown.\n",
                     TTF_GetError());
        return false;
    }
    std::string file;
    int index = 0;
    if (!findFont(file, index)) {
        std::fprintf(stderr,
                     "Tolvane-Ultimate: fontconfig found no font with Chinese characters "
                     "(asked for \"%s\"); texts will not be shown. Install the package "
                     "fonts-wqy-microhei.\n",
                     FontPatterns[0]);
        return false;
    }
    TextFont = TTF_OpenFontIndex(file.c_str(), TextPixels, index);
    IconFont = TTF_OpenFontIndex(file.c_str(), IconPixels, index);
    if (TextFont == nullptr || IconFont == nullptr) {
        std::fprintf(stderr,
                     "Tolvane-Ultimate: cannot open the font file %s (%s); texts will "
                     "not be shown.\n",
                     file.c_str(), TTF_GetError());
        dropFonts();
        return false;
    }
    return true;
}

bool openFonts() {
    if (Opener.joinable()) {
        Opener.join();
    }
    return openFontsNow();
}

TTF_Font* fontOf(kit::sdl::FontSize size) {
    return size == kit::sdl::FontSize::Icon ? IconFont : TextFont;
}

SDL_Color colorOf(uint32_t rgb) {
    return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                     static_cast<Uint8>(rgb), 255};
}

// The surface's pixels as words; the top byte keeps the coverage when
// keepAlpha is set and is 0 otherwise, as drawAlpha leaves the window.
KitImage toImage(SDL_Surface* surface, bool keepAlpha) {
    KitImage image;
    if (surface == nullptr) {
        return image;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr || SDL_LockSurface(argb) != 0) {
        SDL_FreeSurface(argb);
        return image;
    }
    image.Width = argb->w;
    image.Height = argb->h;
    image.Pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    const uint32_t mask = keepAlpha ? 0xffffffffu : 0x00ffffffu;
    const auto* bytes = static_cast<const unsigned char*>(argb->pixels);
    for (int row = 0; row < argb->h; ++row) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(bytes + static_cast<size_t>(row) * argb->pitch);
        for (int column = 0; column < argb->w; ++column) {
            image.Pixels[static_cast<size_t>(row) * argb->w + column] = from[column] & mask;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

void dropFonts() {
    kit::forgetRenderedTexts();
    if (TextFont != nullptr) {
        TTF_CloseFont(TextFont);
        TextFont = nullptr;
    }
    if (IconFont != nullptr) {
        TTF_CloseFont(IconFont);
        IconFont = nullptr;
    }
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
}

} // namespace

namespace kit::sdl {

bool fontReady() {
    return openFonts();
}

void startOpeningFonts() {
    if (!Tried && !Opener.joinable()) {
        Opener = std::thread(openFontsNow);
    }
}

void closeFonts() {
    if (Opener.joinable()) {
        Opener.join();
    }
    dropFonts();
}

KitImage renderShaded(const std::string& utf8, uint32_t fg, uint32_t bg, FontSize size) {
    if (utf8.empty() || !openFonts()) {
        return KitImage{};
    }
    return toImage(TTF_RenderUTF8_Shaded(fontOf(size), utf8.c_str(), colorOf(fg), colorOf(bg)),
                   false);
}

KitImage renderBlended(const std::string& utf8, uint32_t fg, FontSize size) {
    if (utf8.empty() || !openFonts()) {
        return KitImage{};
    }
    return toImage(TTF_RenderUTF8_Blended(fontOf(size), utf8.c_str(), colorOf(fg)), true);
}

int textWidth(const std::string& utf8, FontSize size) {
    int width = 0;
    int height = 0;
    if (utf8.empty() || !openFonts() ||
        TTF_SizeUTF8(fontOf(size), utf8.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

int lineHeight(FontSize size) {
    if (!openFonts()) {
        return size == FontSize::Icon ? IconPixels : TextPixels;
    }
    return TTF_FontLineSkip(fontOf(size));
}

} // namespace kit::sdl

KitImage kit::backend::renderText(const char* utf8, uint32_t fg, uint32_t bg) {
    return kit::sdl::renderShaded(utf8, fg, bg, kit::sdl::FontSize::Text);
}
