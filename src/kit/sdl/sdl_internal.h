// sdl_internal.h -- the pieces of the SDL backend that its files share: the
// presenting of the window picture, the events, the font and the dialogs
// drawn inside the game window. The hooks of the shared window loop
// (window_backend.h) are defined beside them.
#pragma once

#include "../common/drawn_dialog.h"
#include "../common/window_backend.h"
#include "../kit.h"

#include <SDL.h>
#include <spawn.h>

#include <functional>
#include <string>

namespace kit::sdl {

// ---- video.cpp: the hooks windowOpen, presentPicture (at its own size, or
// scaled into the window with black bars; mouse positions are turned into
// picture pixels as they arrive), toggleFullscreen (at the desktop's
// resolution) and shutDown.
// Shows the window picture again on a surface made anew (the window was
// exposed, resized, or changed to or from fullscreen).
void showLastFrame();

// Puts a notice of the overlay on the screen, or takes it away when its time
// is over, without showing the window picture again. Runs at every pump and
// when a notice is raised.
void refreshOverlay();

// ---- overlay.cpp
// Draws the notice that is due over the picture just put on the surface at
// place; false when none is due. drawn is the part of the surface it took.
bool drawOverlay(SDL_Surface* surface, const SDL_Rect& place, SDL_Rect& drawn);
enum class OverlayChange { Nothing, Part, Everything };
// Takes a notice whose time is over (or that a new one replaces) off the
// surface, putting back what it covered, and draws a notice that is due and
// not yet shown. Part: changed is the part of the surface to show again;
// Everything: the covered pixels were lost (a new surface), show the picture.
OverlayChange updateOverlay(SDL_Surface* surface, const SDL_Rect& place, SDL_Rect& changed);
// How long a wait may block (timeoutMs, -1 for ever) so that a notice on the
// screen goes away on time.
int overlayWait(int timeoutMs);

// ---- x11_window.cpp
// Notices when something outside the game destroys its X window, and keeps
// the X errors that follow from ending the process. catchWindowErrors runs
// before SDL starts, watchForDestroyOutside once the window is open.
void catchWindowErrors();
void watchForDestroyOutside(SDL_Window* window);
bool windowDestroyedOutside();

// ---- pads.cpp
// Starts SDL's game controllers with the game folder's extra mappings; the
// pads plugged in come as events. Called by kitCreateWindow.
void openPads();
// What a pad event means for the game: a button or direction to deliver as a
// key press (0 none), and whether the pad in use was unplugged.
struct PadNews {
    int Press = 0;
    bool LostInUse = false;
};
// Handles a pad event (true) or leaves any other alone (false).
bool handlePadEvent(const SDL_Event& event, PadNews& news);
// (The hook padRepeatDue is here too.)
// Closes every pad; called by shutDown.
void closePads();

// ---- events.cpp: the hooks pumpEvents, waitForInput and sleepFor.
// F9, F11 and F12, the kit's own keys (kit.h), on every screen and in the
// dialogs; true when the key was one of them (the game never sees it).
bool handleKitKey(const SDL_KeyboardEvent& key);

// ---- text.cpp
enum class FontSize { Text, Icon };
// False when no usable CJK font was found (one message on stderr says so).
bool fontReady();
// Starts finding and opening the font on a thread of its own (window opening).
void startOpeningFonts();
// A text in the given 0xRRGGBB colours over an opaque box of bg. Empty when
// the text is empty or there is no font.
KitImage renderShaded(const std::string& utf8, uint32_t fg, uint32_t bg, FontSize size);
// A text with its glyph coverage in the alpha channel.
KitImage renderBlended(const std::string& utf8, uint32_t fg, FontSize size);
int textWidth(const std::string& utf8, FontSize size);
int lineHeight(FontSize size);
// Closes the fonts before SDL quits.
void closeFonts();

// ---- dialog.cpp: the hooks of the drawn dialogs (drawn_dialog.h).
using DialogButton = kit::DialogButton;
// kit::runDialog, or SDL's own message box while there is no font to draw
// the panel with.
int runDialog(const std::string& caption, std::string text, KitIcon icon,
              const std::vector<DialogButton>& buttons,
              const std::function<bool(std::string& text)>& poll = {});

// ---- audio.cpp: the hook soundPlayer.
// Hands what the media commands left sounding to the device. Runs at every
// pump, that is at every flush, sleep, wait and dialog, and never between
// two commands of one pass.
void publishSound();
// Fades out, stops the device and the decode thread (shutDown).
void closeAudio();

// ---- signals.cpp
// Takes SIGTERM, SIGINT and SIGHUP over from their default, which would end
// the process with the signal's code: from now on they only raise a flag.
// Called first at start-up, before any other thread is started.
void catchEndSignals();
// Whether a signal may wake the event queue (it is up between SDL's start and
// its end).
void allowSignalWakeUps(bool up);
// The signal that asked the game to end, or 0.
int endSignalTaken();
// Ends the game with code 0 when a signal asked for it. Runs at every pump
// and in the dialogs' own loop.
void endIfSignalled();
// Programs the game starts get the signals back as a fresh process has them.
void unblockSignalsFor(posix_spawnattr_t& attributes);

// ---- process.cpp
// Collects finished children (openers) without waiting.
void reapChildren();
// Starts xdg-open on target, without a shell; the child's id or -1.
pid_t startOpener(const char* target);
// After reapChildren: true and the exit status when child has ended.
bool childEnded(pid_t child, int& status);

} // namespace kit::sdl
