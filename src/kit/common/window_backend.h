// window_backend.h -- the cut between the kit's shared window loop and a
// window backend (SDL, Win32, the page).
//
// The waits, the key poll, the sleep, the pending close, the focus loss, the
// media calls, the end of the process, time and random are written once, in
// kit/common (window_*.cpp, compiled into each window backend's library), on
// top of the few hooks below. A window backend implements the hooks and the
// calls of kit.h that truly differ (opening the window, fullscreen, the
// questions, the game folder, other programs, the desktop's languages), and
// calls the shared routines further down as its player acts. The headless backend has none of this:
// it implements kit.h by itself.
//
// The hooks use no type of a windowing system and start no thread, so that a
// backend without threads can implement them (the page, which sleeps by
// yielding to the browser). All of them, and every shared routine, run on the
// game's thread.
#pragma once

#include "../kit.h"

#include <chrono>
#include <cstdint>

namespace kit::media {
struct Player;
}

// ---------------------------------------------------------------------------
// The hooks: what a window backend implements.

namespace kit::backend {

// Handles every event that is pending, without blocking, and does the
// backend's chores of the moment (handing the sound its new state, ending the
// game on a signal or a window destroyed from outside, taking a notice off
// the screen on time). Events become calls of the shared routines below
// (queueMessage and queuePress of common.h, loseFocus, requestClose,
// pressKitKey). Called by kit::pump, that is at every flush, sleep, key poll
// and wait, and never between two commands of one pass.
void pumpEvents();

// Blocks until input may be waiting or timeoutMs has passed, whichever is
// first; the backend may shorten the wait for its own reasons (a notice due
// to go, a pad to look at). An event it takes from the system meanwhile is
// handled as pumpEvents handles it. Called by kitWaitMessage and kitReadKey
// with the window open, after a pump found nothing to take.
void waitForInput(int timeoutMs);

// Sleeps at most slice, to the finest the system allows; it may end early
// for input. Called by kitSleep between two pumps with at most 50 ms, so that
// the window answers while a frame waits its delay, and by kitWaitMessage
// with a quarter of a second while there is no window.
void sleepFor(std::chrono::steady_clock::duration slice);

// True once kitCreateWindow has opened the window, until it goes. Without a
// window the waits return at once with nothing.
bool windowOpen();

// Shows the window picture on the screen now, whole, with the notice of F9
// or F12 over it; nothing without a window. Called by kitFlushBatch (before
// its pump) and by the drawn dialogs as they change.
void presentPicture();

// A text in the game's font (about 16 px), fg over an opaque box of bg (both
// 0xRRGGBB), as words of the window picture's layout; empty for an empty text
// or without a font. Called by kitDrawText at a text's first use in these
// colours (the kit keeps it, kit::renderedText) and by the drawn dialogs.
KitImage renderText(const char* utf8, uint32_t fg, uint32_t bg);

// On a screen: the pad direction held down when its repeat is due now, else
// 0; waitMs shortens to when the next repeat is due. Called by kitWaitMessage
// when no message is queued (kit::pads::repeatDue with the backend's clock).
int padRepeatDue(int& waitMs);

// The backend's sound player, made (with its output) at the first call. The
// media calls of kit.h (kitSendMedia, kitPlayWave, kitSetSoundOn) send their
// commands to it on the game's thread; the backend hands its state to the
// output in pumpEvents.
kit::media::Player& soundPlayer();

// F11: fullscreen when windowed, windowed when fullscreen. When the window
// did switch, the backend tells kit::fullscreenSwitched (common.h). Called by
// pressKitKey.
void toggleFullscreen();

// Stops and releases whatever the backend holds (pictures still loading,
// the sound, the fonts, the pads, the window) before the process ends.
// Called by kitExit, after the standard streams are flushed.
void shutDown();

} // namespace kit::backend

// ---------------------------------------------------------------------------
// The shared routines: what a window backend calls.

namespace kit {

// Every pending event handled (backend::pumpEvents), then the close the
// player asked for, if it may run now: the close handler (kitSetCloseHandler)
// runs outside any dialog, or the game ends with code 0 without one. A
// backend calls this wherever it would pump: its flush, its dialogs' loop,
// right after the window opens.
void pump();

// The player asked to close the window (its close button, the window
// manager, the browser's tab going): the close handler runs at the next pump
// outside any dialog. A close asked for while the handler itself runs (its
// own question is up) is that question's answer, not a new request, and is
// forgotten. A dialog that a close answers (with its cancel button) calls
// this too, so the close still happens once the dialog is gone.
void requestClose();

// The window lost the keyboard focus, or the pad in use went away: the game
// loop pauses at its next look (kitTakeFocusLoss), and a waiting screen
// wakes. Called by the backend's pump as it sees it.
void loseFocus();

// The keys the kit keeps for itself (kit.h), whatever the backend calls them.
enum class KitKey { Sound, Fullscreen, Screenshot };

// The player pressed F9, F11 or F12. repeat: the key is held down, and only
// its first press counts. The backend delivers nothing else of the key to the
// game (a screen's wait only wakes, through a plain message it queues).
void pressKitKey(KitKey key, bool repeat);

// Questions and notices, drawn or the system's, and a wait for the editor:
// while one is up (they nest), a close request waits for it to end.
void enterDialog();
void leaveDialog();

// Forgets queued key codes, screen messages and a focus loss; called when a
// dialog or a wait for the editor ends, so that what the player did there
// does not reach the game later.
void dropQueuedInput();

} // namespace kit
