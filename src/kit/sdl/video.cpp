// video.cpp -- the game window: the window picture shown through the window's
// own surface (shared memory with the X server), pixel for pixel when the
// window has the picture's size, scaled with its proportions kept and black
// bars beside it when the player makes the window larger or fullscreen.
//
// No GL renderer: on machines without a graphics card (virtual machines,
// remote X) GL is drawn in software, and showing one picture through it cost
// ten times more and twice the memory of the whole game.
#include "sdl_internal.h"

#include "../common/common.h"

#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

SDL_Window* Window = nullptr;
// Asked for before the window opened: it opens so.
bool OpenFullscreen = false;
// At the desktop's resolution: the game scales its picture itself.
constexpr Uint32 FullscreenFlag = SDL_WINDOW_FULLSCREEN_DESKTOP;
// The window picture as an SDL surface, made again when its buffer moves.
SDL_Surface* Picture = nullptr;
// Where the picture was last shown in the window; a change means the bars
// must be drawn again.
SDL_Rect Shown{0, 0, 0, 0};
// The same two as pixman images, for scaling, made again when either moves.
pixman_image_t* ScaleFrom = nullptr;
pixman_image_t* ScaleTo = nullptr;
const void* ScaleFromPixels = nullptr;
const void* ScaleToPixels = nullptr;

constexpr const char* WindowTitle = "Tolvane-Ultimate";

// Drivers that show nothing: used only when the player names one.
constexpr const char* WindowlessDrivers[] = {"offscreen", "dummy", "evdev"};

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

[[noreturn]] void failToOpen(const std::string& what) {
    std::fprintf(stderr, "Tolvane-Ultimate: cannot open the game window (%s): %s\n", what.c_str(),
                 SDL_GetError());
    // The pictures are still being decoded on other threads.
    kit::abandonLoadingImages();
    kit::sdl::allowSignalWakeUps(false);
    SDL_Quit();
    std::exit(1);
}

// Whether the environment points at a Wayland display at all; trying one
// that is not there prints a complaint of its own.
bool waylandNamed() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* socket = std::getenv("WAYLAND_SOCKET");
    return (display != nullptr && display[0] != '\0') || (socket != nullptr && socket[0] != '\0');
}

