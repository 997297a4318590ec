// web_internal.h -- the pieces of the page's backend that its files share.
// The page's own script (web/page.js) does what only the browser can: the
// canvas, the listeners, the font, the sound output, the editor; these files
// call it at the game's turns and never from the browser's events.
#pragma once

#include "../common/drawn_dialog.h"
#include "../kit.h"

#include <cstdint>
#include <string>

namespace kit::web {

// ---- window.cpp
// Gives the page its turn now (its events, its drawing), for about no time.
void yieldToPage();
// Milliseconds of a steady clock.
int64_t nowMs();

// ---- events.cpp
// Takes every event the page queued and hands it to the shared input queue.
void takePageEvents();
// Whether an event is queued in the page and not yet taken.
bool pageEventWaiting();
// While a question is up: the player's next event as the drawn dialog takes
// it (kit/common/drawn_dialog.h), the kit's own keys handled on the way;
// false when the page has none queued.
bool takeDialogInput(kit::DialogInput& input);
// Waits for the page's next event, at most ms (less while the sound plays).
void waitForPageEvent(int ms);
// How long a wait for ever waits before it looks again.
constexpr int IdleWaitMs = 250;

// ---- text.cpp
// A text at px pixels with its coverage in the alpha channel (the notices'
// and dialogs' glyphs), and the width of a text, as the texts are drawn.
KitImage renderBlended(const std::string& utf8, uint32_t fg, int px);
KitImage renderShaded(const std::string& utf8, uint32_t fg, uint32_t bg, int px);
int textWidth(const std::string& utf8, int px);
int lineHeight(int px);
constexpr int TextPixels = 16;
constexpr int IconPixels = 26;

// ---- audio.cpp
// Hands the sound its new state and the output what it wants next.
void pumpSound();
// Whether the page's output is playing the mix: the pumps must then come
// often enough to keep it fed (its 100 ms ahead).
bool soundRunning();
constexpr int SoundFeedMs = 40;

// ---- page.cpp
// The page's buttons and notes in the game's language, when it changed.
void sayPageWords();

// ---- page.cpp
// F12 in the page: the window picture as a PNG download, with a notice.
void downloadScreenshot();

} // namespace kit::web
