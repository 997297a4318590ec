// window.cpp -- the game window in the page: a canvas whose drawing buffer is
// the window picture, pixel for pixel; the page shows it as large as it fits
// with its proportions kept, and turns pointer positions into picture pixels
// before the game sees them.
//
// The game's loop blocks; under Asyncify every flush, sleep and wait unwinds
// it and gives the page its turn, so a frame delay of 0 never freezes the
// page.
#include "web_internal.h"

#include "../common/common.h"
#include "../common/single_thread.h"
#include "../common/window_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

bool Open = false;
// The window picture as the canvas takes it: bytes R, G, B, A.
std::vector<uint32_t> Rgba;
// When the page last had a turn long enough to show a frame (a sleep, a wait,
// a frame's turn): a game that never sleeps (a frame delay of 0) still waits
// for the page's next frame about sixty times a second, and one that sleeps
// costs no more than a message at its flush.
int64_t LastFrameTurn = 0;
constexpr int64_t FrameTurnMs = 16;
// A few pictures of the batch behind the title between two turns of the page,
// so that the title answers while they load.
constexpr int PictureBudgetMs = 12;

// The page's turns (web/page.js): a message to itself, which (unlike a timer)
// the browser neither clamps to 4 ms nor puts off; the page's next frame, or
// 50 ms where frames are not drawn (a hidden tab); a timer.
// clang-format off
EM_ASYNC_JS(void, webYield, (), {
    await TolvanePage.turn();
});

EM_ASYNC_JS(void, webFrameTurn, (), {
    await TolvanePage.frameTurn();
});

EM_ASYNC_JS(void, webSleep, (double ms), {
    await TolvanePage.sleep(ms);
});
// clang-format on

EM_ASYNC_JS(void, webWaitForEvent, (int ms), { await TolvanePage.waitForEvent(ms); });

EM_JS(void, webCreateCanvas, (int width, int height), { TolvanePage.createCanvas(width, height); });

EM_JS(void, webPresent, (const uint32_t* rgba, int width, int height),
      { TolvanePage.present(HEAPU8, rgba, width, height); });

EM_JS(void, webToggleFullscreen, (), { TolvanePage.toggleFullscreen(); });

// The window picture's words 0x00RRGGBB as the canvas's bytes R, G, B, 255.
// A plain loop: -msimd128 vectorises it.
void swizzle(const uint32_t* from, uint32_t* to, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t w = from[i];
        to[i] = 0xff000000u | ((w & 0xffu) << 16) | (w & 0xff00u) | ((w >> 16) & 0xffu);
    }
}

} // namespace

namespace kit::web {

int64_t nowMs() {
    return static_cast<int64_t>(emscripten_get_now());
}

void waitForPageEvent(int ms) {
    if (soundRunning()) {
        ms = std::min(ms, SoundFeedMs);
    }
    webWaitForEvent(std::max(0, ms));
    LastFrameTurn = nowMs();
}

void yieldToPage() {
    const int64_t now = nowMs();
    if (now - LastFrameTurn >= FrameTurnMs) {
        webFrameTurn();
        LastFrameTurn = nowMs();
    } else {
        webYield();
    }
}

} // namespace kit::web

namespace kit::backend {

bool windowOpen() {
    return Open;
}

void presentPicture() {
    if (!Open) {
        return;
    }
    const KitImage& picture = kitWindow();
    const size_t count = picture.Pixels.size();
    if (count == 0) {
        return;
    }
    Rgba.resize(count);
    swizzle(picture.Pixels.data(), Rgba.data(), count);
    webPresent(Rgba.data(), picture.Width, picture.Height);
    // The page's turn at every frame: it draws, and the player's events come
    // in for the pump that follows.
    kit::web::yieldToPage();
}

void pumpEvents() {
    kit::web::takePageEvents();
    kit::web::pumpSound();
    kit::web::sayPageWords();
}

void waitForInput(int timeoutMs) {
    // The pictures behind the title load while it waits for the player.
    if (kit::loadMoreImages(std::min(timeoutMs, PictureBudgetMs))) {
        kit::web::yieldToPage();
        return;
    }
    kit::web::waitForPageEvent(timeoutMs);
}

void sleepFor(std::chrono::steady_clock::duration slice) {
    const double ms = std::chrono::duration<double, std::milli>(slice).count();
    const auto until = std::chrono::steady_clock::now() + slice;
    // A frame's delay may load a picture or two, if any are left.
    if (kit::loadMoreImages(std::max(1, static_cast<int>(ms) - 4))) {
        if (std::chrono::steady_clock::now() >= until) {
            kit::web::yieldToPage();
            return;
        }
    }
    const double left =
        std::chrono::duration<double, std::milli>(until - std::chrono::steady_clock::now()).count();
    // A browser's timer fires a little late, never early: it takes the time
    // but the last millisecond or so, and turns of the page (a message each,
    // which costs next to nothing) take the rest, so a frame waits its delay
    // and no longer.
    if (left > 2.0) {
        webSleep(std::floor(left - 1.0));
        LastFrameTurn = kit::web::nowMs();
    } else {
        webYield();
    }
}

void toggleFullscreen() {
    // Only a gesture of the player's may switch: F11 is handled in the page's
    // own key listener, which calls this itself; from here (a call the game
    // makes later) the browser may refuse, and nothing changes.
    webToggleFullscreen();
}

} // namespace kit::backend

void kitCreateWindow(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    kit::makeWindowPicture(width, height);
    webCreateCanvas(width, height);
    Open = true;
    kit::backend::presentPicture();
    kit::pump();
}

// A page cannot go fullscreen by itself: the browser allows it only in answer
// to a gesture of the player's (F11, the page's button), so the choice kept
// from last time is not taken up at the start.
void kitSetFullscreen(bool /*on*/) {}