// Without SDL_VIDEODRIVER, SDL would fall back to a driver without a window
// when there is no display, and the game would run unseen. The drivers that
// can show a window are offered in SDL's own order instead; a driver the
// player names is used as named.
void offerWindowedDrivers() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named != nullptr && named[0] != '\0') {
        return;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        const bool windowless =
            std::find(std::begin(WindowlessDrivers), std::end(WindowlessDrivers), driver) !=
            std::end(WindowlessDrivers);
        if (!windowless && (driver != "wayland" || waylandNamed())) {
            drivers += (drivers.empty() ? "" : ",") + driver;
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

[[noreturn]] void failWithoutDisplay() {
    const char* display = std::getenv("DISPLAY");
    const std::string where = display == nullptr || display[0] == '\0'
                                  ? std::string("DISPLAY is not set")
                                  : "the display " + std::string(display) + " cannot be reached";
    failToOpen("no screen to show it on: " + where);
}

// The picture's place in a window of this size, as SDL's rectangle.
SDL_Rect placeIn(int windowWidth, int windowHeight) {
    const kit::PicturePlace place = kit::placePicture(windowWidth, windowHeight);
    return SDL_Rect{place.X, place.Y, place.Width, place.Height};
}

// Pointer positions arrive in window pixels; the game's regions are in
// picture pixels. Rewritten as SDL queues each event, so every reader (the
// screens, the dialogs) sees picture pixels. A pointer on a black bar lies
// outside the picture and so outside every region.
int toPicture(void* /*unused*/, SDL_Event* event) {
    if (Window == nullptr ||
        (event->type != SDL_MOUSEMOTION && event->type != SDL_MOUSEBUTTONDOWN &&
         event->type != SDL_MOUSEBUTTONUP)) {
        return 1;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(Window, &windowWidth, &windowHeight);
    const kit::PicturePlace place = kit::placePicture(windowWidth, windowHeight);
    if (kit::atOwnSize(place)) {
        return 1;
    }
    const KitImage& picture = kitWindow();
    const auto map = [&picture, &place](Sint32 x, Sint32 y, Sint32& toX, Sint32& toY) {
        toX = kit::toPicturePixel(x, place.X, place.Width, picture.Width);
        toY = kit::toPicturePixel(y, place.Y, place.Height, picture.Height);
    };
    if (event->type == SDL_MOUSEMOTION) {
        map(event->motion.x, event->motion.y, event->motion.x, event->motion.y);
    } else {
        map(event->button.x, event->button.y, event->button.x, event->button.y);
    }
    return 1;
}

// The window picture as a surface in the layout of the window's usual format
// (the top byte unused), for SDL's copy and scaling.
SDL_Surface* pictureSurface() {
    KitImage& picture = kitWindow();
    if (Picture != nullptr && (Picture->pixels != picture.Pixels.data() ||
                               Picture->w != picture.Width || Picture->h != picture.Height)) {
        SDL_FreeSurface(Picture);
        Picture = nullptr;
    }
    if (Picture == nullptr && !picture.Pixels.empty()) {
        Picture = SDL_CreateRGBSurfaceWithFormatFrom(
            picture.Pixels.data(), picture.Width, picture.Height, 32,
            picture.Width * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
    }
    return Picture;
}

void dropScaleImages() {
    if (ScaleFrom != nullptr) {
        pixman_image_unref(ScaleFrom);
    }
    if (ScaleTo != nullptr) {
        pixman_image_unref(ScaleTo);
    }
    ScaleFrom = ScaleTo = nullptr;
    ScaleFromPixels = ScaleToPixels = nullptr;
}

// Scales the picture into place on the surface, bilinear: pixman's scaling
// measured 1.7 times as fast as SDL's bilinear stretch and looks the same
// (bench/window_figures.sh). False when the surface is not in the picture's
// 32-bit layout.
bool scaleWithPixman(SDL_Surface* picture, SDL_Surface* surface, const SDL_Rect& place) {
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    if (ScaleFromPixels != picture->pixels || ScaleToPixels != surface->pixels ||
        ScaleTo == nullptr || pixman_image_get_width(ScaleTo) != surface->w ||
        pixman_image_get_height(ScaleTo) != surface->h ||
        pixman_image_get_width(ScaleFrom) != picture->w ||
        pixman_image_get_height(ScaleFrom) != picture->h) {
        dropScaleImages();
        ScaleFrom =
            pixman_image_create_bits(PIXMAN_x8r8g8b8, picture->w, picture->h,
                                     static_cast<uint32_t*>(picture->pixels), picture->pitch);
        ScaleTo = pixman_image_create_bits(PIXMAN_x8r8g8b8, surface->w, surface->h,
                                           static_cast<uint32_t*>(surface->pixels), surface->pitch);
        if (ScaleFrom == nullptr || ScaleTo == nullptr) {
            dropScaleImages();
            return false;
        }
        ScaleFromPixels = picture->pixels;
        ScaleToPixels = surface->pixels;
        pixman_image_set_filter(ScaleFrom, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // The picture's edge pixels go on outwards, so its border does not
        // fade into black.
        pixman_image_set_repeat(ScaleFrom, PIXMAN_REPEAT_PAD);
    }
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale,
                                pixman_double_to_fixed(static_cast<double>(picture->w) / place.w),
                                pixman_double_to_fixed(static_cast<double>(picture->h) / place.h));
    pixman_image_set_transform(ScaleFrom, &scale);
    pixman_image_composite32(PIXMAN_OP_SRC, ScaleFrom, nullptr, ScaleTo, 0, 0, 0, 0, place.x,
                             place.y, place.w, place.h);
    return true;
}

// The picture at its own size. In the window's usual layout row by row with
// plain stores: SDL's copy streams past the cache, and the X server reads the
// rows again at once.
void copyInPlace(SDL_Surface* picture, SDL_Surface* surface, SDL_Rect place) {
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_BlitSurface(picture, nullptr, surface, &place);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(picture->w) * sizeof(uint32_t);
    for (int row = 0; row < picture->h; ++row) {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) +
                        static_cast<size_t>(place.y + row) * surface->pitch +
                        static_cast<size_t>(place.x) * sizeof(uint32_t),
                    static_cast<const unsigned char*>(picture->pixels) +
                        static_cast<size_t>(row) * picture->pitch,
                    rowBytes);
    }
}

// Draws the window picture into the window's surface and shows it. fresh:
// the surface was made anew (first show, new size), so all of it is shown,
// bars included.
void show(bool fresh) {
    SDL_Surface* surface = Window != nullptr ? SDL_GetWindowSurface(Window) : nullptr;
    SDL_Surface* picture = pictureSurface();
    if (surface == nullptr || picture == nullptr) {
        return;
    }
    SDL_Rect place = placeIn(surface->w, surface->h);
    if (place.w <= 0 || place.h <= 0) {
        return;
    }
    if (fresh || place.x != Shown.x || place.y != Shown.y || place.w != Shown.w ||
        place.h != Shown.h) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        fresh = true;
        Shown = place;
    }
    if (place.w == picture->w && place.h == picture->h) {
        copyInPlace(picture, surface, place);
    } else if (!scaleWithPixman(picture, surface, place)) {
        SDL_BlitScaled(picture, nullptr, surface, &place);
    }
    // The notice lies within the picture's place, so it goes out with it.
    SDL_Rect notice;
    kit::sdl::drawOverlay(surface, place, notice);
    if (fresh) {
        SDL_UpdateWindowSurface(Window);
    } else {
        SDL_UpdateWindowSurfaceRects(Window, &place, 1);
    }
}

} // namespace

