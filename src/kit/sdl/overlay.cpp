// overlay.cpp -- the short notice of F9 and F12 over the picture: drawn onto
// the window's surface after the picture, never into the window picture, so
// the game's frames stay exactly its own; it goes away after a second and a
// half, also while a screen waits for the player.
#include "sdl_internal.h"

#include "../common/common.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds ShowFor{1500};
constexpr int PadX = 14;
constexpr int PadY = 8;
constexpr int Corner = 7;
constexpr int FromTop = 12;
constexpr uint32_t BoxWord = 0xe6202420u; // straight alpha: a dark, mostly opaque box
constexpr uint32_t TextColor = 0xffffff;

std::string Text;
Clock::time_point Until{};
// The box with its text, straight alpha; made when a notice is raised.
KitImage Box;

// Where the box was last drawn, and the surface's pixels it covered there,
// so that it can leave without the picture being shown again.
struct Covered {
    SDL_Surface* Surface = nullptr;
    int SurfaceW = 0;
    int SurfaceH = 0;
    SDL_Rect At{0, 0, 0, 0};
    std::vector<uint8_t> Pixels;
};
Covered Under;
bool OnScreen = false;
// A new notice replaces the one on the screen at the next refresh.
bool Stale = false;

bool due() {
    return !Text.empty() && Clock::now() < Until;
}

// The share of a corner pixel inside the rounded box, 0..255.
uint32_t cornerCover(int x, int y, int width, int height) {
    const int cx = x < Corner ? Corner : x >= width - Corner ? width - Corner - 1 : x;
    const int cy = y < Corner ? Corner : y >= height - Corner ? height - Corner - 1 : y;
    if (cx == x && cy == y) {
        return 255;
    }
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double dx = x + (sx + 0.5) / 4 - (cx + 0.5);
            const double dy = y + (sy + 0.5) / 4 - (cy + 0.5);
            inside += dx * dx + dy * dy <= Corner * Corner ? 1 : 0;
        }
    }
    return static_cast<uint32_t>(inside * 255 / 16);
}

void makeBox() {
    Box = KitImage{};
    const KitImage glyphs = kit::sdl::renderBlended(Text, TextColor, kit::sdl::FontSize::Text);
    if (glyphs.Width <= 0) {
        return;
    }
    Box.Width = glyphs.Width + 2 * PadX;
    Box.Height = glyphs.Height + 2 * PadY;
    Box.Pixels.assign(static_cast<size_t>(Box.Width) * Box.Height, BoxWord);
    for (int y = 0; y < Box.Height; ++y) {
        for (int x = 0; x < Box.Width; ++x) {
            uint32_t& word = Box.Pixels[static_cast<size_t>(y) * Box.Width + x];
            const uint32_t alpha = (word >> 24) * cornerCover(x, y, Box.Width, Box.Height) / 255;
            word = (alpha << 24) | (word & 0xffffffu);
        }
    }
    // The glyphs' coverage mixes the text's colour into the box's.
    for (int y = 0; y < glyphs.Height; ++y) {
        for (int x = 0; x < glyphs.Width; ++x) {
            const uint32_t glyph = glyphs.Pixels[static_cast<size_t>(y) * glyphs.Width + x];
            const uint32_t cover = glyph >> 24;
            uint32_t& word = Box.Pixels[static_cast<size_t>(y + PadY) * Box.Width + x + PadX];
            uint32_t out = word & 0xff000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const uint32_t under = (word >> shift) & 0xffu;
                const uint32_t over = (glyph >> shift) & 0xffu;
                out |= ((under * (255 - cover) + over * cover) / 255) << shift;
            }
            word = out;
        }
    }
}

// The surface's bytes of one rectangle, row by row.
std::vector<uint8_t> copyOut(SDL_Surface* surface, const SDL_Rect& r) {
    const int bytes = surface->format->BytesPerPixel;
    std::vector<uint8_t> pixels(static_cast<size_t>(r.w) * r.h * bytes);
    for (int row = 0; row < r.h; ++row) {
        std::memcpy(pixels.data() + static_cast<size_t>(row) * r.w * bytes,
                    static_cast<const uint8_t*>(surface->pixels) +
                        static_cast<size_t>(r.y + row) * surface->pitch +
                        static_cast<size_t>(r.x) * bytes,
                    static_cast<size_t>(r.w) * bytes);
    }
    return pixels;
}

