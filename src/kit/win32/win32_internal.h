// win32_internal.h -- the pieces of the Windows backend that its files share:
// the game window with its message queues, the text, the notices, the sound
// output and the log. The hooks of the shared window loop
// (window_backend.h) are defined beside them.
#pragma once

#include "../common/window_backend.h"
#include "../kit.h"
#include "../os_win32/os_win32.h"

#include <xinput.h>

#include <string>
#include <vector>

namespace kit::win32 {

// ---- window.cpp: the hooks pumpEvents (every message that is waiting, the
// pads, and the sound's new state), waitForInput, sleepFor, windowOpen,
// presentPicture (at its own size, or scaled into the window with black
// bars; the notice of F9 and F12 over it) and toggleFullscreen.
// The game window, or null before kitCreateWindow and after the end.
HWND gameWindow();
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
// (The hook padRepeatDue is here too.)
// Whether any pad is plugged in, which makes the waits poll it.
bool padsConnected();
void closePads();
// ---- text.cpp: the hook renderText.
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

// ---- audio.cpp: the hook soundPlayer.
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

// ---- process.cpp: the hook shutDown.

} // namespace kit::win32
