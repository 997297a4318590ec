// x11_window.cpp -- a window destroyed from outside. A window manager, or
// xdotool windowclose, may destroy the game's window instead of asking it to
// close; every later request about the window then draws an X error, which
// Xlib's default handler answers by ending the process with code 1. Here the
// destruction is noticed (DestroyNotify), the errors it causes are let go,
// and the event pump then ends the game cleanly.
//
// The error handler goes in before SDL starts, so that SDL keeps it as the one
// to fall back on and puts it back when it quits: SDL's own requests about a
// window that is already gone (a wake-up sent on its second connection while
// the game closes its window at exit) then do not end the process either.
#include "sdl_internal.h"

#include <SDL_syswm.h>

namespace {

::Window WindowId = 0;
bool Destroyed = false;
int (*PreviousErrorHandler)(Display*, XErrorEvent*) = nullptr;

int onXError(Display* display, XErrorEvent* error) {
    const bool aboutWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (aboutWindow && WindowId != 0 && (Destroyed || error->resourceid == WindowId)) {
        Destroyed = true;
        return 0;
    }
    return PreviousErrorHandler != nullptr ? PreviousErrorHandler(display, error) : 0;
}

// Seen as SDL queues each event, so also while a dialog waits on its own.
int onEvent(void* /*unused*/, SDL_Event* event) {
    if (event->type == SDL_SYSWMEVENT && event->syswm.msg != nullptr &&
        event->syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event->syswm.msg->msg.x11.event;
        if (x.type == DestroyNotify && x.xdestroywindow.window == WindowId) {
            Destroyed = true;
        }
    }
    return 1;
}

} // namespace

namespace kit::sdl {

void catchWindowErrors() {
    PreviousErrorHandler = XSetErrorHandler(onXError);
}

void watchForDestroyOutside(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    WindowId = info.info.x11.window;
    Destroyed = false;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(onEvent, nullptr);
}

bool windowDestroyedOutside() {
    return Destroyed;
}

} // namespace kit::sdl
