// video.cpp -- the game window: one streaming texture that shows the window
// picture, scaled to whatever size the player gives the window.
#include "sdl_internal.h"

#include "../common/common.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
SDL_Texture* Frame = nullptr;

constexpr const char* WindowTitle = "Tolvane-Ultimate";

// The window's first size: the picture's own, or smaller in proportion when
// the screen cannot hold it (the picture is then shown scaled).
void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    const double scale = std::min(
        {1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

[[noreturn]] void failToOpen(const char* what) {
    std::fprintf(stderr, "Tolvane-Ultimate: cannot open the game window (%s): %s\n", what,
                 SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

} // namespace

namespace kit::sdl {

bool windowOpen() {
    return Frame != nullptr;
}

void presentWindowPicture() {
    const KitImage& picture = kitWindow();
    if (Frame == nullptr || picture.Pixels.empty()) {
        return;
    }
    SDL_UpdateTexture(Frame, nullptr, picture.Pixels.data(),
                      picture.Width * static_cast<int>(sizeof(uint32_t)));
    showLastFrame();
}

void showLastFrame() {
    if (Frame == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Frame, nullptr, nullptr);
    SDL_RenderPresent(Renderer);
}

void shutDown() {
    closeAudio();
    closeFonts();
    if (Frame != nullptr) {
        SDL_DestroyTexture(Frame);
        Frame = nullptr;
    }
    if (Renderer != nullptr) {
        SDL_DestroyRenderer(Renderer);
        Renderer = nullptr;
    }
    if (Window != nullptr) {
        SDL_DestroyWindow(Window);
        Window = nullptr;
    }
    SDL_Quit();
}

} // namespace kit::sdl

void kitCreateWindow(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    kit::makeWindowPicture(width, height);

    // A SIGTERM or Ctrl+C must end the game as usual, not open the save
    // question of a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The first click into a window that is not focused still counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The game paces itself; presenting must never wait for the display.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Smooth scaling when the player resizes the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failToOpen("video");
    }
    int shownWidth = width;
    int shownHeight = height;
    fitToScreen(shownWidth, shownHeight);
    Window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              shownWidth, shownHeight, SDL_WINDOW_RESIZABLE);
    if (Window == nullptr) {
        failToOpen("window");
    }
    Renderer = SDL_CreateRenderer(Window, -1, 0);
    if (Renderer == nullptr) {
        Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (Renderer == nullptr) {
        failToOpen("renderer");
    }
    // The renderer maps mouse events back to picture pixels, so the screens'
    // regions stay right however the window is scaled.
    SDL_RenderSetLogicalSize(Renderer, width, height);
    Frame = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              width, height);
    if (Frame == nullptr) {
        failToOpen("texture");
    }
    // The window picture's top byte is not opacity (drawAlpha leaves it 0).
    SDL_SetTextureBlendMode(Frame, SDL_BLENDMODE_NONE);
    // Letters are read from key presses, not from text input, so a desktop
    // input method cannot swallow the game's keys.
    SDL_StopTextInput();
    // Finding and opening the font takes a moment: better now than as a
    // stall in the first frame, and a missing font is reported at once.
    kit::sdl::fontReady();
    kit::sdl::presentWindowPicture();
    kit::sdl::pumpEvents();
}

void kitClearWindow() {
    kit::fillImage(kitWindow(), kit::backColor());
}

// Everything is drawn into the window picture, which reaches the screen only
// at a flush: beginning a batch has nothing left to do.
void kitBeginBatch() {}

void kitFlushBatch() {
    kit::sdl::presentWindowPicture();
    kit::sdl::pumpEvents();
}