void copyIn(SDL_Surface* surface, const SDL_Rect& r, const std::vector<uint8_t>& pixels) {
    const int bytes = surface->format->BytesPerPixel;
    for (int row = 0; row < r.h; ++row) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) +
                        static_cast<size_t>(r.y + row) * surface->pitch +
                        static_cast<size_t>(r.x) * bytes,
                    pixels.data() + static_cast<size_t>(row) * r.w * bytes,
                    static_cast<size_t>(r.w) * bytes);
    }
}

} // namespace

namespace kit::sdl {

bool drawOverlay(SDL_Surface* surface, const SDL_Rect& place, SDL_Rect& drawn) {
    // The picture has just been put on the surface, over any box there was.
    OnScreen = false;
    Stale = false;
    if (!due() || Box.Width <= 0 || surface == nullptr) {
        return false;
    }
    // Top middle of the picture, inside it even when the window is small.
    const SDL_Rect at{place.x + (place.w - Box.Width) / 2, place.y + FromTop, Box.Width,
                      Box.Height};
    SDL_Rect visible;
    if (SDL_IntersectRect(&at, &place, &visible) == SDL_FALSE) {
        return false;
    }
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormatFrom(
        Box.Pixels.data(), Box.Width, Box.Height, 32,
        Box.Width * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (box == nullptr) {
        return false;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        SDL_FreeSurface(box);
        return false;
    }
    Under = Covered{surface, surface->w, surface->h, visible, copyOut(surface, visible)};
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    SDL_SetSurfaceBlendMode(box, SDL_BLENDMODE_BLEND);
    SDL_Rect from{visible.x - at.x, visible.y - at.y, visible.w, visible.h};
    SDL_BlitSurface(box, &from, surface, &visible);
    SDL_FreeSurface(box);
    OnScreen = true;
    drawn = visible;
    return true;
}

OverlayChange updateOverlay(SDL_Surface* surface, const SDL_Rect& place, SDL_Rect& changed) {
    changed = SDL_Rect{0, 0, 0, 0};
    bool any = false;
    if (OnScreen && (!due() || Stale)) {
        OnScreen = false;
        if (surface == nullptr || surface != Under.Surface || surface->w != Under.SurfaceW ||
            surface->h != Under.SurfaceH ||
            (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) {
            return OverlayChange::Everything;
        }
        // What the box covered comes back as it was: the screen shows what
        // it showed before, whatever the window picture holds by now.
        copyIn(surface, Under.At, Under.Pixels);
        if (SDL_MUSTLOCK(surface)) {
            SDL_UnlockSurface(surface);
        }
        changed = Under.At;
        any = true;
    }
    if (!due()) {
        Text.clear();
    } else if (!OnScreen) {
        SDL_Rect drawn;
        if (drawOverlay(surface, place, drawn)) {
            if (any) {
                SDL_UnionRect(&changed, &drawn, &changed);
            } else {
                changed = drawn;
            }
            any = true;
        }
    }
    return any ? OverlayChange::Part : OverlayChange::Nothing;
}

int overlayWait(int timeoutMs) {
    if (!OnScreen) {
        return timeoutMs;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(Until - Clock::now()).count() + 1;
    const int wait = static_cast<int>(std::clamp<long long>(left, 1, ShowFor.count()));
    return timeoutMs < 0 ? wait : std::min(timeoutMs, wait);
}

} // namespace kit::sdl

void kit::showOverlay(const std::string& text) {
    Text = text;
    Until = Clock::now() + ShowFor;
    Stale = true;
    makeBox();
    if (Box.Width <= 0 || !kit::backend::windowOpen()) {
        // Without a font or a window the terminal is all there is.
        std::fprintf(stderr, "Tolvane-Ultimate: %s\n", text.c_str());
    }
    kit::sdl::refreshOverlay();
}