namespace kit::backend {

bool windowOpen() {
    return Window != nullptr && !kit::sdl::windowDestroyedOutside();
}

void presentPicture() {
    if (windowOpen()) {
        show(false);
    }
}

} // namespace kit::backend

namespace kit::sdl {

void showLastFrame() {
    if (kit::backend::windowOpen()) {
        // After a change of size the surface is new and empty.
        show(true);
    }
}

void refreshOverlay() {
    if (!kit::backend::windowOpen()) {
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(Window);
    SDL_Rect changed;
    switch (updateOverlay(surface, Shown, changed)) {
    case OverlayChange::Nothing:
        break;
    case OverlayChange::Part:
        SDL_UpdateWindowSurfaceRects(Window, &changed, 1);
        break;
    case OverlayChange::Everything:
        show(true);
        break;
    }
}

} // namespace kit::sdl

namespace kit::backend {

void toggleFullscreen() {
    if (!windowOpen()) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return;
    }
    kit::sdl::showLastFrame();
    kit::fullscreenSwitched(!full);
}

void shutDown() {
    kit::abandonLoadingImages();
    kit::sdl::allowSignalWakeUps(false);
    kit::sdl::closeAudio();
    kit::sdl::closeFonts();
    kit::sdl::closePads();
    dropScaleImages();
    if (Picture != nullptr) {
        SDL_FreeSurface(Picture);
        Picture = nullptr;
    }
    // A window destroyed from outside is not destroyed again: SDL would wait
    // for it to disappear, for ever, and SDL_Quit would do the same.
    if (kit::sdl::windowDestroyedOutside()) {
        return;
    }
    if (Window != nullptr) {
        SDL_DelEventWatch(toPicture, nullptr);
        SDL_DestroyWindow(Window);
        Window = nullptr;
    }
    SDL_Quit();
}

} // namespace kit::backend

void kitCreateWindow(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    kit::makeWindowPicture(width, height);

    // A SIGTERM or Ctrl+C must end the game as usual, not open the save
    // question of a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The first click into a window that is not focused still counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's own surface, in shared memory with the X server: SDL would
    // otherwise put a GL texture behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    offerWindowedDrivers();
    kit::sdl::catchWindowErrors();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failWithoutDisplay();
    }
    kit::sdl::allowSignalWakeUps(true);
    kit::sdl::openPads();
    int shownWidth = width;
    int shownHeight = height;
    fitToScreen(shownWidth, shownHeight);
    // Fullscreen from the start keeps the fitted size for when the player
    // goes back to the window.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (OpenFullscreen ? FullscreenFlag : Uint32{0});
    Window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              shownWidth, shownHeight, flags);
    if (Window == nullptr) {
        failToOpen("window");
    }
    // The window cannot be made smaller than a quarter of the picture's size,
    // where nothing could be read any more.
    SDL_SetWindowMinimumSize(Window, std::max(1, width / 4), std::max(1, height / 4));
    SDL_AddEventWatch(toPicture, nullptr);
    kit::sdl::watchForDestroyOutside(Window);
    // Letters are read from key presses, not from text input, so a desktop
    // input method cannot swallow the game's keys.
    SDL_StopTextInput();
    // Finding and opening the font takes a moment: it goes on beside the
    // first frames rather than before them or as a stall in them.
    kit::sdl::startOpeningFonts();
    kit::sdl::showLastFrame();
    kit::pump();
}

void kitSetFullscreen(bool on) {
    if (!kit::backend::windowOpen()) {
        OpenFullscreen = on;
        return;
    }
    const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (full != on && SDL_SetWindowFullscreen(Window, on ? FullscreenFlag : Uint32{0}) == 0) {
        kit::sdl::showLastFrame();
    }
}
