// headless.h -- test controls of the headless backend (kit_headless only).
//
// Tests script what the player does (input messages, keys, answers), run game
// routines that may never return, and read back every platform call the game
// made, in order, as text lines.
#pragma once

#include "kit.h"

#include <string>
#include <vector>

// Thrown by kitExit: the process would end here with this code.
struct KitExited {
    int Code;
};

// Thrown when the game waits for input, asks a question or flushes beyond the
// flush budget, and the script has nothing left to give. Where names what ran
// out: "wait message", "read key", "flush" or "ask CAPTION|TEXT".
struct KitScriptEnded {
    std::string Where;
};

// Forgets the script, the log, the window and the colours; no window exists
// afterwards until kitCreateWindow.
void headlessReset();

// Input the game will receive, in order.
void headlessPushMessage(uint16_t kind, int x, int y);
void headlessPushKey(int code);
void headlessPushAnswer(bool yes);
// The next `polls` calls of kitKeyWaiting (in script order with the keys)
// report no key, so a test can place a key at a chosen pass of the game loop.
void headlessPushKeyGap(int polls);

// A key or pad button press for a waiting screen: a message of kind
// MessageOther with this Key, as the real game's press gives.
void headlessPushKeyMessage(int code);

// A simulated game pad, through the same pad state as the real game's
// (src/kit/common/pads.h): plugged in and unplugged by number, a button
// pressed (the code goes into the key script, as the real pad's press reaches
// the game loop), a direction held (D-pad or stick: 0 lets go), which the
// game loop's polls then see once a pass while no scripted key is waiting.
// Unplugging the pad that was used last is a focus loss.
void headlessPlugPad(int pad);
void headlessUnplugPad(int pad);
void headlessPressPad(int pad, int code);
void headlessHoldPad(int pad, int direction);

// The window loses the keyboard focus: the next kitTakeFocusLoss reports it,
// unless a wait or a question comes first and drops it, as in the real game.
void headlessLoseFocus();

// The player presses F9 or F12, handled by the same code as in the real game
// (src/kit/common/desktop.cpp): the sound is switched, the screenshot saved
// into the working folder's Screenshots, each with its notice logged.
void headlessPressSoundKey();
void headlessPressScreenshotKey();
// F11 as the player presses it: fullscreen on or off, then the watcher.
void headlessPressFullscreenKey();
// Whether the window is fullscreen now, by F11 or kitSetFullscreen.
bool headlessFullscreen();

// After this many more flushes, the next flush throws KitScriptEnded. A budget
// of -1 (the default) never stops.
void headlessSetFlushBudget(int flushes);

// What kitPreferredLocales reports until the next headlessReset (none after it).
void headlessSetPreferredLocales(std::vector<std::string> locales);

// Flushes since headlessReset.
int headlessFlushCount();

// With hashing on, each flush is logged as "flush HASH": sixteen hex digits
// of a 64-bit FNV-1a hash of the window picture's words, so a replay sees
// every shown frame. Off after headlessReset.
void headlessSetFrameHashing(bool on);

// Calendar seconds that kitCalendarSeconds reports.
void headlessSetCalendarSeconds(int64_t seconds);

// Every platform call, one line each, in call order. The lines are exactly:
//   create-window W H          kitCreateWindow
//   clear                      kitClearWindow
//   begin                      kitBeginBatch
//   flush                      kitFlushBatch (not the one the budget stops);
//                              "flush HASH" with frame hashing on
//   text X Y FG BG|TEXT        kitDrawText, colours as six lower-case hex
//                              digits: "text 30 75 000000 d3eb9c| 200 "
//   media COMMAND              kitSendMedia: "media close ztq"
//   wave PATH                  kitPlayWave: "wave RESOURCE/SND/splat.wav"
//   sound on, sound off        kitSetSoundOn
//   ask CAPTION|TEXT -> yes    kitAsk, "-> no" for No; the icon is not shown
//                              and a '\n' in TEXT stays a line break
//   notice CAPTION|TEXT        kitNotice
//   sleep MS                   kitSleep, also for 0 and below
//   restart                    kitRestart
//   open-address ADDRESS       kitOpenAddress
//   overlay TEXT               the short notice of F9 and F12 over the picture
//   enter-game-folder          kitEnterGameFolder (the working folder stays)
//   edit PATH                  kitEditFile
//   exit CODE                  kitExit
// Picture loads, copies, colour changes, waits and key reads are not logged.
const std::vector<std::string>& headlessLog();
void headlessClearLog();

// Only the log lines that start with prefix (for example "media ").
std::vector<std::string> headlessLogLines(const std::string& prefix);

// How deep the game's stack reaches: bytes between the call to
// headlessMarkStack and the deepest wait for a message or flush since, or 0
// before the first.
void headlessMarkStack();
size_t headlessDeepestStack();

// True when the whole window has been drawn with kitCreateWindow.
bool headlessWindowCreated();

// The player closes the window: runs the routine given to kitSetCloseHandler,
// or kitExit(0) when there is none. headlessReset keeps the handler, since
// the game installs it once per process.
void headlessCloseWindow();

// ---------------------------------------------------------------------------
// Sound
//
// Media commands and effects go through the same player as the real game's,
// without a device and without time: a channel opens when its file is a
// regular file whose first MP3 frame decodes, and an effect when its wave
// file loads, exactly as in the game. Tests that need open channels link the
// game's RESOURCE tree into their scratch folder.

// The open channels, in the order they were opened, one line each:
// "ALIAS STATE", STATE being "stopped" (opened, never played), "playing" or
// "paused", followed by " repeat" while the channel loops:
// "ksmusic playing repeat".
std::vector<std::string> headlessMediaChannels();

// The result of every kitSendMedia since headlessReset, in order: "ok",
// "bad command", "not open", "already open" or "cannot open file".
const std::vector<std::string>& headlessMediaResults();

// The file of the effect started last (kitPlayWave calls whose file did not
// load start nothing), or "" when none was.
std::string headlessEffect();

// What kitSetSoundOn last set; true after headlessReset.
bool headlessSoundOn();

// The levels kitSetSoundLevels set last, 0 to 100; both 100 after
// headlessReset.
int headlessMusicLevel();
int headlessEffectsLevel();
