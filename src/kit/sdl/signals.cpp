// signals.cpp -- the requests to end that come as signals: SIGTERM (a desktop
// logging out, a service manager, kill), SIGINT (Ctrl+C in the terminal) and
// SIGHUP (the terminal closed). Each ends the game at once with code 0, like
// a window destroyed from outside, never in the middle of a save.
//
// The three signals are blocked in every thread of the game and taken by one
// thread of their own with sigwait, so no handler ever interrupts the game
// in the middle of something. That thread only raises a flag and wakes the
// game thread's wait; the game thread ends the process at its next yield
// point (a flush, sleep, wait or dialog), and a save runs without one, so a
// save that has begun is always finished first.
#include "sdl_internal.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> EndSignal{0};

// Whether the event queue is there to take the wake-up; under the lock, so
// that a signal arriving while SDL quits never pushes into a queue that is
// being taken down.
std::mutex WakeLock;
bool EventsUp = false;

sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

void waitForEndSignals() {
    const sigset_t set = endSignals();
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) {
            continue;
        }
        EndSignal.store(signal);
        const std::lock_guard<std::mutex> lock(WakeLock);
        if (EventsUp) {
            // Wakes a screen's wait or a dialog at once; the game loop sees
            // the flag at its next flush anyway.
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        }
    }
}

} // namespace

namespace kit::sdl {

void catchEndSignals() {
    static bool caught = false;
    if (caught) {
        return;
    }
    caught = true;
    // Blocked here, before any other thread exists, so that every thread the
    // game, SDL or a library starts later has them blocked too.
    const sigset_t set = endSignals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) {
        return;
    }
    try {
        // It never ends and holds nothing: detached, it can be left waiting
        // when the process exits.
        std::thread(waitForEndSignals).detach();
    } catch (const std::system_error& error) {
        // Without the thread a blocked signal would never end the game:
        // better to let them end it the ordinary way.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        std::fprintf(stderr, "Tolvane-Ultimate: cannot watch for signals: %s\n", error.what());
    }
}

void allowSignalWakeUps(bool up) {
    const std::lock_guard<std::mutex> lock(WakeLock);
    EventsUp = up;
}

int endSignalTaken() {
    return EndSignal.load();
}

void endIfSignalled() {
    // Silently, as a program ends on these signals: whoever sent one knows.
    if (endSignalTaken() != 0) {
        kitExit(0);
    }
}

void unblockSignalsFor(posix_spawnattr_t& attributes) {
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    short flags = 0;
    posix_spawnattr_getflags(&attributes, &flags);
    posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETSIGMASK));
}

} // namespace kit::sdl
