/* take_focus SECONDS -- another application's window coming to the front:
 * maps a small window in the screen's bottom right corner, gives it the
 * keyboard focus the way a window manager would, and keeps it there for the
 * given number of seconds (the focus then falls back to the screen). */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: take_focus SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "take_focus: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int size = 40;
    const Window window = XCreateSimpleWindow(
        display, RootWindow(display, screen), DisplayWidth(display, screen) - size,
        DisplayHeight(display, screen) - size, size, size, 0, BlackPixel(display, screen),
        WhitePixel(display, screen));
    XSelectInput(display, window, StructureNotifyMask | FocusChangeMask);
    XMapRaised(display, window);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    do {
        XNextEvent(display, &event);
    } while (event.type != FocusIn);
    sleep((unsigned)atoi(argv[1]));
    XCloseDisplay(display);
    return 0;
}
