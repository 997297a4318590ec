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
// flush budget, and the script has nothing left to give.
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

// After this many more flushes, the next flush throws KitScriptEnded. A budget
// of -1 (the default) never stops.
void headlessSetFlushBudget(int flushes);

// Flushes since headlessReset.
int headlessFlushCount();

// Calendar seconds that kitCalendarSeconds reports.
void headlessSetCalendarSeconds(int64_t seconds);

// Every platform call, one line each, such as "media close ztq",
// "wave RESOURCE/SND/splat.wav", "ask 游戏提示|是否存档 -> yes", "sleep 20",
// "flush", "sleep 20", "exit 0", and for texts "text X Y FG BG|TEXT" with
// the colours as six hex digits: "text 30 75 000000 d3eb9c| 200 |".
const std::vector<std::string>& headlessLog();
void headlessClearLog();

// Only the log lines that start with prefix (for example "media ").
std::vector<std::string> headlessLogLines(const std::string& prefix);

// True when the whole window has been drawn with kitCreateWindow.
bool headlessWindowCreated();
