// headless.cpp -- the tests' platform: an in-memory window, input from a
// script, and a log line for every call the game makes, so that a test can
// run routines that never return and read back what they asked of the
// platform.
#include "../headless.h"

#include "../common/common.h"
#include "../common/media.h"
#include "../common/pads.h"

#include <cstdio>
#include <deque>
#include <string>

namespace {

// One entry of the key script: a key code, or a run of polls without a key.
struct KeyEntry {
    bool Gap;
    int Value; // the code, or the polls still to report no key
};

std::deque<InputMessage> Messages;
std::deque<KeyEntry> Keys;
std::deque<bool> Answers;
// The stack: where headlessMarkStack was called, and the lowest frame of a
// wait or a flush since (the stack grows down).
uintptr_t StackMark = 0;
uintptr_t StackLowest = 0;
std::vector<std::string> Log;
int FlushBudget = -1;
bool Fullscreen = false;
int Flushes = 0;
bool FrameHashing = false;
int64_t CalendarSeconds = 0;
uint32_t RandomState = 1;
void (*CloseHandler)() = nullptr;
bool FocusLost = false;
kit::media::Player Sound;
std::vector<std::string> MediaResults;
std::vector<std::string> PreferredLocales;

void record(std::string line) {
    Log.push_back(std::move(line));
}

std::string hex6(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(rgb & 0xffffffu));
    return text;
}

