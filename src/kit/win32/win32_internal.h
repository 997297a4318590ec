// win32_internal.h -- the pieces of the Windows backend that its files share:
// the game window with its message queues, the text, the notices, the sound
// output and the log.
#pragma once

#include "../kit.h"
#include "../os_win32/os_win32.h"

#include <xinput.h>

#include <string>
#include <vector>

namespace kit::win32 {

// ---- window.cpp
// The game window, or null before kitCreateWindow and after the end.
HWND gameWindow();
// Shows the window picture now: at its own size, or scaled into the window
// with black bars; the notice of F9 and F12 over it.
void presentPicture();
// Handles every message that is waiting, without blocking: queues screen
// messages and key codes, runs the close handler for a close request outside
// dialogs, and hands the sound its new state.
void pumpMessages();
// Forgets queued key codes, screen messages and a focus loss; called when a
// screen's wait, a question or the editor ends.
void dropQueuedInput();
// Questions and the editor: while one is up, a close request waits for it.
void enterModal();
void leaveModal();
// Ends the game with code 0 at the next pump of the game's thread; safe from
// any thread (console control events).
void requestEnd();
// From now on a console's Ctrl+C, Ctrl+Break or closing, and a logoff or
// shutdown, end the game at its next pump with code 0.
void watchEndRequests();
// Releases the window before the process ends.
void closeWindow();

// ---- pads.cpp
// Finds XInput; without it there are no pads, and the game runs on.
void openPads();
// What the pads did since the last poll: the key codes to deliver (presses,
// and directions the stick has just taken), whether a button was released
// (the screens redraw then, as after a key's release), and whether the pad
// in use went away (the game pauses, as when the window loses the keyboard).
struct PadNews {
    std::vector<int> Presses;
    bool Released = false;
    bool LostInUse = false;
};
PadNews pollPads();
// Tests read the pads' state through reader instead of XInput; the pads are
// forgotten first. Null gives XInput back at the next openPads.
using PadStateReader = DWORD(WINAPI*)(DWORD slot, XINPUT_STATE* state);
void readPadsWith(PadStateReader reader);
// On a screen: the held direction when its repeat is due, else 0; waitMs
// shortens to when the next one is.
int padRepeatDue(int& waitMs);
// Whether any pad is plugged in, which makes the waits poll it.
bool padsConnected();
void closePads();
// ---- text.cpp
// The game's font: "Microsoft YaHei", then "SimSun", then any font with
// Chinese glyphs; made at the first use.
HFONT gameFont();
// A text in the 0xRRGGBB colours fg over an opaque box of bg, as words of the
// window picture's layout. Empty when the text is empty.
KitImage renderText(const std::string& utf8, uint32_t fg, uint32_t bg);
// Frees the font and the text cache.
void closeText();

// ---- notice.cpp
// The window's timer that ends a notice.
constexpr UINT_PTR NoticeTimer = 1;
// Draws the notice that is due over the picture at place on dc.
void drawNotice(HDC dc, const RECT& place);
// The notice's time is over (the window's timer): it goes.
void endNotice();

// ---- audio.cpp
// Hands what the media commands left sounding to the output. Runs at every
// pump, that is at every flush, sleep, wait and question, and never between
// two commands of one pass.
void publishSound();
// Fades out, stops the output and the decode thread.
void closeAudio();

// ---- log.cpp
// Standard error goes to Tolvane-Ultimate.log in the game folder (appended,
// kept small) and to the standard error or console the program was given.
void startLog();
// Writes out what is left and stops the log's thread.
void stopLog();

// ---- process.cpp
// Everything the backend holds, released before the process ends.
void shutDown();

} // namespace kit::win32