// Where the stack stands in the caller: the frame of this function, which is
// never inlined, so every caller measures alike.
[[gnu::noinline]] uintptr_t stackHere() {
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// Waits and flushes are where the game stands deepest in its screens.
void noteStack() {
    const uintptr_t here = stackHere();
    if (StackMark != 0 && (StackLowest == 0 || here < StackLowest)) {
        StackLowest = here;
    }
}

// Gaps that have run out are dropped so the next entry is in front.
void dropFinishedGaps() {
    while (!Keys.empty() && Keys.front().Gap && Keys.front().Value <= 0) {
        Keys.pop_front();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Test controls

void headlessReset() {
    Messages.clear();
    Keys.clear();
    Answers.clear();
    Log.clear();
    FlushBudget = -1;
    Fullscreen = false;
    kitWatchFullscreen(nullptr);
    Flushes = 0;
    FrameHashing = false;
    CalendarSeconds = 0;
    RandomState = 1;
    kit::dropWindowPicture();
    kit::resetColors();
    kit::media::resetPlayer(Sound);
    kit::rememberSoundOn(true);
    kit::media::soundLevels() = {};
    MediaResults.clear();
    FocusLost = false;
    PreferredLocales.clear();
    kit::pads::reset();
}

void headlessPushMessage(uint16_t kind, int x, int y) {
    Messages.push_back(InputMessage{kind, static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

void headlessPushKey(int code) {
    Keys.push_back(KeyEntry{false, code});
}

void headlessPushKeyMessage(int code) {
    Messages.push_back(InputMessage{MessageOther, 0, 0, code});
}

void headlessPlugPad(int pad) {
    kit::pads::plugged(pad);
}

void headlessUnplugPad(int pad) {
    if (kit::pads::unplugged(pad)) {
        FocusLost = true;
    }
}

void headlessPressPad(int pad, int code) {
    const int press = kit::pads::button(pad, code, true, 0);
    kit::pads::button(pad, code, false, 0);
    if (press != 0) {
        Keys.push_back(KeyEntry{false, press});
    }
}

void headlessHoldPad(int pad, int direction) {
    // The stick stands for every held direction: a D-pad held gives the same.
    const int x = direction == KitPadLeft ? -32767 : direction == KitPadRight ? 32767 : 0;
    const int y = direction == KitPadUp ? -32767 : direction == KitPadDown ? 32767 : 0;
    kit::pads::stick(pad, x, y, 0);
}

void headlessMarkStack() {
    StackMark = stackHere();
    StackLowest = 0;
}

size_t headlessDeepestStack() {
    return StackLowest == 0 || StackMark < StackLowest ? 0 : StackMark - StackLowest;
}

void headlessPushAnswer(bool yes) {
    Answers.push_back(yes);
}

void headlessPushKeyGap(int polls) {
    if (polls > 0) {
        Keys.push_back(KeyEntry{true, polls});
    }
}

void headlessLoseFocus() {
    FocusLost = true;
}

void headlessPressSoundKey() {
    kit::pressSoundKey();
}

void headlessPressScreenshotKey() {
    kit::pressScreenshotKey();
}

void headlessPressFullscreenKey() {
    Fullscreen = !Fullscreen;
    record(Fullscreen ? "fullscreen on" : "fullscreen off");
    kit::fullscreenSwitched(Fullscreen);
}

void headlessSetFlushBudget(int flushes) {
    FlushBudget = flushes;
}

int headlessFlushCount() {
    return Flushes;
}

void headlessSetFrameHashing(bool on) {
    FrameHashing = on;
}

void headlessSetCalendarSeconds(int64_t seconds) {
    CalendarSeconds = seconds;
}

const std::vector<std::string>& headlessLog() {
    return Log;
}

void headlessClearLog() {
    Log.clear();
}

std::vector<std::string> headlessLogLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : Log) {
        if (line.starts_with(prefix)) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool headlessWindowCreated() {
    return kit::windowPictureMade();
}

// ---------------------------------------------------------------------------
// The platform

void kitCreateWindow(int width, int height) {
    kit::makeWindowPicture(width, height);
    record("create-window " + std::to_string(width) + " " + std::to_string(height));
}

void kitClearWindow() {
    kit::fillImage(kitWindow(), kit::backColor());
    record("clear");
}

void kitBeginBatch() {
    record("begin");
}

void kitFlushBatch() {
    noteStack();
    if (FlushBudget == 0) {
        throw KitScriptEnded{"flush"};
    }
    if (FlushBudget > 0) {
        --FlushBudget;
    }
    ++Flushes;
    if (!FrameHashing) {
        record("flush");
        return;
    }
    uint64_t hash = 0xcbf29ce484222325u;
    for (uint32_t word : kitWindow().Pixels) {
        for (int byte = 0; byte < 4; ++byte) {
            hash = (hash ^ ((word >> (8 * byte)) & 0xffu)) * 0x100000001b3u;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "flush %016llx", static_cast<unsigned long long>(hash));
    record(text);
}

void kitDrawText(int x, int y, const char* utf8) {
    record("text " + std::to_string(x) + " " + std::to_string(y) + " " + hex6(kit::textColor()) +
           " " + hex6(kit::backColor()) + "|" + (utf8 != nullptr ? utf8 : ""));
}

int kitTextWidth(const char* utf8) {
    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
         p != nullptr && *p != 0; ++p) {
        // A lead byte of three or four bytes starts a wide character; a
        // continuation byte adds nothing.
        if ((*p & 0xC0) != 0x80) {
            width += *p >= 0xE1 ? 16 : 6;
        }
    }
    return width;
}

InputMessage kitWaitMessage() {
    noteStack();
    // A loss of focus while a screen waited is not a reason to pause later.
    FocusLost = false;
    if (Messages.empty()) {
        throw KitScriptEnded{"wait message"};
    }
    const InputMessage message = Messages.front();
    Messages.pop_front();
    return message;
}

bool kitKeyWaiting() {
    dropFinishedGaps();
    if (Keys.empty()) {
        return kit::pads::heldDirection() != 0;
    }
    if (Keys.front().Gap) {
        --Keys.front().Value;
        dropFinishedGaps();
        return false;
    }
    return true;
}

bool kitTakeFocusLoss() {
    const bool lost = FocusLost;
    FocusLost = false;
    return lost;
}

int kitReadKey() {
    // A read without a poll skips the gaps: they only pace kitKeyWaiting.
    while (!Keys.empty() && Keys.front().Gap) {
        Keys.pop_front();
    }
    if (Keys.empty() && kit::pads::heldDirection() != 0) {
        return kit::pads::heldDirection();
    }
    if (Keys.empty()) {
        throw KitScriptEnded{"read key"};
    }
    const int code = Keys.front().Value;
    Keys.pop_front();
    return code;
}

void kitSendMedia(const char* command) {
    const std::string text = command != nullptr ? command : "";
    record("media " + text);
    MediaResults.emplace_back(kit::media::resultName(kit::media::sendCommand(Sound, text)));
}

void kitPlayWave(const char* path) {
    const std::string file = path != nullptr ? path : "";
    record("wave " + file);
    kit::media::playEffect(Sound, file);
}

void kitSetFullscreen(bool on) {
    Fullscreen = on;
    record(on ? "fullscreen on" : "fullscreen off");
}

void kitSetSoundOn(bool on) {
    record(on ? "sound on" : "sound off");
    kit::media::setSoundOn(Sound, on);
    kit::rememberSoundOn(on);
}

void kit::showOverlay(const std::string& text) {
    record("overlay " + text);
}

std::vector<std::string> headlessMediaChannels() {
    std::vector<std::string> lines;
    for (const kit::media::Channel& c : Sound.Channels) {
        const char* state = c.State == kit::media::Mode::Playing  ? "playing"
                            : c.State == kit::media::Mode::Paused ? "paused"
                                                                  : "stopped";
        lines.push_back(c.Alias + " " + state + (c.Loop ? " repeat" : ""));
    }
    return lines;
}

const std::vector<std::string>& headlessMediaResults() {
    return MediaResults;
}

std::string headlessEffect() {
    return Sound.LastEffect != nullptr ? Sound.LastEffect->Path : "";
}

bool headlessSoundOn() {
    return Sound.SoundOn;
}

bool headlessFullscreen() {
    return Fullscreen;
}

int headlessMusicLevel() {
    return kit::media::soundLevels().Music;
}

int headlessEffectsLevel() {
    return kit::media::soundLevels().Effects;
}

bool kitAsk(const char* caption, const char* text, KitIcon /*icon*/) {
    FocusLost = false;
    const std::string question =
        std::string(caption != nullptr ? caption : "") + "|" + (text != nullptr ? text : "");
    if (Answers.empty()) {
        throw KitScriptEnded{"ask " + question};
    }
    const bool yes = Answers.front();
    Answers.pop_front();
    record("ask " + question + (yes ? " -> yes" : " -> no"));
    return yes;
}

void kitNotice(const char* caption, const char* text) {
    record(std::string("notice ") + (caption != nullptr ? caption : "") + "|" +
           (text != nullptr ? text : ""));
}

void kitRestart() {
    record("restart");
}

void kitEnterGameFolder() {
    record("enter-game-folder");
}

void kitOpenAddress(const char* address) {
    record(std::string("open-address ") + (address != nullptr ? address : ""));
}

void kitEditFile(const char* path) {
    record(std::string("edit ") + (path != nullptr ? path : ""));
}

void kitSleep(int milliseconds) {
    record("sleep " + std::to_string(milliseconds));
}

void kitExit(int code) {
    record("exit " + std::to_string(code));
    throw KitExited{code};
}

void headlessSetPreferredLocales(std::vector<std::string> locales) {
    PreferredLocales = std::move(locales);
}

std::vector<std::string> kitPreferredLocales() {
    return PreferredLocales;
}

int64_t kitCalendarSeconds() {
    return CalendarSeconds;
}

// The C standard's portable example generator: the replays pin the lanes it
// gives, and every system's C library would give others.
void kitSeedRandom(uint32_t seed) {
    RandomState = seed;
}

int32_t kitNextRandom() {
    RandomState = RandomState * 1103515245u + 12345u;
    return static_cast<int32_t>((RandomState / 65536u) % 32768u);
}

void kitSetCloseHandler(void (*handler)()) {
    CloseHandler = handler;
}

void headlessCloseWindow() {
    if (CloseHandler != nullptr) {
        CloseHandler();
    } else {
        kitExit(0);
    }
}
